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
#include "engine/scene/node.h"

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

bool isPicture(std::string_view name) {
  return endsWith(name, ".png");
}

// The files of the screen showing and of the one named next, and the
// picture each of their particle files draws (found as it is preloaded).
struct WantedFiles {
  std::vector<std::string> shown;
  std::vector<std::string> next;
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
  for (const auto* names : {&files.shown, &files.next})
    for (const std::string& name : *names) {
      if (isPicture(name)) pictures.push_back(name);
      if (auto it = files.particlePicture.find(name); it != files.particlePicture.end())
        pictures.push_back(it->second);
    }
  engine::Director::getInstance().getTextureCache().setWanted(pictures);
}

void decodeWithinBudget(engine::Node* screen) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  const auto withinBudget = [started] {
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count() < kPreloadBudgetMs;
  };
  auto& cache = engine::Director::getInstance().getTextureCache();
  // Finished pictures become textures, one a frame and more while the budget
  // lasts; the decoding itself runs elsewhere where the cache allows it.
  while (cache.finishBackgroundLoads(1) > 0 && withinBudget()) {
  }
  auto& names = waiting();
  do {
    if (names.empty()) break;
    const std::string name = std::move(names.front());
    names.pop_front();
    if (isPicture(name))
      cache.preloadInBackground(name);
    else
      preloadAsset(name);
  } while (withinBudget());
  if (names.empty() && cache.backgroundLoadsPending() == 0) screen->unschedule(kPreloadKey);
}

}  // namespace

bool preloadAsset(const std::string& name) {
  if (endsWith(name, ".plist")) {
    engine::Texture* picture = engine::ParticleSystem::preload(name);
    if (!picture) return false;
    // The file's picture goes by its own name: wanted while the file is.
    wanted().particlePicture[name] = picture->name();
    updateWantedPictures();
    return true;
  }
  if (endsWith(name, ".mp3") || endsWith(name, ".wav") || endsWith(name, ".ogg")) {
    engine::AudioEngine::instance().preloadEffect(name);
    return true;
  }
  return engine::Director::getInstance().getTextureCache().preload(name);
}

void preloadAhead(engine::Node* screen, ScreenId next, int car) {
  std::vector<std::string> names = screenAssets(next, car);
  wanted().next = names;
  updateWantedPictures();
  for (std::string& name : names) waiting().push_back(std::move(name));
  if (!screen->isScheduled(kPreloadKey))
    screen->schedule([screen](float) { decodeWithinBudget(screen); }, 0.0f, kPreloadKey);
}

void keepScreenFiles(ScreenId screen, int car) {
  wanted().shown = screenAssets(screen, car);
  updateWantedPictures();
}

size_t preloadsWaiting() {
  return waiting().size();
}

void dropPreloads() {
  waiting().clear();
  wanted() = {};
  updateWantedPictures();
}

}  // namespace game
