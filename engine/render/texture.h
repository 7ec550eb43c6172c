// A picture that can be drawn, counted by reference: the texture cache holds
// one for each picture it keeps, and every sprite, particle system and
// animation that draws it holds another; a label or a render target holds its
// own. The last holder to let go destroys it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"

namespace engine {

class RenderDevice;

class Texture : public Ref {
 public:
  // Takes over the device's object (destroyed with the texture).
  static RefPtr<Texture> create(std::string name, int width, int height, void* handle, RenderDevice* device);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The device's own object (an SDL_Texture on the SDL backend); null when
  // nothing draws (headless without a renderer).
  void* handle() const { return handle_; }
  bool isPlaceholder() const { return placeholder_; }
  void markPlaceholder() { placeholder_ = true; }
  size_t byteSize() const { return size_t(width_) * size_t(height_) * 4; }
  // Unique for the life of the process (a new texture at a freed one's address
  // has another serial); the version counts changes of its pixels after it was
  // made (a render target drawn into). Together they tell whether a frame that
  // draws this texture can look different from the last one.
  uint64_t serial() const { return serial_; }
  uint64_t version() const { return version_; }
  void pixelsChanged() { ++version_; }
  // Destroys the device's object now (its device is going away while
  // something still holds the texture); the texture then draws nothing.
  void releaseDeviceObject();

 private:
  Texture(std::string name, int width, int height, void* handle, RenderDevice* device)
      : name_(std::move(name)),
        width_(width),
        height_(height),
        handle_(handle),
        device_(device),
        serial_(nextSerial()) {}
  ~Texture() override;

  std::string name_;
  int width_;
  int height_;
  void* handle_;
  RenderDevice* device_;
  bool placeholder_ = false;
  uint64_t serial_;
  uint64_t version_ = 0;

  static uint64_t nextSerial();
};

}  // namespace engine
