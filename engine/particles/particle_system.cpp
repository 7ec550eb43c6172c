/*
 * Turns a description file into a scene node, then emits, moves and draws its particles frame by
 * frame. Creation reads the text, takes the parsed numbers from the engine's shared file cache,
 * loads a texture and hands both to the constructor. Each update emits what is due, then ages and
 * moves the pool, and unschedules itself once emission has stopped and the pool is empty. Drawing
 * converts each particle to a world-space quad. The meaning of a particle's origin depends on the
 * position type, so emissionOrigin and worldCentre must agree case by case.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/particles/particle_texture.h"
#include "engine/particles/shared_particle_data.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/engine.h"

namespace engine {
namespace {

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Scale is the byte a full channel maps to: 0.5 with scale 200 gives 100. Clamping first keeps the
// result within 0..scale, so the cast cannot wrap.
uint8_t toByte(float v, uint8_t scale) {
  return uint8_t(std::lround(clamp01(v) * float(scale)));
}

// The linear part of a transform applied to a direction.
Vec2 linear(const Mat3& t, Vec2 v) {
  return {t.m[0][0] * v.x + t.m[0][1] * v.y, t.m[1][0] * v.x + t.m[1][1] * v.y};
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "; ") + part;
  return out;
}

// The file's numbers, or null when it cannot be read or used.
const ParticleConfigResult* readAndParse(Engine& engine, const std::string& plistFile) {
  const std::string path = engine.files().fullPathForFilename(plistFile);
  std::string contents;
  if (path.empty() || !engine.files().readAsset(path, contents, ParticleSystem::kMaxFileBytes))
    return nullptr;
  // The result lives in the shared cache, which may empty itself when another new text is parsed,
  // so callers must use the returned pointer before that.
  const ParticleConfigResult& parsed = engine.particles().files.parsed(contents);
  return parsed.valid ? &parsed : nullptr;
}

// A default config holds zero particles, so the constructor leaves the system inactive and it
// counts as finished from the start.
ParticleSystem* emptySystem(Engine& engine) {
  return ParticleSystem::createWithConfig(engine, ParticleConfig{}, nullptr);
}

}  // namespace

void ParticleSystem::seedRandom(Engine& engine, uint64_t seed) {
  // Each constructor draws one number from this sequence as its own seed, so the order of creation
  // decides which system gets which particles.
  engine.particles().seeds.seed(seed);
}

ParticleSystem* ParticleSystem::create(Engine& engine, const std::string& plistFile) {
  const std::string path = engine.files().fullPathForFilename(plistFile);
  std::string contents;
  if (path.empty() || !engine.files().readAsset(path, contents, kMaxFileBytes)) {
    log("Particle file \"%s\" cannot be read: empty system", plistFile.c_str());
    return emptySystem(engine);
  }
  const ParticleConfigResult& parsed = engine.particles().files.parsed(contents);
  if (!parsed.valid) {
    log("Particle file \"%s\": %s: empty system", plistFile.c_str(), joined(parsed.problems).c_str());
    return emptySystem(engine);
  }
  // A copy, because the parsed result is shared by every system made from this text and the
  // texture step appends its own problems.
  std::vector<std::string> problems = parsed.problems;
  Texture* texture = loadParticleTexture(engine, parsed.config, plistFile, problems);
  if (!problems.empty()) log("Particle file \"%s\": %s", plistFile.c_str(), joined(problems).c_str());
  return createWithConfig(engine, parsed.config, texture);
}

Texture* ParticleSystem::preload(Engine& engine, const std::string& plistFile) {
  const ParticleConfigResult* parsed = readAndParse(engine, plistFile);
  if (!parsed) return nullptr;
  std::vector<std::string> problems;
  return loadParticleTexture(engine, parsed->config, plistFile, problems);
}

std::string ParticleSystem::pictureFileOf(Engine& engine, const std::string& plistFile) {
  const ParticleConfigResult* parsed = readAndParse(engine, plistFile);
  return parsed ? particlePictureFile(engine, parsed->config, plistFile) : "";
}

ParticleSystem* ParticleSystem::createWithConfig(Engine& engine, const ParticleConfig& config,
                                                 Texture* texture) {
  return createNode<ParticleSystem>(engine, config, texture);
}

// The rate fills the pool in one average lifetime: 100 particles living 2 seconds give 50 a
// second. It is computed from totalParticles_, which must therefore stay declared before
// emissionRate_.
ParticleSystem::ParticleSystem(Engine& engine, const ParticleConfig& config, Texture* texture)
    : Node(engine),
      config_(config),
      texture_(texture),
      blend_(config.blend),
      totalParticles_(std::clamp(config.maxParticles, 0, ParticleConfig::kMaxParticles)),
      emissionRate_(config.life.base > 0 ? float(totalParticles_) / config.life.base : 0.0f),
      random_(engine.particles().seeds.next()) {
  setAnchorPoint({0.5f, 0.5f});
  // update divides by the rate while active, so a zero rate must never be active.
  active_ = totalParticles_ > 0 && emissionRate_ > 0;
  particles_.reserve(size_t(totalParticles_));
}

void ParticleSystem::setTotalParticles(int count) {
  totalParticles_ = std::clamp(count, 0, ParticleConfig::kMaxParticles);
  // Cuts from the vector's tail, which is not ordered by age because update fills gaps with the
  // last particle.
  if (particles_.size() > size_t(totalParticles_)) particles_.resize(size_t(totalParticles_));
  particles_.reserve(size_t(totalParticles_));
}

// The random generator is not reseeded, so a restart continues its sequence. Scheduling again is
// needed because finish unscheduled the node.
void ParticleSystem::resetSystem() {
  particles_.clear();
  elapsed_ = 0;
  emitCounter_ = 0;
  active_ = totalParticles_ > 0 && emissionRate_ > 0;
  if (!isFinished()) scheduleUpdate();
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  if (!isFinished()) scheduleUpdate();
}

void ParticleSystem::update(float dt) {
  // Written as a negation so that NaN is turned away too, along with zero and negative steps.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  if (active_) {
    const float interval = 1.0f / emissionRate_;
    if (getParticleCount() < totalParticles_) emitCounter_ += dt;
    int due = 0;
    // With a rate of 50 the interval is 0.02; a step of 0.05 from an empty counter yields two
    // particles and carries 0.01 into the next update.
    while (getParticleCount() + due < totalParticles_ && emitCounter_ > interval) {
      ++due;
      emitCounter_ -= interval;
    }
    // A full pool keeps at most one interval in hand, so a freed slot does not burst.
    if (getParticleCount() + due >= totalParticles_) emitCounter_ = std::min(emitCounter_, interval);
    // New particles go through the loop below in this same update, so they are aged by the full
    // step before they are first drawn.
    emit(due);
    elapsed_ += dt;
    // Tested after emitting, so the step that crosses the duration still emits its share.
    if (config_.duration != ParticleConfig::kForever && elapsed_ > config_.duration) stopSystem();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive > 0) {
      advance(p, dt);
      ++i;
    } else {
      // The last particle takes the dead one's slot and i stays put, so the moved particle is aged
      // in this pass as well.
      p = particles_.back();
      particles_.pop_back();
    }
  }
  if (isFinished()) finish();
}

void ParticleSystem::finish() {
  unscheduleUpdate();
  // Kept last, since leaving the parent may release the node; no member may be touched afterwards.
  if (autoRemoveOnFinish_) removeFromParent();
}

Vec2 ParticleSystem::emissionOrigin() const {
  switch (positionType_) {
    case PositionType::Free:
      return getNodeToWorldTransform().apply({0, 0});
    case PositionType::Relative:
      return getPosition();
    case PositionType::Grouped:
      break;
  }
  return {};
}

void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  // Taken once, so all particles of one update share the emitter's current place.
  const Vec2 origin = emissionOrigin();
  for (int i = 0; i < count; ++i) {
    particles_.push_back(makeParticle());
    particles_.back().origin = origin;
  }
}

// The order of the sample calls decides which random number feeds which property; reordering them
// changes what a given seed produces.
Particle ParticleSystem::makeParticle() {
  const ParticleConfig& c = config_;
  Particle p;
  const float life = std::max(0.0f, sample(c.life));
  p.timeToLive = life;
  // Turns start-to-end differences into rates: size 10 to 30 over 2 seconds grows by 10 a second.
  // A zero life gets zero rates and the particle is removed in the same update.
  const float perSecond = life > 0 ? 1.0f / life : 0.0f;
  p.position = {c.sourceVariance.x * random_.symmetric(), c.sourceVariance.y * random_.symmetric()};

  const ColorF start{clamp01(sample(c.startColor.r)), clamp01(sample(c.startColor.g)),
                     clamp01(sample(c.startColor.b)), clamp01(sample(c.startColor.a))};
  const ColorF end{clamp01(sample(c.finishColor.r)), clamp01(sample(c.finishColor.g)),
                   clamp01(sample(c.finishColor.b)), clamp01(sample(c.finishColor.a))};
  p.color = start;
  p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                  (end.a - start.a) * perSecond};

  // With the same-as-start marker the end size is this particle's own sampled size, so deltaSize
  // is 0 and no random number is spent on the finish size.
  p.size = std::max(0.0f, sample(c.startSize));
  const float endSize =
      c.finishSize.base == ParticleConfig::kSizeSameAsStart ? p.size : std::max(0.0f, sample(c.finishSize));
  p.deltaSize = (endSize - p.size) * perSecond;

  p.spin = sample(c.startSpin);
  p.deltaSpin = (sample(c.finishSpin) - p.spin) * perSecond;

  const float angle = sample(c.angle);
  if (c.mode == EmitterMode::Gravity) {
    const float speed = sample(c.speed);
    const float a = degreesToRadians(angle);
    p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
    p.radialAccel = sample(c.radialAccel);
    p.tangentialAccel = sample(c.tangentialAccel);
  } else {
    // Radius mode replaces the position drawn from sourceVariance with a point on the circle.
    p.angle = angle;
    p.radius = sample(c.startRadius);
    p.deltaRadius = (sample(c.endRadius) - p.radius) * perSecond;
    p.degreesPerSecond = sample(c.rotatePerSecond);
    const float a = degreesToRadians(p.angle);
    p.position = {std::cos(a) * p.radius, std::sin(a) * p.radius};
  }
  return p;
}

void ParticleSystem::advance(Particle& p, float dt) const {
  if (config_.mode == EmitterMode::Gravity) {
    Vec2 radial;
    const float distance = p.position.length();
    // At the exact centre there is no outward direction; radial stays zero, which also drops the
    // tangential pull and avoids dividing by zero.
    if (distance > 0) radial = p.position / distance;
    const Vec2 tangential{-radial.y, radial.x};
    const Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
    // Velocity is updated before position, so the new velocity already moves the particle in this
    // step.
    p.velocity += accel * dt;
    p.position += p.velocity * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    const float a = degreesToRadians(p.angle);
    p.position = {std::cos(a) * p.radius, std::sin(a) * p.radius};
  }
  // Channels may drift slightly outside 0..1 here; draw clamps them.
  p.color.r += p.deltaColor.r * dt;
  p.color.g += p.deltaColor.g * dt;
  p.color.b += p.deltaColor.b * dt;
  p.color.a += p.deltaColor.a * dt;
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.spin += p.deltaSpin * dt;
}

// Places the particle as if emitted from the node's present spot, then shifts it back by how far
// the emitter has moved. In Free mode, with origin x 100, the emitter now at 130 and an unscaled
// offset of 5, that is 135 - 30 = 105. The offset itself still follows the node's current rotation
// and scale.
Vec2 ParticleSystem::worldCentre(const Particle& p, const Mat3& nodeToWorld,
                                 const Mat3& parentToWorld) const {
  const Vec2 centre = nodeToWorld.apply(p.position);
  switch (positionType_) {
    case PositionType::Free:
      return centre + (p.origin - nodeToWorld.apply({0, 0}));
    case PositionType::Relative:
      return centre + linear(parentToWorld, p.origin - getPosition());
    case PositionType::Grouped:
      break;
  }
  return centre;
}

Vec2 ParticleSystem::particleWorldPosition(const Particle& particle) const {
  const Mat3 parentToWorld = getParent() ? getParent()->getNodeToWorldTransform() : Mat3::identity();
  return worldCentre(particle, parentToWorld * getNodeToParentTransform(), parentToWorld);
}

void ParticleSystem::draw(RenderQueue& queue, const Mat3& nodeToWorld) {
  if (particles_.empty()) return;
  const Texture* texture = texture_ ? texture_.get() : engine().textures().white();
  // Only Relative placement reads the parent's transform, so other types skip computing it.
  const Mat3 parentToWorld = positionType_ == PositionType::Relative && getParent()
                                 ? getParent()->getNodeToWorldTransform()
                                 : Mat3::identity();
  const float v0 = config_.yCoordFlipped ? 1.0f : 0.0f;
  const float v1 = 1.0f - v0;
  const Color3B tint = getColor();
  const uint8_t opacity = getOpacity();
  for (const Particle& p : particles_) {
    const Vec2 centre = worldCentre(p, nodeToWorld, parentToWorld);
    const float half = p.size * 0.5f;
    const float a = degreesToRadians(p.spin);
    // Half the size is folded into the sine and cosine, so corners are given as plus or minus 1.
    // At spin 90 the upward direction (0, 1) becomes (half, 0), a clockwise turn.
    const float c = std::cos(a) * half;
    const float s = std::sin(a) * half;
    // Corners turned clockwise by the spin, then through the node's scale and rotation.
    auto corner = [&](float x, float y) {
      return centre + linear(nodeToWorld, {x * c + y * s, -x * s + y * c});
    };
    // Particle alpha and node opacity multiply: 0.5 with opacity 128 ends as byte 64. The node's
    // colour enters as the scale of each channel.
    const float alpha = clamp01(p.color.a) * float(opacity) / 255.0f;
    const Color4B color{toByte(p.color.r, tint.r), toByte(p.color.g, tint.g), toByte(p.color.b, tint.b),
                        toByte(alpha, 255)};
    const Vertex quad[4] = {
        {corner(-1, 1), 0, v0, color},
        {corner(-1, -1), 0, v1, color},
        {corner(1, -1), 1, v1, color},
        {corner(1, 1), 1, v0, color},
    };
    queue.addQuad(texture, blend_, quad);
  }
}

}  // namespace engine
