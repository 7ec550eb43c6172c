// A small PNG reader and writer on zlib, for the tools and tests that need
// pixels without a window: 8-bit, non-interlaced pictures (what our art
// scripts write) in, straight RGBA out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace pngcodec {

std::optional<engine::Image> decode(const uint8_t* data, size_t size);
std::optional<engine::Image> readFile(const std::string& path);
bool writeFile(const engine::Image& image, const std::string& path);

// The engine's decoder interface on top of this reader.
class Decoder : public engine::ImageDecoder {
 public:
  std::optional<engine::Image> decodeFile(const std::string& path) override { return readFile(path); }
  std::optional<engine::Image> decodeMemory(const uint8_t* data, size_t size) override {
    return decode(data, size);
  }
};

}  // namespace pngcodec
