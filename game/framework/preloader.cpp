#include "game/framework/preloader.h"

#include <chrono>
#include <deque>
#include <string_view>

#include "engine/particles/particle_system.h"
#include "engine/platform/audio_engine.h"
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

void decodeWithinBudget(engine::Node* screen) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto& cache = engine::Director::getInstance().getTextureCache();
  // One finished picture a frame becomes a texture; the decoding itself runs
  // on a worker where the cache allows it.
  cache.finishBackgroundLoads(1);
  auto& names = waiting();
  do {
    if (names.empty()) break;
    const std::string name = std::move(names.front());
    names.pop_front();
    if (isPicture(name))
      cache.preloadInBackground(name);
    else
      preloadAsset(name);
  } while (std::chrono::duration<double, std::milli>(Clock::now() - started).count() < kPreloadBudgetMs);
  if (names.empty() && cache.backgroundLoadsPending() == 0) screen->unschedule(kPreloadKey);
}

}  // namespace

bool preloadAsset(const std::string& name) {
  if (endsWith(name, ".plist")) return engine::ParticleSystem::preload(name);
  if (endsWith(name, ".mp3") || endsWith(name, ".wav") || endsWith(name, ".ogg")) {
    engine::AudioEngine::instance().preloadEffect(name);
    return true;
  }
  return engine::Director::getInstance().getTextureCache().preload(name);
}

void preloadAhead(engine::Node* screen, ScreenId next, int car) {
  for (std::string& name : screenAssets(next, car)) waiting().push_back(std::move(name));
  if (!screen->isScheduled(kPreloadKey))
    screen->schedule([screen](float) { decodeWithinBudget(screen); }, 0.0f, kPreloadKey);
}

size_t preloadsWaiting() {
  return waiting().size();
}

void dropPreloads() {
  waiting().clear();
}

}  // namespace game
