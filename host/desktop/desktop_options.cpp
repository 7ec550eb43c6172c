/*
 * Turns the command line into a DesktopOptions and holds the usage text. The parser walks the
 * arguments once; small readers check a value's whole text and write the target only when it is
 * good. The first problem is stored as one line in the error field, which also ends the walk.
 * After that come the headless default for the frame count and then the check for options that
 * clash, in that order, because the check looks at the final frame count. Nothing is printed here:
 * the caller reads error and help and decides what to do.
 */
#include "host/desktop/desktop_options.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace host::desktop {
namespace {

// Used only when a headless run has neither --frames nor --autoplay. With --speed 0 and one step
// per frame, 600 frames are 600 / 60 = 10 s of game time.
constexpr int kHeadlessFrames = 600;
// The --speed error message spells this limit out as 1000, so the two have to change together.
constexpr double kMaxSpeed = 1000.0;
// 268435456, which fits a 32-bit int, so the narrowing in readInt loses nothing. It bounds --steps
// too while that is being read; the tighter limit for steps comes later, in conflicts.
constexpr long kMaxFrames = 16384L * 16384L;
// A side the window system and the off-screen surface can still hold: an
// 8192 x 8192 surface is already 256 MB of pixels.
constexpr long kMaxSide = 8192;
// At 1/60 s a step, 1000 steps are about 16.7 s of game time between two drawn frames.
constexpr int kMostStepsPerFrame = 1000;

// Accepts a decimal number from 1 to most and leaves value alone otherwise. The caller's most must
// itself fit an int, since the result is narrowed to one.
bool readInt(const char* text, int& value, long most) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // strtol stops at the first character it cannot use, so "12x" leaves end at the x and is
  // refused. Empty text leaves end at the terminator and would look fully read, hence the separate
  // test. A number too big for long comes back as LONG_MAX, which is above most.
  if (!text[0] || *end || v <= 0 || v > most) return false;
  value = int(v);
  return true;
}

// Zero is allowed here, unlike in readInt, because speed 0 means running as fast as the machine
// computes.
bool readSpeed(const char* text, double& value) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // strtod also reads "nan" and "inf". A NaN is neither below 0 nor above the limit, so without
  // isfinite it would pass both comparisons.
  if (!text[0] || *end || !std::isfinite(v) || v < 0.0 || v > kMaxSpeed) return false;
  value = v;
  return true;
}

// The text is checked before the flag is touched, so an unknown name keeps the default that was
// set earlier.
bool readRenderer(const std::string& text, bool& sdlRenderer) {
  if (text != "software" && text != "sdl") return false;
  sdlRenderer = text == "sdl";
  return true;
}

bool readAds(const std::string& text, AdsMode& mode) {
  if (text == "simulate")
    mode = AdsMode::Simulate;
  else if (text == "fail")
    mode = AdsMode::Fail;
  else if (text == "none")
    mode = AdsMode::None;
  else
    return false;
  return true;
}

// Combinations that cannot work, once every option is read.
std::string conflicts(const DesktopOptions& o, bool pacedByHost) {
  // A negative count means the run has no last frame to save. The headless default is already
  // filled in by now, so --headless --screenshot a.png passes with 600 frames, while adding
  // --autoplay leaves the count at -1 and is refused.
  if (!o.screenshot.empty() && o.frames < 0) return "--screenshot needs --frames";
  if (o.speed == 0.0 && !o.headless && !pacedByHost) return "--speed 0 needs --headless";
  // Tested before the upper limit, so --steps 2000 at normal speed is told about --speed 0 first.
  // --steps 1 equals the default and passes at any speed.
  if (o.stepsPerFrame != 1 && o.speed != 0.0) return "--steps needs --speed 0";
  if (o.stepsPerFrame > kMostStepsPerFrame) return "--steps is at most " + std::to_string(kMostStepsPerFrame);
  if (o.autoplay && o.testScene) return "--autoplay plays the game, not the test scene";
  return "";
}

}  // namespace

// An option given twice keeps its last value, as each one simply overwrites its field. The result
// is usable only when error is empty.
DesktopOptions parseDesktopOptions(int argc, const char* const* argv, bool pacedByHost) {
  DesktopOptions o;
  // A browser draws the page's canvas with WebGL.
  o.sdlRenderer = pacedByHost;
  // argv[0] is the program's name, so reading starts at 1. Stopping at the first error keeps a
  // later one from replacing its message.
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    const std::string arg = argv[i];
    // Tells only that another argument follows, not that it suits the option: in "--width --height
    // 600", the text "--height" is taken as the width and refused as a number.
    const bool hasValue = i + 1 < argc;
    // The helpers move i onto the value, so the loop does not read it again as an option. hasValue
    // has to be tested first, or ++i could step past the last argument.
    auto number = [&](int& target) {
      if (!hasValue || !readInt(argv[++i], target, kMaxFrames)) o.error = arg + " needs a positive number";
    };
    auto side = [&](int& target) {
      if (!hasValue || !readInt(argv[++i], target, kMaxSide))
        o.error = arg + " needs a number of pixels from 1 to " + std::to_string(kMaxSide);
    };
    // Looks at the value before moving on to it. An empty path is refused because an empty string
    // in these fields already means the option was not given.
    auto path = [&](std::string& target) {
      if (hasValue && argv[i + 1][0])
        target = argv[++i];
      else
        o.error = arg + " needs a path that is not empty";
    };
    if (arg == "--help" || arg == "-h")
      o.help = true;
    else if (arg == "--width")
      side(o.width);
    else if (arg == "--height")
      side(o.height);
    else if (arg == "--frames")
      number(o.frames);
    else if (arg == "--steps")
      number(o.stepsPerFrame);
    else if (arg == "--portrait")
      o.portrait = true;
    else if (arg == "--headless")
      o.headless = true;
    else if (arg == "--stats")
      o.stats = true;
    else if (arg == "--data-dir")
      path(o.dataDir);
    else if (arg == "--screenshot")
      path(o.screenshot);
    else if (arg == "--autoplay")
      o.autoplay = true;
    else if (arg == "--frame-stats")
      o.frameStats = true;
    else if (arg == "--test-scene")
      o.testScene = true;
    else if (arg == "--ads") {
      if (!hasValue || !readAds(argv[++i], o.ads)) o.error = "--ads needs simulate, fail or none";
    } else if (arg == "--renderer") {
      // Replaces the default taken from pacedByHost, so software can be chosen there too.
      if (!hasValue || !readRenderer(argv[++i], o.sdlRenderer)) o.error = "--renderer needs software or sdl";
    } else if (arg == "--speed") {
      if (!hasValue || !readSpeed(argv[++i], o.speed)) o.error = "--speed needs a number from 0 to 1000";
    } else
      o.error = "unknown option " + arg;
  }
  // A headless run stops by itself: after the autoplay, or after a fixed number of frames.
  if (o.headless && o.frames < 0 && !o.autoplay) o.frames = kHeadlessFrames;
  // Help runs nothing, so only options it cannot read are wrong beside it.
  if (o.error.empty() && !o.help) o.error = conflicts(o, pacedByHost);
  // help and error can both be set: "--help --bogus" reads the help flag and then fails on the
  // second word. A caller that tests error first, as main does, treats that as a wrong command
  // line.
  return o;
}

// The limits and defaults below are plain text, not built from the constants above: changing 600
// frames, 8192 pixels or a default in DesktopOptions means changing it here as well.
std::string desktopUsage(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "  --width W --height H  window size in pixels, 1 to 8192 each (default: the design\n"
         "                        size); the picture is stretched exactly onto it\n"
         "  --portrait            design area 768 x 1024 instead of 1024 x 768\n"
         "  --headless            no window and no display: draw off screen with the software\n"
         "                        renderer (600 frames unless --frames or --autoplay says otherwise)\n"
         "  --renderer WHAT       what draws the frames: software, the engine's own software\n"
         "                        device, the finished frame copied onto the window (default;\n"
         "                        needs no GPU); or sdl, SDL's renderer (GL where there is one;\n"
         "                        headless, SDL's software renderer)\n"
         "  --data-dir DIR        writable directory for the store and screenshots, and where\n"
         "                        shared pictures go (default: the system's per-user directory\n"
         "                        for Pobblewick; shared pictures go to the pictures folder)\n"
         "  --ads MODE            what the stand-in for the ad services does: none, nothing is\n"
         "                        shown and rewarded videos are granted at once (default);\n"
         "                        simulate, banner, interstitials and rewarded videos are shown,\n"
         "                        a video counts down and is watched, a full-screen ad comes\n"
         "                        each time a car is chosen (so after each video) and one a\n"
         "                        minute in (for developers); or fail, as simulate, but every\n"
         "                        rewarded video fails. In every mode the store page and\n"
         "                        sharing wait behind a grown-up gate (tap three digits named\n"
         "                        in words), as do videos when shown.\n"
         "  --autoplay            the built-in player plays every car through the wash and the\n"
         "                        repair; prints one summary line and exits 0, or exits 1 naming\n"
         "                        the step that did not happen in time\n"
         "  --speed N             the game clock runs N times faster than real time (default 1);\n"
         "                        0 with --headless: as fast as it computes, 1/60 s per frame\n"
         "  --steps N             with --speed 0: N steps of 1/60 s per drawn frame (default 1);\n"
         "                        the same play, drawn less often\n"
         "  --frame-stats         time each frame's update and drawing; at exit print the frame\n"
         "                        count, median, longest, frames over 16.7 ms and where the\n"
         "                        longest one happened, and the ten costliest in CPU time; with\n"
         "                        --speed 0, a frame waits out its 1/60 s while pictures decode\n"
         "  --frames N            run N frames, then exit\n"
         "  --screenshot FILE     save the last of the --frames as PNG\n"
         "  --stats               show frames per second and draw calls in the corner\n"
         "  --test-scene          show the engine's test scene instead of the game\n"
         "  --help                this text\n"
         "Mouse buttons and touch-screen fingers are touches; Escape is the back key.\n"
         "Ctrl-C or SIGTERM stops the game at the next frame with the store saved (exit 130 or 143).\n"
         "An option it does not know or a value it cannot use is one line and exit 2.\n";
}

}  // namespace host::desktop
