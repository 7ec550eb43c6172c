// Pictures go back at a scene change once the leaving scene is gone: what only
// the cache holds is destroyed; what a sprite, a particle system or an
// animation holds, what is wanted soon and the white picture stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/node_actions.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/transition.h"
#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

// Puts small generated pictures into the engine's texture cache under chosen keys, gives some of
// them a holder, changes scenes through the director, then asks the cache by key which are left. A
// lookup never adds a picture, so checking does not disturb the result. The pictures belong to the
// fixture's engine, and frames are advanced by hand, so each check falls at a known point before
// or after a change.
class TextureGiveBackTest : public EngineTest {
 protected:
  TextureCache& cache() { return engine->textures(); }
  // Adding under a key already in use makes the cache keep the new picture in place of the old
  // one, so keys must differ unless that replacement is wanted.
  Texture* picture(const std::string& key, int size = 4) {
    Image image;
    image.width = image.height = size;
    image.rgba.assign(size_t(size) * size_t(size) * 4, 200);
    return cache().addImage(image, key);
  }
  Sprite* showOn(Scene* scene, const std::string& key) {
    Sprite* sprite = Sprite::createWithTexture(scene->engine(), picture(key));
    scene->addChild(sprite);
    return sprite;
  }
  bool cached(const std::string& key) { return cache().find(key) != nullptr; }
};

TEST_F(TextureGiveBackTest, ASceneChangeKeepsOnlyWhatIsHeldOrWanted) {
  Scene* leaving = runScene();
  showOn(leaving, "leaving");
  picture("loose");
  cache().white();
  step();
  ASSERT_TRUE(cached("leaving") && cached("loose")) << "nothing goes back without a scene change";

  Scene* arriving = Scene::create(*engine);
  showOn(arriving, "shown");
  // The frames are reached through the running animation, not through the picture the sprite was
  // created with.
  showOn(arriving, "flicker")
      ->runAction(Animate::create({{picture("frame 1"), picture("frame 2")}, 10.0f, 1}));
  arriving->addChild(ParticleSystem::createWithConfig(*engine, ParticleConfig{}, picture("spark")));
  Sprite* offStage = Sprite::createWithTexture(*engine, picture("off stage"));
  // The sprite has no parent, so this reference is what keeps it, and thereby its picture, across
  // the change.
  offStage->retain();
  picture("next");
  // Nothing else holds "next"; being listed here is its sole reason to stay.
  cache().setWanted({"next"});
  director().replaceScene(arriving);
  step();
  EXPECT_FALSE(cached("leaving"));
  EXPECT_FALSE(cached("loose"));
  for (const char* kept :
       {"shown", "flicker", "frame 1", "frame 2", "spark", "off stage", "next", "engine:white"})
    EXPECT_TRUE(cached(kept)) << kept;

  // Let go of, the off-stage sprite's picture goes at the next change.
  offStage->release();
  cache().setWanted({});
  runScene();
  for (const char* gone : {"shown", "flicker", "frame 1", "frame 2", "spark", "off stage", "next"})
    EXPECT_FALSE(cached(gone)) << gone;
  EXPECT_TRUE(cached("engine:white"));
}

TEST_F(TextureGiveBackTest, ATransitionGivesBackOnlyOnceItIsOver) {
  Scene* leaving = runScene();
  showOn(leaving, "leaving");
  Scene* arriving = Scene::create(*engine);
  showOn(arriving, "arriving");
  director().replaceScene(TransitionMoveInL::create(*engine, 0.5f, arriving));
  step(20);
  ASSERT_TRUE(director().isInTransition());
  EXPECT_TRUE(cached("leaving")) << "still on stage under the arriving scene";
  // The 0.5 second transition is still running after 20 steps and over by 32.
  step(12);
  ASSERT_FALSE(director().isInTransition());
  EXPECT_FALSE(cached("leaving"));
  EXPECT_TRUE(cached("arriving"));
}

TEST_F(TextureGiveBackTest, AHeldPictureOutlivesTheCacheForgettingIt) {
  Sprite* sprite = showOn(runScene(), "picture");
  Texture* shown = sprite->getTexture();
  picture("picture", 8);  // the cache now keeps another under that name
  ASSERT_NE(cache().find("picture"), shown);
  EXPECT_EQ(shown->width(), 4);
  EXPECT_EQ(shown->referenceCount(), 1) << "held by the sprite alone";
  // Even a picture the cache no longer finds by name loses its handle here, while the object stays
  // readable for its holder.
  cache().removeAll();
  EXPECT_EQ(shown->name(), "picture");
  EXPECT_EQ(shown->handle(), nullptr);
}

}  // namespace
}  // namespace engine::testing
