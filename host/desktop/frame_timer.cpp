/*
 * Splits a frame into update, draw and present times and hands the result to FrameStats. The loop
 * calls frameBegins, lets the engine update and draw, then calls presentBegins and frameEnds; the
 * director's hook marks the start of drawing in between. Texture work and smoothed copies are
 * running totals, so they are noted at the start and subtracted at the end.
 */
#include "host/desktop/frame_timer.h"

#include <cxxabi.h>
#include <time.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/render/software_render_device.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "game/framework/screen_layer.h"

namespace host::desktop {
namespace {

double millisecondsBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// "game::LevelScreen" -> "LevelScreen".
std::string className(const engine::Node& node) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it must be released with free. If it
  // fails, the raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(node).name();
  const size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

// 0 where the system cannot tell.
double threadCpuMs() {
  timespec t{};
  // This clock covers the calling thread only, so frameBegins and frameEnds must run on the same
  // thread for their difference to mean anything.
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0.0;
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

}  // namespace

FrameTimer::FrameTimer(engine::Engine& engine, FrameStats& stats) : engine_(engine), stats_(stats) {
  engine_.director().setBeforeDrawHook([this] { drawBegins_ = Clock::now(); });
}

FrameTimer::~FrameTimer() {
  // The hook holds this, so leaving it in place would let the director write into a destroyed
  // timer.
  engine_.director().setBeforeDrawHook(nullptr);
}

void FrameTimer::frameBegins() {
  begin_ = Clock::now();
  cpuBeginsMs_ = threadCpuMs();
  workBegins_ = engine_.textures().callerWork();
  copiesBegins_ = copiesSmoothed(engine_.textures());
}

void FrameTimer::presentBegins() {
  presentBegins_ = Clock::now();
}

void FrameTimer::frameEnds(bool ran, bool presented) {
  // A pass without engine steps is left out entirely and does not count as an unchanged frame
  // either.
  if (!ran) return;
  const Clock::time_point end = Clock::now();
  const engine::TextureCache::CallerWork& work = engine_.textures().callerWork();
  // Filled by position, so the values must follow the order of FrameTime's members. The totals
  // become per-frame figures here: 40 textures made at the start and 43 now give 3.
  const FrameTime frame{
      millisecondsBetween(begin_, drawBegins_), millisecondsBetween(drawBegins_, presentBegins_),
      runningScreenName(engine_.director()),    engine_.director().getGameTime(),
      millisecondsBetween(presentBegins_, end), threadCpuMs() - cpuBeginsMs_,
      work.textureMs - workBegins_.textureMs,   work.texturesMade - workBegins_.texturesMade,
      work.decodes - workBegins_.decodes,       copiesSmoothed(engine_.textures()) - copiesBegins_};
  // Nothing changed, or the animation is stopped (in the background).
  if (presented)
    stats_.record(frame);
  else
    stats_.recordUnchanged(frame);
}

// The cast gives null for another kind of device and for no device at all; both count as 0.
long copiesSmoothed(const engine::TextureCache& textures) {
  const auto* device = dynamic_cast<const engine::SoftwareRenderDevice*>(textures.device());
  return device ? device->copiesMadeOnDraw() : 0;
}

std::string runningScreenName(const engine::Director& director) {
  // Tested first, so time spent in a transition is not charged to either screen.
  if (director.isInTransition()) return "transition";
  engine::Scene* scene = director.getRunningScene();
  if (!scene) return "none";
  const auto& children = scene->getChildren();
  // The first ScreenLayer among the children names the screen, even if other layers come before
  // it. Failing that, the first child does, and a scene without children gives its own class.
  for (engine::Node* child : children)
    if (dynamic_cast<game::ScreenLayer*>(child)) return className(*child);
  // Screens that take no touches are plain layers.
  return children.empty() ? className(*scene) : className(*children.front());
}

}  // namespace host::desktop
