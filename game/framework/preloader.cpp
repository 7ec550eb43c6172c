#include "game/framework/preloader.h"

#include <chrono>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/platform/audio_engine.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "game/framework/arriving_files.h"
#include "game/framework/game_hosting.h"

namespace game {
namespace {

constexpr const char* kPreloadKey = "preload assets";

bool endsWith(std::string_view name, std::string_view ending) {
  return name.size() >= ending.size() && name.substr(name.size() - ending.size()) == ending;
}

// Files still to decode, in order; kept across screens so that what one
// screen did not finish the next one carries on.
std::deque<std::string>& waiting() {
  static std::deque<std::string> names;
  return names;
}

// Files of the screen a back tap goes to: wanted less soon than those of the
// next screen, so handed on one at a time, only while nothing else decodes.
std::deque<std::string>& waitingWithinReach() {
  static std::deque<std::string> names;
  return names;
}

bool isPicture(std::string_view name) {
  return endsWith(name, ".png");
}

bool isSound(std::string_view name) {
  return endsWith(name, ".mp3") || endsWith(name, ".wav") || endsWith(name, ".ogg");
}

// The files of the screen showing, of the one named next and of the one a
// back tap goes to, and the picture each of their particle files draws
// (found as it is preloaded).
struct WantedFiles {
  std::vector<std::string> shown;
  std::vector<std::string> next;
  std::vector<std::string> withinReach;
  std::unordered_map<std::string, std::string> particlePicture;
};

WantedFiles& wanted() {
  static WantedFiles files;
  return files;
}

// Tells the texture cache which pictures to keep through a scene change.
void updateWantedPictures() {
  const WantedFiles& files = wanted();
  std::vector<std::string> pictures;
  for (const auto* names : {&files.shown, &files.next, &files.withinReach})
    for (const std::string& name : *names) {
      if (isPicture(name)) pictures.push_back(name);
      if (auto it = files.particlePicture.find(name); it != files.particlePicture.end())
        pictures.push_back(it->second);
    }
  gameEngine().director().getTextureCache().setWanted(pictures);
}

void decodeWithinBudget(engine::Node* screen) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  const auto withinBudget = [started] {
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count() < kPreloadBudgetMs;
  };
  auto& cache = gameEngine().director().getTextureCache();
  // Finished pictures become textures, one a frame and more while the budget
  // lasts; the decoding itself runs elsewhere where the cache allows it.
  bool busy = false;
  while (cache.finishBackgroundLoads(1) > 0) {
    busy = true;
    if (!withinBudget()) break;
  }
  auto& names = waiting();
  auto& withinReach = waitingWithinReach();
  do {
    auto& from = !names.empty() ? names : withinReach;
    if (from.empty() || (&from == &withinReach && cache.backgroundLoadsPending() > 0)) break;
    // A file on its way waits at the back of its queue, for a later frame.
    if (onTheirWay({from.front()})) {
      from.push_back(std::move(from.front()));
      from.pop_front();
      break;
    }
    // Where sounds decode on this thread (a web page), one may take most of a
    // frame: each has a frame of its own.
    if (busy && isSound(from.front())) break;
    busy = true;
    const std::string name = std::move(from.front());
    from.pop_front();
    if (isPicture(name))
      cache.preloadInBackground(name);
    else
      preloadAsset(name);
    if (isSound(name)) break;
  } while (withinBudget());
  if (names.empty() && withinReach.empty() && cache.backgroundLoadsPending() == 0)
    screen->unschedule(kPreloadKey);
}

// Queues the files, decoded on the frames of screen.
void queueOnFramesOf(engine::Node* screen, std::vector<std::string> names, std::deque<std::string>& queue) {
  for (std::string& name : names) queue.push_back(std::move(name));
  if (!screen->isScheduled(kPreloadKey))
    screen->schedule([screen](float) { decodeWithinBudget(screen); }, 0.0f, kPreloadKey);
}

}  // namespace

bool preloadAsset(const std::string& name) {
  if (endsWith(name, ".plist")) {
    // A picture file the particle file names decodes ahead like the others.
    std::string picture = engine::ParticleSystem::pictureFileOf(gameEngine(), name);
    if (picture.empty()) {
      engine::Texture* embedded = engine::ParticleSystem::preload(gameEngine(), name);
      if (!embedded) return false;
      picture = embedded->name();
    } else {
      gameEngine().director().getTextureCache().preloadInBackground(picture);
    }
    // The file's picture goes by its own name: wanted while the file is.
    wanted().particlePicture[name] = picture;
    updateWantedPictures();
    return true;
  }
  if (isSound(name)) {
    gameEngine().audio().preloadEffect(name);
    return true;
  }
  return gameEngine().director().getTextureCache().preload(name);
}

void preloadAhead(engine::Node* screen, ScreenId next, int car) {
  wanted().next = screenAssets(next, car);
  updateWantedPictures();
  queueOnFramesOf(screen, wanted().next, waiting());
}

void preloadWithinReach(engine::Node* screen, ScreenId back) {
  wanted().withinReach = screenAssets(back);
  updateWantedPictures();
  queueOnFramesOf(screen, wanted().withinReach, waitingWithinReach());
}

void keepScreenFiles(ScreenId screen, int car) {
  wanted().shown = screenAssets(screen, car);
  // The screen coming names its own way back.
  wanted().withinReach.clear();
  updateWantedPictures();
}

size_t preloadsWaiting() {
  return waiting().size() + waitingWithinReach().size() + gameEngine().audio().effectsArriving();
}

void dropPreloads() {
  waiting().clear();
  waitingWithinReach().clear();
  wanted() = {};
  updateWantedPictures();
}

}  // namespace game
