// A particle emitter node built from a Particle Designer description file.
//
// Units follow the file: angles in degrees counter-clockwise from +x with y up,
// sizes in points, colours as 0..1 floats, spins clockwise like node rotation.
// Particles start at the node's origin (plus the file's source variance); the
// file's own source position is ignored, the node's position places the emitter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/particles/particle_config.h"
#include "engine/particles/particle_random.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

// Where living particles stay when the emitter or its parent moves.
enum class PositionType {
  Free,      // in world space, where they were emitted (the default)
  Relative,  // in the emitter's parent: they follow the parent, not the emitter
  Grouped,   // in the emitter: they move rigidly with it
};

struct ColorF {
  float r = 0, g = 0, b = 0, a = 0;
};

struct Particle {
  Vec2 position;  // offset from the emitter, in its own space
  Vec2 origin;    // the emitter at emission: world point (free) or parent point (relative)
  ColorF color, deltaColor;
  float size = 0, deltaSize = 0;
  float spin = 0, deltaSpin = 0;
  float timeToLive = 0;
  // Gravity mode.
  Vec2 velocity;
  float radialAccel = 0, tangentialAccel = 0;
  // Radius mode.
  float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

class ParticleSystem : public Node {
 public:
  // Largest description file read from disk.
  static constexpr size_t kMaxFileBytes = 16u << 20;

  // Never null: a missing or unusable file gives an empty system that draws
  // nothing and costs nothing, with one log line.
  static ParticleSystem* create(Engine& engine, const std::string& plistFile);
  // Reads, parses and decodes the file's picture now, so that a later create
  // of the same file parses and decodes nothing. The file's picture (kept in
  // the texture cache), or null if the file is unusable.
  static Texture* preload(Engine& engine, const std::string& plistFile);
  // Reads and parses the file now (kept, as preload does) and names the
  // picture file it draws, so that the picture can be decoded ahead like any
  // other; "" when the picture is embedded in the file or the file is unusable.
  static std::string pictureFileOf(Engine& engine, const std::string& plistFile);
  // A system from numbers already read; a null texture draws white squares.
  static ParticleSystem* createWithConfig(Engine& engine, const ParticleConfig& config, Texture* texture);

  // Systems the engine creates after this call take their random numbers from
  // a sequence that starts at seed, so runs repeat exactly.
  static void seedRandom(Engine& engine, uint64_t seed);
  void setRandomSeed(uint64_t seed) { random_.seed(seed); }

  ParticleSystem(Engine& engine, const ParticleConfig& config, Texture* texture);

  void setPositionType(PositionType type) { positionType_ = type; }
  PositionType getPositionType() const { return positionType_; }

  // The pool's size, bounded by ParticleConfig::kMaxParticles. The emission rate
  // stays as loaded; particles beyond a smaller pool go at once.
  void setTotalParticles(int count);
  int getTotalParticles() const { return totalParticles_; }
  int getParticleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Particles a second: maxParticles / life span as loaded (0 for no life span).
  float getEmissionRate() const { return emissionRate_; }

  float getDuration() const { return config_.duration; }
  const ParticleConfig& config() const { return config_; }
  Texture* getTexture() const { return texture_.get(); }
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }

  // Removes the system from its parent once it has finished.
  void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

  // Emitting. After stopSystem (or the end of the duration) living particles
  // finish their lives; the system has finished when the last one is gone.
  bool isActive() const { return active_; }
  bool isFinished() const { return !active_ && particles_.empty(); }
  void stopSystem() { active_ = false; }
  // Starts over: no particles, emission from the beginning.
  void resetSystem();

  // A particle's centre in world coordinates, as it is drawn now.
  Vec2 particleWorldPosition(const Particle& particle) const;

  void onEnter() override;
  void update(float dt) override;
  void draw(RenderQueue& queue, const Mat3& nodeToWorld) override;

 private:
  void emit(int count);
  Particle makeParticle();
  void advance(Particle& p, float dt) const;
  float sample(const Varied& v) { return v.base + v.variance * random_.symmetric(); }
  Vec2 emissionOrigin() const;
  Vec2 worldCentre(const Particle& p, const Mat3& nodeToWorld, const Mat3& parentToWorld) const;
  void finish();

  ParticleConfig config_;
  RefPtr<Texture> texture_;
  BlendFunc blend_;
  PositionType positionType_ = PositionType::Free;
  int totalParticles_;
  float emissionRate_;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool active_ = true;
  bool autoRemoveOnFinish_ = false;
  ParticleRandom random_;
  std::vector<Particle> particles_;
};

}  // namespace engine
