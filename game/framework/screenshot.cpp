#include "game/framework/screenshot.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "game/framework/game_hosting.h"

namespace game {
namespace {
constexpr const char* kScreenshotFile = "ScreenShot.png";

void shareSavedPicture(engine::RenderTexture*, const std::string& fullPath) {
  engine::log("%s", fullPath.c_str());
  bridge().shareImage(fullPath);
}
}  // namespace

void TakePhotoForSharing() {
  auto& director = gameEngine().director();
  engine::Scene* scene = director.getRunningScene();
  if (!scene) return;
  // One pixel per design point: 1024 x 768, or 768 x 1024 in portrait.
  const engine::Size design = director.getWinSize();
  engine::RenderTexture* target =
      engine::RenderTexture::create(gameEngine(), int(design.width), int(design.height));
  if (!target) return;

  // Full height even while the scene is shrunk for the ad view.
  const float scaleY = scene->getScaleY();
  scene->setScaleY(1.0f);
  target->begin();
  target->visit(scene);
  target->end();
  scene->setScaleY(scaleY);

  target->saveToFile(kScreenshotFile, shareSavedPicture);
}

}  // namespace game
