#include "game/framework/arriving_files.h"

#include <algorithm>
#include <map>

#include "engine/platform/audio_engine.h"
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

// A wait the host shows is one for files; sounds still decoding take a few
// frames, too few to show.
bool anyShown() {
  const auto& all = waiters();
  return std::any_of(all.begin(), all.end(),
                     [](const auto& entry) { return entry.second.shown && onTheirWay(entry.second.names); });
}

bool soundsDecoding(const std::vector<std::string>& names) {
  const auto& audio = engine::AudioEngine::instance();
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return audio.isEffectArriving(name); });
}

bool waitsFor(const std::vector<std::string>& names) {
  return onTheirWay(names) || soundsDecoding(names);
}

bool anyWaitsForSounds() {
  const auto& all = waiters();
  return std::any_of(all.begin(), all.end(),
                     [](const auto& entry) { return soundsDecoding(entry.second.names); });
}

// Whether the host was last told that the game waits.
bool& waitingTold() {
  static bool told = false;
  return told;
}

void tellWaiting() {
  const bool now = anyShown();
  if (now == waitingTold()) return;
  waitingTold() = now;
  if (hooks().waiting) hooks().waiting(now);
}

void runThoseReady();

// No host tells when a decode is done: the waiters look again every frame.
void lookAgainNextFrame() {
  engine::Director::getInstance().getScheduler().performInMainThread(runThoseReady);
}

// Runs the waiters with nothing left on its way.
void runThoseReady() {
  std::vector<std::function<void()>> ready;
  for (auto it = waiters().begin(); it != waiters().end();) {
    if (waitsFor(it->second.names)) {
      ++it;
      continue;
    }
    ready.push_back(std::move(it->second.then));
    it = waiters().erase(it);
  }
  tellWaiting();
  for (auto& then : ready) then();
  if (anyWaitsForSounds()) lookAgainNextFrame();
}

}  // namespace

void setArrivalHooks(ArrivalHooks installed) {
  hooks() = installed;
  waitingTold() = false;
}

bool onTheirWay(const std::vector<std::string>& names) {
  if (!hooks().stillArriving || !hooks().stillArriving()) return false;
  const auto& files = engine::FileUtils::instance();
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return files.fullPathForFilename(name).empty(); });
}

void whenArrived(const std::string& key, std::vector<std::string> names, std::function<void()> then,
                 bool shown) {
  if (!waitsFor(names)) {
    waiters().erase(key);
    tellWaiting();
    then();
    return;
  }
  const bool decoding = soundsDecoding(names);
  waiters()[key] = Waiter{std::move(names), std::move(then), shown};
  tellWaiting();
  if (decoding) lookAgainNextFrame();
}

void filesArrived() {
  // Run on the main loop at the start of the next frame, never inside the host's own call.
  lookAgainNextFrame();
}

}  // namespace game
