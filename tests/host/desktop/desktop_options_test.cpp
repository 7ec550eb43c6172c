// The command line: each option read into its field, wrong values and
// combinations refused with a message, headless runs that stop by themselves.
#include <gtest/gtest.h>

#include <vector>

#include "host/desktop/desktop_options.h"

namespace host::desktop {
namespace {

// Puts the program name in front, as argv[0] of a real command line. The list is taken by value,
// so the caller's cases stay as they are, and no null pointer follows the last argument: the
// parser has to go by the count.
DesktopOptions parse(std::vector<const char*> args, bool pacedByHost = false) {
  args.insert(args.begin(), "pobblewick");
  return parseDesktopOptions(int(args.size()), args.data(), pacedByHost);
}

TEST(DesktopOptions, DefaultsAreTheGameInAWindowAtTheDesignSize) {
  const DesktopOptions o = parse({});
  // An empty error is how the parser says the command line was accepted.
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.windowWidth(), 1024);
  EXPECT_EQ(o.windowHeight(), 768);
  EXPECT_EQ(o.ads, AdsMode::None);
  EXPECT_EQ(o.speed, 1.0);
  // -1 means no limit on frames.
  EXPECT_EQ(o.frames, -1);
  // One check for five switches, so a failure tells that one of them is on but not which.
  EXPECT_FALSE(o.autoplay || o.frameStats || o.testScene || o.headless || o.sdlRenderer);
}

// One command line that has to be accepted, with a test of the resulting options. The label is
// printed on failure, since a predicate that is false shows no values.
struct Accepted {
  std::vector<const char*> args;
  std::function<bool(const DesktopOptions&)> holds;
  const char* what;
};

TEST(DesktopOptions, EachOptionLandsInItsField) {
  // Some cases show how options act on each other. Width 300 over portrait changes the window to
  // 300 but leaves the design width at 768. A headless run at speed 0 gets 600 frames without
  // asking, while headless autoplay keeps -1 and ends with the play.
  const std::vector<Accepted> cases = {
      {{"--portrait"},
       [](auto& o) { return o.windowWidth() == 768 && o.windowHeight() == 1024; },
       "portrait"},
      {{"--portrait", "--width", "300"},
       [](auto& o) { return o.windowWidth() == 300 && o.designWidth() == 768; },
       "width over portrait"},
      {{"--width", "8192", "--height", "1"},
       [](auto& o) { return o.windowWidth() == 8192 && o.windowHeight() == 1; },
       "the largest and smallest sides"},
      {{"--width", "640", "--height", "480"},
       [](auto& o) { return o.windowWidth() == 640 && o.windowHeight() == 480; },
       "window size"},
      {{"--data-dir", "/tmp/x"}, [](auto& o) { return o.dataDir == "/tmp/x"; }, "data dir"},
      {{"--ads", "fail"}, [](auto& o) { return o.ads == AdsMode::Fail; }, "ads fail"},
      {{"--ads", "none"}, [](auto& o) { return o.ads == AdsMode::None; }, "ads none"},
      {{"--ads", "simulate"}, [](auto& o) { return o.ads == AdsMode::Simulate; }, "ads simulate"},
      {{"--speed", "2.5"}, [](auto& o) { return o.speed == 2.5; }, "speed"},
      {{"--headless", "--speed", "0"},
       [](auto& o) { return o.speed == 0.0 && o.frames == 600; },
       "speed 0 headless"},
      {{"--headless", "--speed", "0", "--steps", "50"},
       [](auto& o) { return o.speed == 0.0 && o.stepsPerFrame == 50; },
       "steps per frame"},
      {{"--headless", "--autoplay"},
       [](auto& o) { return o.autoplay && o.frames == -1; },
       "headless autoplay runs until the play ends"},
      {{"--frame-stats"}, [](auto& o) { return o.frameStats; }, "frame stats"},
      {{"--renderer", "sdl"}, [](auto& o) { return o.sdlRenderer; }, "renderer sdl"},
      {{"--renderer", "software"}, [](auto& o) { return !o.sdlRenderer; }, "renderer software"},
      {{"--test-scene"}, [](auto& o) { return o.testScene; }, "test scene"},
      {{"--frames", "5", "--screenshot", "a.png"},
       [](auto& o) { return o.frames == 5 && o.screenshot == "a.png"; },
       "screenshot"},
      {{"--help"}, [](auto& o) { return o.help; }, "help"},
  };
  for (const Accepted& c : cases) {
    const DesktopOptions o = parse(c.args);
    // Needed beside the predicate: "--ads none" and "--renderer software" ask for what is already
    // the default, so their predicates would hold even if the option had been refused.
    EXPECT_EQ(o.error, "") << c.what;
    EXPECT_TRUE(c.holds(o)) << c.what;
  }
}

TEST(DesktopOptions, WrongValuesAndCombinationsAreRefusedWithAReason) {
  // The limits are tried from just outside: 0 and 8193 for sides from 1 to 8192, 1001 for at most
  // 1000 steps. The side of 268435456 still fits an int and gets the same answer as 30000. Other
  // cases are valid option by option and refused only together or for want of a partner, such as
  // --screenshot without --frames.
  const std::vector<std::pair<std::vector<const char*>, const char*>> cases = {
      {{"--ads", "sometimes"}, "--ads needs simulate, fail or none"},
      {{"--ads"}, "--ads needs simulate, fail or none"},
      {{"--speed", "-1"}, "--speed needs a number from 0 to 1000"},
      {{"--speed", "fast"}, "--speed needs a number from 0 to 1000"},
      {{"--speed", "nan"}, "--speed needs a number from 0 to 1000"},
      {{"--speed", "0"}, "--speed 0 needs --headless"},
      {{"--width", "0"}, "--width needs a number of pixels from 1 to 8192"},
      {{"--width", "8193"}, "--width needs a number of pixels from 1 to 8192"},
      {{"--height", "30000"}, "--height needs a number of pixels from 1 to 8192"},
      {{"--height", "268435456"}, "--height needs a number of pixels from 1 to 8192"},
      {{"--steps", "4"}, "--steps needs --speed 0"},
      {{"--headless", "--speed", "0", "--steps", "1001"}, "--steps is at most 1000"},
      {{"--steps", "0"}, "--steps needs a positive number"},
      {{"--frames"}, "--frames needs a positive number"},
      {{"--data-dir"}, "--data-dir needs a path that is not empty"},
      {{"--data-dir", ""}, "--data-dir needs a path that is not empty"},
      {{"--frames", "1", "--screenshot", ""}, "--screenshot needs a path that is not empty"},
      {{"--help", "--fullscreen"}, "unknown option --fullscreen"},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames"},
      {{"--autoplay", "--test-scene"}, "--autoplay plays the game, not the test scene"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"--renderer", "gl"}, "--renderer needs software or sdl"},
      {{"--renderer"}, "--renderer needs software or sdl"},
  };
  // The whole message has to match, not just its start. The label is the first argument, so each
  // case needs at least one, and cases that begin with the same option share a label.
  for (const auto& [args, error] : cases) EXPECT_EQ(parse(args).error, error) << args.front();
}

TEST(DesktopOptions, ExactStepsInAWindowWhenSomethingElsePacesTheFrames) {
  // The same --speed 0 without --headless is refused above; the second argument, which says that
  // the host paces the frames, is what makes it acceptable here.
  const DesktopOptions o = parse({"--speed", "0", "--steps", "10"}, true);
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.speed, 0.0);
  EXPECT_EQ(o.stepsPerFrame, 10);
  EXPECT_FALSE(o.headless);
  // The page's canvas is drawn with WebGL unless asked otherwise.
  EXPECT_TRUE(o.sdlRenderer);
  // An explicit choice wins over the default that host pacing brings.
  EXPECT_FALSE(parse({"--renderer", "software"}, true).sdlRenderer);
}

TEST(DesktopOptions, HelpNamesEveryOption) {
  const std::string usage = desktopUsage("pobblewick");
  // Each entry is looked for as plain text anywhere in the usage. "--stats" needs a place of its
  // own, because "--frame-stats" has only one hyphen before "stats". "8192" checks that the
  // largest side is told as well.
  for (const char* option :
       {"--width",      "--height", "--portrait",   "--headless", "--data-dir", "--ads",         "simulate",
        "fail",         "none",     "--autoplay",   "--speed",    "--steps",    "--frame-stats", "--frames",
        "--screenshot", "--stats",  "--test-scene", "--help",     "8192",       "--renderer"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace host::desktop
