// Pictures are loaded once and shared. A picture that is missing or cannot be
// decoded becomes a visible placeholder of a fixed size, with one log line.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/texture.h"

namespace engine {

class ImageDecoder;
class RenderDevice;
struct Image;

class TextureCache {
 public:
  static constexpr int kPlaceholderSize = 64;

  void setDecoder(ImageDecoder* decoder) { decoder_ = decoder; }
  ImageDecoder* decoder() const { return decoder_; }
  void setDevice(RenderDevice* device) { device_ = device; }
  RenderDevice* device() const { return device_; }

  // Never null: a missing picture gives the placeholder.
  Texture* addImage(const std::string& fileName);
  // A texture made from pixels (a label, a particle file's embedded picture),
  // kept under the given key.
  Texture* addImage(const Image& image, const std::string& key);
  Texture* find(const std::string& key) const;
  // Decodes the picture now so that a later addImage costs nothing.
  bool preload(const std::string& fileName) { return !addImage(fileName)->isPlaceholder(); }

  void removeAll() { textures_.clear(); }
  size_t count() const { return textures_.size(); }
  size_t bytesInUse() const;

  // A texture owned by the caller (not cached).
  std::unique_ptr<Texture> makeTexture(const Image& image, const std::string& name) const;

 private:
  Texture* placeholder(const std::string& fileName);

  ImageDecoder* decoder_ = nullptr;
  RenderDevice* device_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
};

}  // namespace engine
