// The engine tests draw with the four-pixel row kernels (SSE2 or the generic
// lanes), whatever the processor offers; eight_lanes_tests runs the kernel
// tests again with the eight-pixel ones.
#include <gtest/gtest.h>

#include "engine/render/row_blend.h"

namespace {

class FourPixelKernels : public ::testing::Environment {
 public:
  void SetUp() override { engine::useRowKernels(engine::RowKernels::FourPixels); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new FourPixelKernels);

}  // namespace
