// The fill limit: what laying one screen of blended pixels costs on one core
// of this machine. The yardstick: a screen-sized straight-alpha RGBA picture
// blended onto a screen of the same size, every pixel (none skipped as clear
// or opaque), four pixels a step in 16-bit lanes where the processor has
// them. Any drawing of that many blended pixels can be held against it;
// beside it, the same eight pixels a step (AVX2) and a plain copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

// A 1024 x 768 screen, opaque, and a picture of its size with every alpha
// from 0 to 255 and colours that vary: what the limit is measured on.
struct ScreenAndPicture {
  std::vector<uint32_t> screen, picture;
};
ScreenAndPicture screenAndPicture();

// screen = picture over screen, one to one, pixels as RGBA bytes in memory order.
void blendPictureOnto(uint32_t* screen, const uint32_t* picture, size_t pixels);
// The same arithmetic eight pixels a step in AVX2, the same pixels; false,
// and nothing done, where the processor has no AVX2.
bool blendPictureOntoAvx2(uint32_t* screen, const uint32_t* picture, size_t pixels);
// The memory's own limit: the picture copied over the screen.
void copyPictureOnto(uint32_t* screen, const uint32_t* picture, size_t pixels);

enum class Yardstick { Sse2Blend, Avx2Blend, Copy };

// A screen and picture kept for passes of the yardsticks one at a time, so
// that other work can be timed pass for pass beside them and both see the
// machine as it is at that moment.
class Yardsticks {
 public:
  Yardsticks();
  // The CPU milliseconds of one pass over the 1024 x 768 screen; 0 for the
  // AVX2 blend where the processor has no AVX2.
  double passMs(Yardstick yardstick);

 private:
  ScreenAndPicture pair_;
};

// The middle of the values once sorted (of two middle ones, the later); at least one value.
double median(std::vector<double> values);

// The CPU milliseconds of one pass over a 1024 x 768 screen, measured now:
// the median of a few dozen passes (about 50 ms); 0 for the AVX2 blend where
// the processor has no AVX2.
double fillLimitMs(Yardstick yardstick = Yardstick::Sse2Blend);

}  // namespace bench
