#include "host/autoplay/input_sink.h"

#include "engine/input/touch_input.h"

namespace host::autoplay {

void TouchInputSink::fingerDown(engine::Vec2 p) {
  engine::TouchInput::instance().began(0, p);
}
void TouchInputSink::fingerMove(engine::Vec2 p) {
  engine::TouchInput::instance().moved(0, p);
}
void TouchInputSink::fingerUp(engine::Vec2 p) {
  engine::TouchInput::instance().ended(0, p);
}
void TouchInputSink::backKey() {
  engine::TouchInput::instance().keyReleased(engine::KeyCode::Back);
}

}  // namespace host::autoplay
