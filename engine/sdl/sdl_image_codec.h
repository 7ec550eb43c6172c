// Pictures through SDL_image: any format it reads, decoded to straight RGBA;
// PNG (with alpha) written for render textures and screenshots.
#pragma once

#include "engine/render/image.h"
#include "engine/scene/render_texture.h"

namespace engine::sdl {

class SdlImageCodec : public ImageDecoder, public ImageEncoder {
 public:
  // Read through the files' asset reader (with the default reader, any file).
  std::optional<Image> decodeFile(const FileUtils& files, const std::string& path) override;
  std::optional<Image> decodeMemory(const uint8_t* data, size_t size) override;
  // SDL keeps each thread's error text until told to let it go.
  void endThread() override;
  bool writePNG(const Image& image, const std::string& path) override;
};

}  // namespace engine::sdl
