/*
 * Holds back callbacks until the files they need can be found. whenArrived either runs its
 * callback at once or stores it under a key, and filesArrived checks the stored ones again on the
 * next frame. The host hears about waiting only when the answer changes.
 */
#include "game/framework/arriving_files.h"

#include <algorithm>
#include <map>

#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"

namespace game {
namespace {

struct Waiter {
  std::vector<std::string> names;
  std::function<void()> then;
  bool shown = false;
};

ArrivalHooks& hooks() {
  static ArrivalHooks installed;
  return installed;
}

std::map<std::string, Waiter>& waiters() {
  static std::map<std::string, Waiter> byKey;
  return byKey;
}

bool anyShown() {
  const auto& all = waiters();
  return std::any_of(all.begin(), all.end(), [](const auto& entry) { return entry.second.shown; });
}

// The caller must take `before` ahead of its change to the map, or the change goes unnoticed.
void tellWaiting(bool before) {
  const bool now = anyShown();
  if (now != before && hooks().waiting) hooks().waiting(now);
}

}  // namespace

void setArrivalHooks(ArrivalHooks installed) {
  hooks() = installed;
}

bool onTheirWay(const std::vector<std::string>& names) {
  // Once nothing more can arrive, a missing file no longer counts as on its way, so its waiter
  // runs instead of waiting forever.
  if (!hooks().stillArriving || !hooks().stillArriving()) return false;
  const auto& files = engine::FileUtils::instance();
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return files.fullPathForFilename(name).empty(); });
}

void whenArrived(const std::string& key, std::vector<std::string> names, std::function<void()> then,
                 bool shown) {
  const bool before = anyShown();
  if (!onTheirWay(names)) {
    // Drops an older waiter under this key, which would otherwise still run later.
    waiters().erase(key);
    tellWaiting(before);
    then();
    return;
  }
  waiters()[key] = Waiter{std::move(names), std::move(then), shown};
  tellWaiting(before);
}

void filesArrived() {
  // Run on the main loop at the start of the next frame, never inside the host's own call.
  engine::Director::getInstance().getScheduler().performInMainThread([] {
    const bool before = anyShown();
    // Callbacks are moved out and run after the loop, since one may call whenArrived and change
    // the map.
    std::vector<std::function<void()>> ready;
    for (auto it = waiters().begin(); it != waiters().end();) {
      if (onTheirWay(it->second.names)) {
        ++it;
        continue;
      }
      ready.push_back(std::move(it->second.then));
      it = waiters().erase(it);
    }
    tellWaiting(before);
    for (auto& then : ready) then();
  });
}

}  // namespace game
