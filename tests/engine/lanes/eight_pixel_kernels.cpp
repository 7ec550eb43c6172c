// The kernel tests with the eight-pixel row kernels (AVX2); skipped where the
// processor does not have them.
#include <gtest/gtest.h>

#include "engine/render/row_blend.h"

namespace {

class EightPixelKernels : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!engine::useRowKernels(engine::RowKernels::EightPixels))
      GTEST_SKIP() << "this processor has no AVX2: no eight-pixel kernels to test";
  }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new EightPixelKernels);

}  // namespace
