// A decoded picture: straight (not premultiplied) RGBA, 8 bits a channel, rows
// from the top.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  uint8_t* pixel(int x, int y) { return rgba.data() + (size_t(y) * width + x) * 4; }
  const uint8_t* pixel(int x, int y) const { return rgba.data() + (size_t(y) * width + x) * 4; }
};

// Turns a picture file into pixels. The SDL backend decodes with SDL_image;
// tests may install a decoder of their own.
class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // The path is a location as files gives it, read through files.
  virtual std::optional<Image> decodeFile(const FileUtils& files, const std::string& path) = 0;
  virtual std::optional<Image> decodeMemory(const uint8_t* data, size_t size) = 0;
  // Called on a background decoding thread just before it ends, to free what
  // the decoder keeps per thread.
  virtual void endThread() {}
};

}  // namespace engine
