/*
 * Owns the one bridge in use, built on first use and never null.
 */
#include "game/framework/services_bridge.h"

namespace game {
namespace {
std::unique_ptr<ServicesBridge>& current() {
  static std::unique_ptr<ServicesBridge> b = std::make_unique<RecordingBridge>();
  return b;
}
}  // namespace

ServicesBridge& bridge() {
  return *current();
}

void installBridge(std::unique_ptr<ServicesBridge> b) {
  // Destroys the old bridge, so references from bridge() die here.
  current() = b ? std::move(b) : std::make_unique<RecordingBridge>();
}

}  // namespace game
