#include "engine/render/texture.h"

#include "engine/render/render_device.h"

namespace engine {

Texture::~Texture() {
  if (device_ && handle_) device_->destroyTexture(handle_);
}

}  // namespace engine
