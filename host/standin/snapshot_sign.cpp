/*
 * Shows a picture shrinking from the full screen into a corner under a fading white layer, then
 * removes itself and calls back. init() builds both layers and starts three separate timelines:
 * the flash's fade, the photo's flight and the sign's own timer, which alone decides when it ends.
 * A picture that cannot be decoded leaves photo_ null, while the flash and the timer run all the
 * same.
 */
#include "host/standin/snapshot_sign.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/node_actions.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "host/standin/standin_drawing.h"

namespace host::standin {
namespace {

using engine::Size;
using engine::Vec2;

constexpr float kBorder = 18.0f;  // at full size
constexpr float kCornerMargin = 24.0f;

}  // namespace

bool SnapshotSign::init() {
  addPicture();
  flash_ = box(engine(), kWhite, engine().director().getWinSize(), {0, 0});
  flash_->runAction(engine::FadeOut::create(kFlashSeconds));
  addChild(flash_);
  runAction(engine::Sequence::create({engine::DelayTime::create(kSeconds), engine::CallFunc::create([this] {
                                        // Moved to a local first: removeFromParent() may free this
                                        // sign, and done_ with it, so nothing after that call may
                                        // touch a member.
                                        std::function<void()> done = std::move(done_);
                                        removeFromParent();
                                        if (done) done();
                                      })}));
  return true;
}

void SnapshotSign::addPicture() {
  engine::TextureCache& cache = engine().director().getTextureCache();
  std::optional<engine::Image> picture;
  if (cache.decoder()) picture = cache.decoder()->decodeFile(cache.files(), picturePath_);
  if (!picture || picture->width <= 0 || picture->height <= 0) {
    engine::log("Services stand-in: cannot show the picture %s, only the flash", picturePath_.c_str());
    return;
  }
  // Kept by the sprite alone: the next picture under the same name is a new one.
  const engine::RefPtr<engine::Texture> texture = cache.makeTexture(*picture, "shared picture");
  const Size screen = engine().director().getWinSize();
  // Larger than the screen by the border on each side, so at first the picture fills the screen
  // exactly and the border lies outside it.
  photo_ =
      box(engine(), kWhite, {screen.width + 2 * kBorder, screen.height + 2 * kBorder}, {-kBorder, -kBorder});
  engine::Sprite* sprite = engine::Sprite::createWithTexture(engine(), texture.get());
  sprite->setScale(screen.width / float(picture->width), screen.height / float(picture->height));
  sprite->setPosition({screen.width / 2 + kBorder, screen.height / 2 + kBorder});
  photo_->addChild(sprite);
  addChild(photo_);
  // The layer scales about its centre: placing its corner places its centre.
  const Vec2 cornerCentre{screen.width * (1 - kCornerScale / 2) - kCornerMargin,
                          screen.height * (1 - kCornerScale / 2) - kCornerMargin};
  // On a 1024 x 768 screen the centre goes to (887.36, 659.52) and the unscaled layer's corner to
  // (357.36, 257.52). The picture, 225.28 wide by then, ends at x = 1000, which is kCornerMargin
  // from the edge; the shrunken border reaches into that margin.
  const Vec2 cornerPosition = cornerCentre - Vec2{screen.width / 2 + kBorder, screen.height / 2 + kBorder};
  photo_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kFlightStarts),
       engine::EaseAction::create(
           engine::EaseType::ExponentialOut,
           engine::Spawn::create({engine::ScaleTo::create(kFlightSeconds, kCornerScale),
                                  engine::MoveTo::create(kFlightSeconds, cornerPosition)}))}));
}

uint8_t SnapshotSign::flashOpacity() const {
  return flash_->getOpacity();
}

engine::Rect SnapshotSign::pictureArea() const {
  if (!photo_) return {};
  const Size size = photo_->getContentSize();
  // Converting the corners inside the border counts the layer's present place and scale, so the
  // result follows the flight.
  const Vec2 bottomLeft = photo_->convertToWorldSpace({kBorder, kBorder});
  const Vec2 topRight = photo_->convertToWorldSpace({size.width - kBorder, size.height - kBorder});
  return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

}  // namespace host::standin
