#include "engine/sdl/browser_adaptations.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::sdl {

#ifdef __EMSCRIPTEN__

// Emscripten's runtime resumes the context on the first key or tap (SDL asks it
// to); this says so in the console, so a silent page explains itself.
void resumeSoundOnFirstInput() {
  EM_ASM({
    const context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!context || context.state != 'suspended') return;
    console.log('Sound waits for the first tap or key');
    context.addEventListener(
        'statechange', function() {
          if (context.state == 'running') console.log('Sound on');
        });
  });
}

void copyStoreToBrowserStorage() {
  // The page mounts the writable folder and defines the copy (web/storage.js).
  EM_ASM({
    if (Module['persistWritableFolder']) Module['persistWritableFolder']();
  });
}

namespace {
SDL_Window* pageSizedWindow = nullptr;
}  // namespace

void letPageSizeWindow(SDL_Window* window) {
  pageSizedWindow = window;
}

bool screenKeepsItsPicture() {
  return EM_ASM_INT({
           const context = Module['ctx'];
           const attributes = context && context.getContextAttributes ? context.getContextAttributes() : null;
           return attributes && attributes.preserveDrawingBuffer ? 1 : 0;
         }) != 0;
}

bool workerThreadsAvailable() {
#ifdef __EMSCRIPTEN_PTHREADS__
  return true;
#else
  return false;
#endif
}

#else

void resumeSoundOnFirstInput() {}
void letPageSizeWindow(SDL_Window*) {}
void copyStoreToBrowserStorage() {}
bool screenKeepsItsPicture() {
  return false;
}
bool workerThreadsAvailable() {
  return true;
}
AsynchronousSoundDecoder* browserSoundDecoder() {
  return nullptr;
}

#endif

}  // namespace engine::sdl

#ifdef __EMSCRIPTEN__
// SDL tells the game of the new size as of a window resized by hand.
extern "C" EMSCRIPTEN_KEEPALIVE void pobblewick_resize_window(int width, int height) {
  if (engine::sdl::pageSizedWindow && width > 0 && height > 0)
    SDL_SetWindowSize(engine::sdl::pageSizedWindow, width, height);
}
#endif
