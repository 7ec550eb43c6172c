#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/render_device.h"

namespace engine {
namespace {

// Magenta and white checks: impossible to miss on screen.
Image placeholderImage() {
  Image image;
  image.width = image.height = TextureCache::kPlaceholderSize;
  image.rgba.resize(size_t(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.pixel(x, y);
      const bool check = ((x / 16) + (y / 16)) % 2 == 0;
      p[0] = 255;
      p[1] = check ? 0 : 255;
      p[2] = 255;
      p[3] = 255;
    }
  }
  return image;
}

}  // namespace

std::unique_ptr<Texture> TextureCache::makeTexture(const Image& image, const std::string& name) const {
  void* handle = device_ ? device_->createTexture(image) : nullptr;
  return std::make_unique<Texture>(name, image.width, image.height, handle, device_);
}

Texture* TextureCache::find(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addImage(const std::string& fileName) {
  if (Texture* cached = find(fileName)) return cached;
  const std::string path = FileUtils::instance().fullPathForFilename(fileName);
  if (path.empty()) {
    log("Missing picture \"%s\": drawing a placeholder", fileName.c_str());
    return placeholder(fileName);
  }
  std::optional<Image> image = decoder_ ? decoder_->decodeFile(path) : std::nullopt;
  if (!image || image->width <= 0 || image->height <= 0) {
    log("Cannot decode picture \"%s\": drawing a placeholder", path.c_str());
    return placeholder(fileName);
  }
  return addImage(*image, fileName);
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
  auto& slot = textures_[key];
  slot = makeTexture(image, key);
  return slot.get();
}

Texture* TextureCache::placeholder(const std::string& fileName) {
  Texture* texture = addImage(placeholderImage(), fileName);
  texture->markPlaceholder();
  return texture;
}

size_t TextureCache::bytesInUse() const {
  size_t total = 0;
  for (const auto& [key, texture] : textures_) total += texture->byteSize();
  return total;
}

}  // namespace engine
