// The game in a web page: the desktop program's host, with the browser
// driving the frame loop (a display refresh that sleeps on a still screen,
// sleeping_loop.js, or a timer the page asks for so that headless browsers
// running on virtual time play too). A test may hold
// the loop instead and advance the frames itself, drawing only the last of
// each batch. The page turns its address's query into the desktop command
// line (see index.js).
#include <emscripten.h>

#include <cstdio>

#include "engine/scene/director.h"
#include "game/framework/arriving_files.h"
#include "game/framework/preloader.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/desktop_options.h"
#include "host/web/browser_picture_decoder.h"

namespace {

// Lives as long as the page: the browser calls back into it every frame.
host::desktop::DesktopHost* theGame = nullptr;

// The page downloads its later data files while the game plays (index.js).
bool stillArriving() {
  return EM_ASM_INT({ return Module['filesStillArriving'] ? 1 : 0; }) != 0;
}

void showWaiting(bool waiting) {
  EM_ASM(
      {
        if (Module['onWaitingForFiles']) Module['onWaitingForFiles']($0 != 0);
      },
      waiting);
}

void endGame() {
  const int status = theGame->finish();
  std::fflush(stdout);
  EM_ASM(
      {
        if (Module['onGameEnded']) Module['onGameEnded']($0);
      },
      status);
}

void runFrame(void*) {
  if (theGame->frame()) return;
  emscripten_cancel_main_loop();
  endGame();
}

}  // namespace

// A frame of the display-refresh loop, after the loop slept that long (0 when
// it did not): 0 when the game has ended, 1 when the frame was drawn or files
// are still being brought ahead (so the loop finishes that work at full rate
// before it sleeps), 2 when it changed nothing on the screen.
extern "C" EMSCRIPTEN_KEEPALIVE int pobblewick_frame(double sleptSeconds) {
  if (!theGame) return 0;
  if (sleptSeconds > 0.0) theGame->allowCatchUp(sleptSeconds);
  if (!theGame->frame()) {
    endGame();
    theGame = nullptr;
    return 0;
  }
  engine::Director& director = theGame->engine().director();
  const bool preloading =
      game::preloadsWaiting() > 0 || director.getTextureCache().backgroundLoadsPending() > 0;
  return director.frameDrawn() || preloading ? 1 : 2;
}

// With the loop held (?held): runs up to that many frames at once, only the
// last drawn, and returns how many ran (fewer when the game ended).
extern "C" EMSCRIPTEN_KEEPALIVE int pobblewick_advance(int frames) {
  if (!theGame) return 0;
  for (int run = 0; run < frames; ++run) {
    if (theGame->frame(run + 1 == frames)) continue;
    endGame();
    theGame = nullptr;
    return run;
  }
  return frames;
}

// The page: another data file is in /assets (or the last has come).
extern "C" EMSCRIPTEN_KEEPALIVE void pobblewick_files_arrived() {
  game::filesArrived();
}

int main(int argc, char** argv) {
  // The browser paces every frame, so "--speed 0" (exact 1/60 s steps) works in the page too.
  const host::desktop::DesktopOptions options = host::desktop::parseDesktopOptions(argc, argv, true);
  if (!options.error.empty()) {
    std::fprintf(stderr, "pobblewick: %s\n", options.error.c_str());
    return 2;
  }
  theGame = new host::desktop::DesktopHost(options);
  if (!theGame->ok()) {
    std::fprintf(stderr, "pobblewick: nothing to draw on\n");
    return 1;
  }
  theGame->engine().files().setArrivalHooks({&stillArriving, &showWaiting});
  // The next screen's pictures decode on the browser's worker while this one plays.
  if (!host::web::decodePicturesInTheBrowser(theGame->engine().textures()))
    std::printf("pobblewick: pictures decode between frames\n");
  theGame->start();
  if (EM_ASM_INT({ return Module['heldLoop'] ? 1 : 0; })) {
    EM_ASM({ Module['heldReady'] = true; });
    return 0;
  }
  if (!EM_ASM_INT({ return Module['timerLoop'] ? 1 : 0; })) {
    EM_ASM({ Module['runSleepingLoop'](Module['_pobblewick_frame']); });
    return 0;
  }
  emscripten_set_main_loop_arg(runFrame, nullptr, 0, false);
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 16);
  return 0;
}
