/*
 * Passes the player's finger to the engine as touch 0 throughout, so that down, move and up form
 * one touch.
 */
#include "host/autoplay/input_sink.h"

#include "engine/input/touch_input.h"

namespace host::autoplay {

void TouchInputSink::fingerDown(engine::Vec2 p) {
  touches_.began(0, p);
}
void TouchInputSink::fingerMove(engine::Vec2 p) {
  touches_.moved(0, p);
}
void TouchInputSink::fingerUp(engine::Vec2 p) {
  touches_.ended(0, p);
}
void TouchInputSink::backKey() {
  touches_.keyReleased(engine::KeyCode::Back);
}

}  // namespace host::autoplay
