// The first bytes of picture files of any claimed size, with no pixels after
// them: enough for a size check, never enough to decode.
#pragma once

#include <cstdint>
#include <string>

namespace engine::testing {

inline std::string bigEndianBytes(uint32_t v, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += char((v >> (8 * i)) & 0xFF);
  return out;
}

inline std::string littleEndianBytes(uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
  return out;
}

// Signature and header chunk of an 8-bit RGBA PNG (the checksum is not filled in).
inline std::string pngHeader(uint32_t width, uint32_t height) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndianBytes(13, 4) + "IHDR" + bigEndianBytes(width, 4) +
         bigEndianBytes(height, 4) + std::string("\x08\x06\x00\x00\x00", 5) + std::string(4, '\0');
}

}  // namespace engine::testing
