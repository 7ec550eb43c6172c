#include "game/framework/screenshot.h"

#include "engine/base/log.h"

namespace game {

// Interim: the engine's render-to-texture is still being built.
void TakePhotoForSharing() {
  engine::log("Screenshot sharing is not available in this build");
}

}  // namespace game
