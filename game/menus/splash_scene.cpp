#include "game/menus/splash_scene.h"

#include "engine/actions/after.h"
#include "engine/scene/sprite.h"
#include "game/framework/background_piece.h"
#include "game/framework/game_hosting.h"
#include "game/framework/game_state.h"
#include "game/framework/preloader.h"
#include "game/framework/scene_change.h"
#include "game/framework/screen_shape.h"
#include "game/framework/sounds.h"
#include "game/framework/sprite_helpers.h"

namespace game {
namespace {
constexpr float kSplashSeconds = 3.0f;
// The picture sits at the centre of the landscape design area in both orientations.
constexpr engine::Vec2 kPicturePosition{512, 384};
constexpr float kNarrowScaleX = 0.85f;
// In portrait the right edge would cut a cloud to a sliver of its outline: a
// piece of plain sky is laid over the picture there.
constexpr engine::Vec2 kEdgePiecePortrait{896, 264};
constexpr int kBannerPosition = 0;
}  // namespace

bool SplashScene::init() {
  if (!engine::Layer::init()) return false;
  splashSprite = createSprite(false, this, "default.png", kPicturePosition, 1.0f, 0);
  if (!isLandscape()) layBackgroundPiece(splashSprite, "default_portrait_edge.png", kEdgePiecePortrait);
  engine::after(this, kSplashSeconds, [this] { handOver(); });
  if (isIphone5) setScaleX(kNarrowScaleX);
  preloadAhead(this, ScreenId::Main);
  return true;
}

void SplashScene::handOver() {
  playBackgroundMusic();
  bridge().showBanner(kBannerPosition);
  changeScene(ScreenId::Main);
}

}  // namespace game
