// The software device keeps its screen and redraws only what a frame
// changed: frame after frame of a wash played with tools moving (spray,
// foam, bubbles, layers fading, the car drawing in and the tool flying
// back), the screen so drawn is, pixel for pixel, the same frame drawn whole.
#include <string>

#include "engine/render/software_render_device.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "tests/game/wash_test_support.h"

namespace game::testing {
namespace {

constexpr engine::Color4B kBackground{0, 0, 0, 255};

class PartialRedrawTest : public WashTest {
 protected:
  // The frame as the device drew it, then the same queue drawn whole: the
  // two must match. The whole one stays on the screen, the same pixels.
  void drawnStepMatchesAWholeRedraw(const std::string& what) {
    device.beginFrame(kBackground);
    step();
    const engine::Image partly = *device.readPixels();
    // A clear makes the device forget what its screen showed.
    device.clear(kBackground);
    device.beginFrame(kBackground);
    device.drawQueue(engine().director().getRenderQueue(), engine().director().getWinSize());
    const engine::Image whole = *device.readPixels();
    ++frames;
    if (partly.rgba == whole.rgba) return;
    int x = 0, y = 0;
    for (size_t i = 0; i < whole.rgba.size(); ++i)
      if (partly.rgba[i] != whole.rgba[i]) {
        x = int(i / 4) % whole.width;
        y = int(i / 4) / whole.width;
        break;
      }
    ADD_FAILURE() << what << ", frame " << frames << ": first differing pixel at " << x << ", " << y;
  }
  void dragTool(int tool, engine::Vec2 from, engine::Vec2 to, int frameCount) {
    pick(tool);
    drawnStepMatchesAWholeRedraw("tool picked");
    for (int i = 1; i <= frameCount && !HasFailure(); ++i) {
      const float t = float(i) / float(frameCount);
      // A finger sweeping across, with a wobble so the tool turns and stops.
      touchMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t + float(i % 7) * 3.0f});
      drawnStepMatchesAWholeRedraw("tool " + std::to_string(tool) + " moving");
    }
    touchEnd(to);
    for (int i = 0; i < 45 && !HasFailure(); ++i) drawnStepMatchesAWholeRedraw("tool flying back");
  }

  engine::SoftwareRenderDevice device{1024, 768, 1};
  int frames = 0;
};

TEST_F(PartialRedrawTest, EachFrameOfAWashIsTheFrameDrawnWhole) {
  engine().textures().setDevice(&device);
  openWash(1, false);
  for (int i = 0; i < 190 && !HasFailure(); ++i) drawnStepMatchesAWholeRedraw("car coming in");
  const engine::Rect car = wash->car->carDirt->getBoundingBox();
  const engine::Vec2 left = design(wash->car->carDirt->getParent(), {car.minX(), car.midY()});
  const engine::Vec2 right = design(wash->car->carDirt->getParent(), {car.maxX(), car.maxY()});
  for (int tool : {int(WashView::kShower), int(WashView::kSoap), int(WashView::kScrubber)})
    dragTool(tool, left, right, 90);
}

}  // namespace
}  // namespace game::testing
