/*
 * Creates textures and gives each one's device object back, at the latest when the texture is
 * destroyed.
 */
#include "engine/render/texture.h"

#include "engine/render/render_device.h"

namespace engine {

uint64_t Texture::nextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

RefPtr<Texture> Texture::create(std::string name, int width, int height, void* handle, RenderDevice* device) {
  return RefPtr<Texture>::adopt(new Texture(std::move(name), width, height, handle, device));
}

void Texture::releaseDeviceObject() {
  if (device_ && handle_) device_->destroyTexture(handle_);
  // Cleared so that the destructor, or a second call, does not destroy the object again.
  handle_ = nullptr;
  device_ = nullptr;
}

Texture::~Texture() {
  releaseDeviceObject();
}

}  // namespace engine
