// Pictures given back as the wash hands over to the repair screen: the wash's
// own go, the repair screen's stay, and so do the car choice's, decoded ahead
// while nothing shows them; the frame drawn after the give-back is the same.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/software_render_device.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "game/framework/preloader.h"
#include "game/framework/scene_change.h"
#include "game/menus/level_screen.h"
#include "game/play/play_screen.h"
#include "game/wash/wash_view.h"
#include "tests/game/game_fixture.h"
#include "tests/game/screen_under_test.h"

namespace game::testing {
namespace {

std::vector<std::string> pictures(ScreenId screen, int car) {
  std::vector<std::string> names;
  for (const std::string& name : screenAssets(screen, car))
    if (name.ends_with(".png")) names.push_back(name);
  return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class TextureGiveBackTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    dropPreloads();
  }
  engine::TextureCache& cache() { return engine().textures(); }

  // Frames from now on are drawn in pixels, each on a fresh background.
  void drawInPixels() { cache().setDevice(&device); }
  void drawnStep() {
    device.beginFrame({0, 0, 0, 255});
    step();
  }
  // From the wash, on its way to the repair screen, to the frame the handing over ends.
  void handOverToRepair() {
    changeSceneMovingInFromLeft(ScreenId::Repair, PlayScreen::kHandOverSeconds);
    drawnStep();
    for (int i = 0; i < 120 && engine().director().isInTransition(); ++i) drawnStep();
  }
  // The world as it stands drawn again, without a step.
  engine::Image redrawn() {
    device.beginFrame({0, 0, 0, 255});
    engine().director().drawScene();
    return device.readPixels().value_or(engine::Image{});
  }

  // With a thread of its own, as in the programs: copies can be made ahead.
  engine::SoftwareRenderDevice device{1024, 768, 1};
};

TEST_F(TextureGiveBackTest, TheWashsOwnPicturesGoBackAndTheShownAndNextOnesStay) {
  whichCar = 2;
  runScreen<WashView>();
  stepSeconds(8.0f);  // the repair screen's files are decoded by now
  const std::vector<std::string> wash = pictures(ScreenId::Wash, 2);
  const std::vector<std::string> repair = pictures(ScreenId::Repair, 2);
  const std::vector<std::string> carChoice = pictures(ScreenId::CarChoice, 1);
  ASSERT_NE(cache().find("Wash_tool1.png"), nullptr);

  handOverToRepair();
  ASSERT_FALSE(engine().director().isInTransition());
  for (const std::string& name : wash)
    if (!contains(repair, name) && !contains(carChoice, name)) {
      EXPECT_EQ(cache().find(name), nullptr) << name;
    }
  for (const std::string& name : repair) EXPECT_NE(cache().find(name), nullptr) << name;
  for (const std::string& name : carChoice) EXPECT_NE(cache().find(name), nullptr) << "wanted next: " << name;
}

TEST_F(TextureGiveBackTest, TheFrameAfterTheGiveBackIsTheSame) {
  drawInPixels();
  runScreen<WashView>();
  for (int i = 0; i < 30; ++i) drawnStep();
  ASSERT_NE(cache().find("Wash_tool1.png"), nullptr);
  handOverToRepair();
  ASSERT_EQ(cache().find("Wash_tool1.png"), nullptr) << "the wash's own pictures went back";
  // The last step drew before giving back; the same world drawn again now.
  const engine::Image drawnBefore = device.readPixels().value_or(engine::Image{});
  const engine::Image drawnAfter = redrawn();
  ASSERT_EQ(drawnBefore.width, 1024);
  EXPECT_TRUE(drawnBefore.rgba == drawnAfter.rgba);
}

TEST_F(TextureGiveBackTest, ACarChoiceShownAgainSmoothsNoCopyOnItsFirstFrame) {
  drawInPixels();
  runScreen<LevelScreen>();
  for (int i = 0; i < 120; ++i) drawnStep();  // settled, the wash's files decoded ahead
  changeScene(ScreenId::Wash);
  for (int i = 0; i < 120 && !runningScreen<WashView>(); ++i) drawnStep();
  ASSERT_NE(runningScreen<WashView>(), nullptr);
  for (int i = 0; i < 120; ++i) drawnStep();
  const long madeBefore = device.copiesMadeOnDraw();
  changeScene(ScreenId::CarChoice);  // back
  drawnStep();
  ASSERT_NE(runningScreen<LevelScreen>(), nullptr);
  EXPECT_EQ(device.copiesMadeOnDraw(), madeBefore) << "the first frame back smoothed its pictures anew";
}

}  // namespace
}  // namespace game::testing
