#include "engine/render/texture.h"

#include "engine/render/render_device.h"

namespace engine {

uint64_t Texture::nextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

Texture::~Texture() {
  if (device_ && handle_) device_->destroyTexture(handle_);
}

}  // namespace engine
