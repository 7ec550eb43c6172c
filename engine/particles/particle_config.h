// What a particle description file says: the emitter's numbers, read from a
// Particle Designer property list and brought into safe bounds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_queue.h"

namespace engine {

// A value and how far a sampled value may stray from it: base + variance * uniform(-1, 1).
struct Varied {
  float base = 0.0f;
  float variance = 0.0f;
};

struct VariedColor {
  Varied r, g, b, a;
};

enum class EmitterMode { Gravity = 0, Radius = 1 };

struct ParticleConfig {
  // The file's limits on what one system may hold, and on what it may ask
  // for, so that every system stays cheap enough to draw in a frame (the
  // game's own files stay well inside them).
  static constexpr int kMaxParticles = 2000;
  static constexpr float kMaxValue = 1.0e6f;
  // Sizes, and how far a size may vary, in points.
  static constexpr float kMaxSize = 512.0f;
  // Particles times the square of the largest size a particle can have: a
  // system asking for more gets fewer particles.
  static constexpr float kMostCoverage = 2.0e6f;
  static constexpr float kMaxLife = 600.0f;
  // finishParticleSize meaning "the same as the start size".
  static constexpr float kSizeSameAsStart = -1.0f;
  static constexpr float kForever = -1.0f;

  int maxParticles = 0;
  float duration = kForever;
  EmitterMode mode = EmitterMode::Gravity;

  Varied angle;  // degrees, counter-clockwise from +x
  Varied life;   // seconds
  Vec2 sourceVariance;
  Varied startSize, finishSize;  // points
  Varied startSpin, finishSpin;  // degrees, clockwise like node rotation
  VariedColor startColor, finishColor;

  // Gravity mode.
  Vec2 gravity;
  Varied speed;
  Varied radialAccel, tangentialAccel;

  // Radius mode.
  Varied startRadius, endRadius;
  Varied rotatePerSecond;

  BlendFunc blend = blend::kAlpha;
  std::string textureFileName;
  std::string textureImageData;  // base64, as in the file
  bool yCoordFlipped = false;
};

struct ParticleConfigResult {
  ParticleConfig config;
  // False when the file cannot describe a system at all (not a property list).
  bool valid = false;
  // What was wrong and has been worked around or refused, for the one log line.
  std::vector<std::string> problems;
};

// Reads a property list's text. Never throws; out-of-range values are clamped,
// missing or non-finite values take their defaults, and each is noted.
ParticleConfigResult parseParticleConfig(std::string_view xml);

}  // namespace engine
