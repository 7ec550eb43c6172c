/*
 * Empties SDL's event queue once per call and turns each event of interest into one WindowInput
 * call, with keys translated and window events sorted out by their own helpers. Nothing is kept
 * between calls.
 */
#include "engine/sdl/sdl_event_pump.h"

#include <SDL.h>

namespace engine::sdl {
namespace {

// Escape and the Android back button both become Back. Keys not listed are still reported, as
// Unknown.
KeyCode keyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_RETURN:
      return KeyCode::Enter;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    default:
      return KeyCode::Unknown;
  }
}

void windowEvent(const SDL_WindowEvent& e, WindowInput& input) {
  switch (e.event) {
    // SDL sends this for size changes by the user and by the program alike, so listening to the
    // plainer resized event too would report some changes twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      input.resized({float(e.data1), float(e.data2)});
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      input.exposed();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input.focusLost();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      input.hidden();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      input.shown();
      break;
    default:
      break;
  }
}

}  // namespace

// The result covers this call only: the next one starts from true again, so the caller must act on
// the first false.
bool pumpEvents(WindowInput& input) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // The loop goes on, so events queued behind the quit are still delivered.
        open = false;
        break;
      case SDL_WINDOWEVENT:
        windowEvent(e.window, input);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        input.hidden();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        input.shown();
        break;
      // Touch screens also send mouse events of their own; the fingers are enough.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID) input.mouseDown({float(e.button.x), float(e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.mouseMoved({float(e.motion.x), float(e.motion.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) input.mouseUp({float(e.button.x), float(e.button.y)});
        break;
      case SDL_FINGERDOWN:
        // Finger positions are fractions of the window, not pixels as for the mouse: on a window
        // 1024 wide, 0.5 is column 512.
        input.fingerDown(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
        break;
      case SDL_FINGERMOTION:
        input.fingerMoved(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
        break;
      case SDL_FINGERUP:
        input.fingerUp(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
        break;
      case SDL_KEYDOWN:
        // A held key repeats its down event; only the first is passed on.
        if (!e.key.repeat) input.keyDown(keyCode(e.key.keysym.sym));
        break;
      case SDL_KEYUP:
        input.keyUp(keyCode(e.key.keysym.sym));
        break;
      default:
        break;
    }
  }
  return open;
}

}  // namespace engine::sdl
