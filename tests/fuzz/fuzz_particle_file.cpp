// Feeds arbitrary bytes to the particle file reader, and whatever it accepts to
// the picture unpacker and a few frames of the emitter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_texture.h"
#include "engine/render/render_queue.h"
#include "engine/scene/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    return true;
  }();
  (void)quiet;
  // The fuzzer's process is the host: one engine for every input, emptied after each.
  static engine::Engine& host = *new engine::Engine();

  engine::ParticleConfigResult parsed =
      engine::parseParticleConfig(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.valid) {
    engine::Texture* texture =
        engine::loadParticleTexture(host, parsed.config, "fuzz.plist", parsed.problems);
    engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(host, parsed.config, texture);
    system->setRandomSeed(size);
    for (int frame = 0; frame < 4; ++frame) system->update(1.0f / 60.0f);
    engine::RenderQueue queue;
    system->draw(queue, engine::Mat3::identity());
    host.releasePool().drain();
    host.textures().removeAll();
  }
  return 0;
}
