// The window's reports as the game sees them: touches with ids in window
// pixels, the back key on release, cancelled touches on focus loss, the
// application's background and foreground calls, frame size on resize.
#include "engine/sdl/window_input.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch_input.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/view.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/sdl/sdl_platform_services.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

// These tests call WindowInput directly with the reports a window would make, so no real window or
// display is needed. A report passes through the engine's input and the director's dispatcher to
// listeners on the running scene, which write each event as a line of text into one shared list.
// Tests then compare the whole list, so an extra, missing or reordered event fails as surely as a
// wrong one. Background and foreground calls go to the application instead and are counted.
class CountingApplication : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { ++background; }
  void applicationWillEnterForeground() override { ++foreground; }
  int background = 0;
  int foreground = 0;
};

class WindowInputTest : public ::testing::Test {
 protected:
  // Order matters: the listeners are tied to the running scene, so the scene has to be running
  // before they are added. The 800 x 600 view is stretched onto a 1024 x 768 design area, which
  // makes window pixels and design units differ.
  void SetUp() override {
    RefPtr<View> view = View::create("test", {800, 600});
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    director().setView(view.get());
    director().runWithScene(Scene::create(engine));
    auto touch = EventListenerTouchOneByOne::create();
    // The comma expression records the touch and then returns true, the listener's claim on it.
    touch->onTouchBegan = [this](Touch* t, Event*) { return record("began", t), true; };
    touch->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
    touch->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
    touch->onTouchCancelled = [this](Touch* t, Event*) { record("cancelled", t); };
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event*) { events.push_back("pressed " + std::to_string(int(k))); };
    keys->onKeyReleased = [this](KeyCode k, Event*) {
      events.push_back("released " + std::to_string(int(k)));
    };
    EventDispatcher& dispatcher = director().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(touch, director().getRunningScene());
    dispatcher.addEventListenerWithSceneGraphPriority(keys, director().getRunningScene());
  }
  Director& director() { return engine.director(); }

  void record(const char* phase, const Touch* t) {
    // The position is taken in window pixels, not design units, and cut to whole numbers so that
    // the lines compare exactly.
    const Vec2 p = t->getLocationInView();
    events.push_back(std::string(phase) + " " + std::to_string(t->getID()) + " " + std::to_string(int(p.x)) +
                     "," + std::to_string(int(p.y)));
  }

  // The engine is declared before the input that points to it, so it is built first and destroyed
  // last.
  Engine engine;
  sdl::WindowInput input{&engine};
  std::vector<std::string> events;
};

TEST_F(WindowInputTest, MouseIsFingerZeroWhileAButtonIsHeld) {
  input.mouseMoved({5, 5});
  input.mouseDown({10, 20});
  input.mouseMoved({30, 40});
  input.mouseDown({31, 41});  // a second button
  // One of the two buttons is still down, so the touch goes on; the release at 70,80 is the one
  // that ends it. The move and release after that find no button held and report nothing.
  input.mouseUp({32, 42});
  input.mouseMoved({50, 60});
  input.mouseUp({70, 80});
  input.mouseMoved({90, 90});
  input.mouseUp({90, 90});
  EXPECT_EQ(events,
            (std::vector<std::string>{"began 0 10,20", "moved 0 30,40", "moved 0 50,60", "ended 0 70,80"}));
}

TEST_F(WindowInputTest, FingersGetSmallIdsAndWindowPixels) {
  // Fractions of the window become pixels: 0.5 of 800 and 0.25 of 600 give 400,150. The finger
  // gets id 1 although it is first down, because 0 is kept for the mouse.
  input.fingerDown(987654321012345, {0.5f, 0.25f});
  input.mouseDown({1, 1});
  input.fingerDown(42, {0.1f, 0.1f});
  input.fingerMoved(42, {0.2f, 0.2f});
  input.fingerUp(987654321012345, {0.5f, 0.5f});
  input.fingerDown(7, {1.0f, 1.0f});     // takes the freed id
  input.fingerMoved(999, {0.3f, 0.3f});  // never went down
  EXPECT_EQ(events, (std::vector<std::string>{"began 1 400,150", "began 0 1,1", "began 2 80,60",
                                              "moved 2 160,120", "ended 1 400,300", "began 1 800,600"}));
  // Still down are the mouse as 0, finger 7 as 1 and finger 42 as 2.
  EXPECT_EQ(engine.input().fingersDown(), 3u);
}

TEST_F(WindowInputTest, FocusLossCancelsEveryTouchInProgress) {
  input.mouseDown({10, 10});
  input.fingerDown(5, {0.5f, 0.5f});
  input.focusLost();
  // Releases arriving after the cancel belong to no touch, so they add no "ended" lines.
  input.mouseUp({10, 10});
  input.fingerUp(5, {0.5f, 0.5f});
  EXPECT_EQ(events, (std::vector<std::string>{"began 0 10,10", "began 1 400,300", "cancelled 0 10,10",
                                              "cancelled 1 400,300"}));
  EXPECT_EQ(engine.input().fingersDown(), 0u);
}

TEST_F(WindowInputTest, BackKeyArrivesOnRelease) {
  input.keyDown(KeyCode::Back);
  input.keyUp(KeyCode::Back);
  input.keyUp(KeyCode::Unknown);
  // The 6 is KeyCode::Back as an integer, so renumbering the enum changes these lines. The release
  // of an unknown key is dropped.
  EXPECT_EQ(events, (std::vector<std::string>{"pressed 6", "released 6"}));
}

TEST_F(WindowInputTest, HidingAndShowingCallTheApplicationOncePerChange) {
  CountingApplication app;
  engine.useApplication(&app);
  // Being shown while already in the foreground is no change, so this call must not count.
  input.shown();
  input.hidden();
  input.hidden();  // minimised and then hidden
  EXPECT_TRUE(input.inBackground());
  input.shown();
  input.shown();
  EXPECT_EQ(app.background, 1);
  EXPECT_EQ(app.foreground, 1);
}

TEST_F(WindowInputTest, ResizeSetsTheFrameAndTouchesMapOntoTheDesignArea) {
  input.resized({512, 384});
  EXPECT_EQ(director().getFrameSize(), Size(512, 384));
  // Halfway across 512 is 512 of 1024. Window y runs down and design y up: 96 of 384 is a quarter
  // from the top, so 768 - 192 = 576.
  Vec2 design = director().viewToDesign({256, 96});
  EXPECT_FLOAT_EQ(design.x, 512);
  EXPECT_FLOAT_EQ(design.y, 576);
}

TEST(PlatformServicesTest, HeadlessAlertsAndAddressesAreRecordedNotShown) {
  sdl::SdlPlatformServices services(nullptr);
  services.showAlert("Alert", "Video not available, Please try after some time");
  // The request still reports success, and the address is kept in a list for the test to read.
  EXPECT_TRUE(services.openURL("https://example.org/store"));
  ASSERT_EQ(services.alertsShown().size(), 1u);
  EXPECT_EQ(services.alertsShown()[0].message, "Video not available, Please try after some time");
  EXPECT_EQ(services.urlsOpened(), std::vector<std::string>{"https://example.org/store"});
}

}  // namespace
}  // namespace engine::testing
