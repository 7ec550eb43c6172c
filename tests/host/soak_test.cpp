// A seeded random player: taps and drags (often on something it can see),
// several fingers at once, back keys, rewards granted and failed, the ad view
// scaling the scene up and down (sane and hostile ratios), trips to the
// background and back, at random moments on every screen. To reach the play
// screens, every other episode lets the built-in player play while the
// random events keep coming, more rarely. Nothing may crash or trip a
// sanitizer, and an unlocked car never locks again. A back key that ends the
// process starts a new one on the same data.
//
// SOAK_SECONDS (game seconds, default 300) and SOAK_SEED (default 1) make it
// longer or different; tools/soak runs a long one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <typeinfo>

#include "engine/input/touch_input.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/java_callbacks.h"
#include "host/autoplay/autoplayer.h"
#include "tests/game/launched_game.h"

namespace game::testing {
namespace {

double envNumber(const char* name, double fallback) {
  const char* value = std::getenv(name);
  return value ? std::atof(value) : fallback;
}

// Every visible sprite whose centre is on screen: what a child would poke at.
void collectTargets(engine::Node* node, std::vector<engine::Vec2>& out) {
  if (!node->isVisible()) return;
  if (dynamic_cast<engine::Sprite*>(node)) {
    const engine::Size s = node->getContentSize();
    const engine::Vec2 p = node->convertToWorldSpace({s.width / 2, s.height / 2});
    const engine::Size win = node->engine().director().getWinSize();
    if (p.x >= 0 && p.y >= 0 && p.x <= win.width && p.y <= win.height) out.push_back(p);
  }
  for (engine::Node* child : node->getChildren()) collectTargets(child, out);
}

class SoakTest : public LaunchedGameTest {
 protected:
  std::mt19937 random{unsigned(envNumber("SOAK_SEED", 1))};
  double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(random); }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

  engine::Vec2 somewhere() {
    const engine::Size win = engine().director().getWinSize();
    if (uniform() < 0.7) {
      std::vector<engine::Vec2> targets;
      if (auto* scene = engine().director().getRunningScene()) collectTargets(scene, targets);
      if (!targets.empty()) return targets[size_t(below(int(targets.size())))];
    }
    return {float(uniform() * win.width), float(uniform() * win.height)};
  }

  float hostileRatio() {
    const float ratios[] = {0.9f, 0.75f, 0.5f, 1.0f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                            1e30f};
    return ratios[below(8)];
  }
};

TEST_F(SoakTest, RandomPlayOnEveryScreenNeverCrashesOrLocksACarAgain) {
  launch();
  const int frames = int(envNumber("SOAK_SECONDS", 300) * 60);
  std::map<int, engine::Vec2> fingers;
  std::set<std::string> screensSeen;
  std::set<int> unlocked;
  engine::Scene* lastScene = nullptr;
  int events = 0, sceneChanges = 0, restarts = 0;
  bool inBackground = false;

  std::unique_ptr<host::autoplay::TouchInputSink> input;
  std::unique_ptr<host::autoplay::Autoplayer> player;
  int episodes = 0, autoplayEpisodes = 0, episodeEnds = 0;
  // Each episode is a new process on the same data: random play for one to
  // three minutes, or the built-in player until it is done or stuck.
  auto newEpisode = [&](int frame) {
    if (episodes++ > 0) {
      fingers.clear();
      inBackground = false;
      restart(1024, 768);
    }
    player.reset();
    episodeEnds = frame + 60 * (60 + below(120));
    if (episodes % 2 == 0) {
      input = std::make_unique<host::autoplay::TouchInputSink>(engine().input());
      player = std::make_unique<host::autoplay::Autoplayer>(engine().director(), *input);
      ++autoplayEpisodes;
      episodeEnds = frame + 60 * 60 * 20;
    }
  };
  newEpisode(0);

  for (int frame = 0; frame < frames; ++frame) {
    if (player) player->beforeFrame();
    if (frame >= episodeEnds || (player && player->state() != host::autoplay::Autoplayer::State::Playing))
      newEpisode(frame);
    // While the built-in player plays, the random events come ten times more rarely.
    const double roll = player ? uniform() * 10.0 : uniform();
    ++events;
    if (roll < 0.04) {  // a new finger, usually on something visible
      const int id = below(3);
      if (!fingers.count(id)) {
        fingers[id] = somewhere();
        touchBegin(fingers[id], id);
      }
    } else if (roll < 0.33) {  // drag a finger, or now and then lift or lose it
      if (fingers.empty()) {
        --events;
      } else if (auto it = std::next(fingers.begin(), below(int(fingers.size()))); uniform() < 0.9) {
        it->second = it->second + engine::Vec2(float(uniform() * 40 - 20), float(uniform() * 40 - 20));
        touchMove(it->second, it->first);
      } else {
        if (uniform() < 0.8)
          touchEnd(it->second, it->first);
        else
          engine().input().cancelled(it->first, toView(it->second));
        fingers.erase(it);
      }
    } else if (roll < 0.3302) {
      backKey();
    } else if (roll < 0.3322) {
      adreq_ItemID = below(5);
      uniform() < 0.5 ? onRewardedVideoGranted() : onRewardedVideoFailed();
    } else if (roll < 0.3332) {
      uniform() < 0.5 ? onAdViewScaleUp(hostileRatio()) : onAdViewScaleDown();
    } else if (roll < 0.3337) {
      inBackground ? app.applicationWillEnterForeground() : app.applicationDidEnterBackground();
      inBackground = !inBackground;
    } else {
      --events;
    }

    step();

    if (!exitStatuses.empty() || engine().director().isEnded()) {
      exitStatuses.clear();
      ++restarts;
      newEpisode(frame);
    }
    engine::Scene* scene = engine().director().getRunningScene();
    if (scene != lastScene) {
      ++sceneChanges;
      lastScene = scene;
      for (engine::Node* child : scene->getChildren()) screensSeen.insert(typeid(*child).name());
    }
    if (frame % 30 == 0) {
      for (int position = 1; position <= 4; ++position) {
        const bool locked = store().getBoolForKey(carLockedKey(position));
        if (!locked) unlocked.insert(position);
        EXPECT_FALSE(locked && unlocked.count(position)) << "car position " << position << " locked again";
      }
    }
  }
  std::printf(
      "soak: %d frames (%.0f game seconds), %d random events, %d episodes (%d with the built-in player), "
      "%d scene changes, %zu kinds of screen, %d restarts, %zu cars unlocked\n",
      frames, frames / 60.0, events, episodes, autoplayEpisodes, sceneChanges, screensSeen.size(), restarts,
      unlocked.size());
  EXPECT_GE(screensSeen.size(), 3u);
}

}  // namespace
}  // namespace game::testing
