// Pixels in memory for the engine's software device: a picture, a render
// target or the screen. Each pixel is one 32-bit word holding R, G, B, A in
// that byte order in memory (the layout of an RGBA image row).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// Pixel words kept as the bytes of an RGBA image, so that a decoded picture's
// bytes become a buffer's pixels as they are, without a copy (and without
// touching a fresh page of memory on the main thread).
class PixelWords {
 public:
  PixelWords() = default;
  // Takes the bytes over; a tail short of a whole pixel is dropped.
  explicit PixelWords(std::vector<uint8_t>&& rgba) : bytes_(std::move(rgba)) { bytes_.resize(size() * 4); }
  PixelWords(size_t count, uint32_t value) { assign(count, value); }
  PixelWords(std::initializer_list<uint32_t> words) : bytes_(words.size() * 4) {
    std::copy(words.begin(), words.end(), begin());
  }

  uint32_t* data() { return reinterpret_cast<uint32_t*>(bytes_.data()); }
  const uint32_t* data() const { return reinterpret_cast<const uint32_t*>(bytes_.data()); }
  size_t size() const { return bytes_.size() / 4; }
  bool empty() const { return bytes_.empty(); }
  uint32_t* begin() { return data(); }
  uint32_t* end() { return data() + size(); }
  const uint32_t* begin() const { return data(); }
  const uint32_t* end() const { return data() + size(); }
  uint32_t operator[](size_t i) const { return data()[i]; }

  void resize(size_t count) { bytes_.resize(count * 4); }
  void assign(size_t count, uint32_t value) {
    bytes_.resize(count * 4);
    std::fill(begin(), end(), value);
  }
  void push_back(uint32_t value) {
    resize(size() + 1);
    data()[size() - 1] = value;
  }
  friend bool operator==(const PixelWords& a, const PixelWords& b) { return a.bytes_ == b.bytes_; }
  friend bool operator==(const PixelWords& a, const std::vector<uint32_t>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), b.size() * 4) == 0;
  }

 private:
  std::vector<uint8_t> bytes_;  // from operator new: aligned for any word
};

struct PixelBuffer {
  int width = 0;
  int height = 0;
  PixelWords pixels;
  uint32_t* row(int y) { return pixels.data() + size_t(y) * size_t(width); }
  const uint32_t* row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
};

// A rectangle of whole pixels, right and bottom edges excluded.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const PixelRect&) const = default;
};

// The pixels both hold (empty when they don't meet).
inline PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// A design rectangle (y up) in target pixels (y down) at sx, sy pixels a
// design unit, edges rounded to the nearest pixel so two that meet leave no gap.
inline PixelRect pixelsOf(const Rect& r, float designHeight, float sx, float sy) {
  return {int(std::lround(r.minX() * sx)), int(std::lround((designHeight - r.maxY()) * sy)),
          int(std::lround(r.maxX() * sx)), int(std::lround((designHeight - r.minY()) * sy))};
}

}  // namespace engine
