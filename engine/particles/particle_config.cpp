/*
 * Reads a particle emitter's property list into a ParticleConfig. The dictionary is indexed once,
 * then each setting is looked up by key, clamped to its range and replaced by a fallback if absent
 * or unreadable. Such faults are only noted in problems; broken XML, a missing dictionary or the
 * lack of the particle count or lifespan key ends the parse before valid is set. The emitter mode
 * has to be known before its own settings are read, and the sizes before the particle count is
 * checked against the coverage limit.
 */
#include "engine/particles/particle_config.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <unordered_map>

#include <pugixml.hpp>

namespace engine {
namespace {

using Names = std::initializer_list<const char*>;

// The dictionary of a property list, and the bookkeeping of what was wrong in it.
class PlistReader {
 public:
  PlistReader(pugi::xml_node dict, std::vector<std::string>& problems) : problems_(problems) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
      // The value is the next element after the key.
      pugi::xml_node value = key.next_sibling();
      while (value && value.type() != pugi::node_element) value = value.next_sibling();
      // A key followed directly by another key has no value and counts as missing. When a key
      // appears twice, the first one stays.
      if (value && std::strcmp(value.name(), "key") != 0) values_.try_emplace(key.text().get(), value);
    }
  }

  bool has(Names names) const { return find(names).has_value(); }

  // A number within [lo, hi]; a missing key is noted when it is one a complete
  // file has.
  float number(Names names, float fallback, float lo, float hi, bool expected = true) {
    const std::optional<pugi::xml_node> node = find(names);
    if (!node) {
      // Noted under the first spelling, whichever others were tried.
      if (expected) missing_.push_back(*names.begin());
      return fallback;
    }
    const std::optional<double> value = parse(*node);
    if (!value) {
      problems_.push_back(std::string(*names.begin()) + " is not a finite number");
      return fallback;
    }
    // The value is finite here, since parse refuses the rest. A colour channel of 1.5, for
    // instance, becomes 1 and is noted.
    const double clamped = std::fmin(std::fmax(*value, double(lo)), double(hi));
    if (clamped != *value)
      problems_.push_back(std::string(*names.begin()) + " clamped to " + std::to_string(clamped));
    return float(clamped);
  }

  // A value within [lo, hi] and its variance within +-largestVariance.
  Varied varied(Names names, Names varianceNames, float lo, float hi,
                float largestVariance = ParticleConfig::kMaxValue) {
    // Value and variance fall back to 0 separately, so one can be missing without losing the
    // other.
    const float base = number(names, 0.0f, lo, hi);
    return {base, number(varianceNames, 0.0f, -largestVariance, largestVariance)};
  }

  std::string text(const char* name) const {
    const std::optional<pugi::xml_node> node = find({name});
    return node ? std::string(node->text().get()) : std::string();
  }

  const std::vector<std::string>& missing() const { return missing_; }

 private:
  std::optional<pugi::xml_node> find(Names names) const {
    // Spellings are tried in the order given, and the first one present wins.
    for (const char* name : names) {
      auto it = values_.find(name);
      if (it != values_.end()) return it->second;
    }
    return std::nullopt;
  }

  static std::optional<double> parse(pugi::xml_node node) {
    const char* kind = node.name();
    // Property list booleans carry their value in the element's name and have no text.
    if (std::strcmp(kind, "true") == 0) return 1.0;
    if (std::strcmp(kind, "false") == 0) return 0.0;
    const char* text = node.text().get();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    const double value = std::strtod(text, &end);
    // strtod also accepts "inf" and "nan", which the finite check turns away.
    if (end == text || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Trailing white space is fine, but "12px" is refused rather than read as 12.
    if (*end != '\0') return std::nullopt;
    return value;
  }

  std::unordered_map<std::string, pugi::xml_node> values_;
  // Collected apart from problems, so that all missing keys make a single line at the end.
  std::vector<std::string> missing_;
  // Refers to the result's own list, so the reader must not outlive that result.
  std::vector<std::string>& problems_;
};

// Expects a value already clamped to 0..65535, which keeps the cast defined. 770 (0x0302) passes;
// 770.5 fails the round trip and 777 (0x0309) is out of range.
bool isBlendFactor(float value) {
  const auto v = uint32_t(value);
  if (float(v) != value) return false;
  return v == 0 || v == 1 || (v >= 0x0300 && v <= 0x0308) || (v >= 0x8001 && v <= 0x8004);
}

BlendFunc readBlend(PlistReader& reader, std::vector<std::string>& problems) {
  const float source = reader.number({"blendFuncSource"}, float(blend::kSrcAlpha), 0.0f, 65535.0f);
  const float destination =
      reader.number({"blendFuncDestination"}, float(blend::kOneMinusSrcAlpha), 0.0f, 65535.0f);
  // One unknown factor replaces both, so that a file's factor is not paired with a default it was
  // not meant for.
  if (!isBlendFactor(source) || !isBlendFactor(destination)) {
    problems.push_back("unknown blend factors, using alpha blending");
    return blend::kAlpha;
  }
  return {uint32_t(source), uint32_t(destination)};
}

VariedColor readColor(PlistReader& reader, const std::string& prefix) {
  VariedColor color;
  Varied* channels[] = {&color.r, &color.g, &color.b, &color.a};
  const char* names[] = {"Red", "Green", "Blue", "Alpha"};
  for (int i = 0; i < 4; ++i) {
    // Builds keys such as startColorRed and startColorVarianceRed. The strings must stay alive
    // through the read, which is given only their character pointers.
    const std::string base = prefix + "Color" + names[i];
    const std::string variance = prefix + "ColorVariance" + names[i];
    *channels[i] = reader.varied({base.c_str()}, {variance.c_str()}, 0.0f, 1.0f);
  }
  return color;
}

// Reads only the keys of the chosen mode, so the other mode's keys are neither applied nor
// reported missing. c.mode must be set first.
void readMode(PlistReader& reader, ParticleConfig& c) {
  constexpr float kMax = ParticleConfig::kMaxValue;
  if (c.mode == EmitterMode::Gravity) {
    c.gravity = {reader.number({"gravityx"}, 0, -kMax, kMax), reader.number({"gravityy"}, 0, -kMax, kMax)};
    c.speed = reader.varied({"speed"}, {"speedVariance"}, -kMax, kMax);
    c.radialAccel = reader.varied({"radialAcceleration"}, {"radialAccelVariance"}, -kMax, kMax);
    c.tangentialAccel = reader.varied({"tangentialAcceleration"}, {"tangentialAccelVariance"}, -kMax, kMax);
  } else {
    // The radius runs from maxRadius at the start to minRadius at the end.
    c.startRadius = reader.varied({"maxRadius"}, {"maxRadiusVariance"}, -kMax, kMax);
    // Read without varied, because the variance of minRadius is optional and its absence is not
    // noted.
    c.endRadius = {reader.number({"minRadius"}, 0, -kMax, kMax),
                   reader.number({"minRadiusVariance"}, 0, -kMax, kMax, false)};
    c.rotatePerSecond = reader.varied({"rotatePerSecond"}, {"rotatePerSecondVariance"}, -kMax, kMax);
  }
}

// The largest side a particle of the file can have.
float largestSize(const ParticleConfig& c) {
  // A variance may be negative in the file, so its size is what counts: 20 with -5 can reach 25.
  const float start = c.startSize.base + std::fabs(c.startSize.variance);
  const float finish = c.finishSize.base == ParticleConfig::kSizeSameAsStart
                           ? start
                           : c.finishSize.base + std::fabs(c.finishSize.variance);
  return std::fmax(start, finish);
}

// Fewer particles when as many as asked for, at their largest, would cover
// more than a system may.
void keepDrawable(ParticleConfig& c, std::vector<std::string>& problems) {
  const double side = largestSize(c);
  // Each particle is counted as a full square. At side 100 one covers 10000, so a limit of 1000000
  // would allow 100 of them.
  const double most = std::floor(double(ParticleConfig::kMostCoverage) / (side * side));
  // A side of 0 leaves here, before the quotient could be converted to int.
  if (side <= 0 || double(c.maxParticles) <= most) return;
  // Never raises the count: most is below maxParticles here, and the floor of 1 keeps one particle
  // even if it alone is over the limit.
  c.maxParticles = std::max(1, int(most));
  problems.push_back("particles of up to " + std::to_string(int(side)) + " points: maxParticles lowered to " +
                     std::to_string(c.maxParticles));
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

ParticleConfigResult parseParticleConfig(std::string_view xml) {
  ParticleConfigResult result;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    result.problems.push_back(std::string("not valid XML (") + parsed.description() + ")");
    return result;
  }
  pugi::xml_node dict = doc.child("plist").child("dict");
  // A bare dictionary without the plist element around it is accepted too.
  if (!dict) dict = doc.child("dict");
  if (!dict) {
    result.problems.push_back("no property list dictionary");
    return result;
  }

  PlistReader reader(dict, result.problems);
  // Only the presence of the keys is tested; an unreadable value still falls back to 0 below.
  if (!reader.has({"maxParticles"}) || !reader.has({"particleLifespan", "particleLifeSpan"})) {
    result.problems.push_back("no maxParticles or particleLifespan");
    return result;
  }

  ParticleConfig& c = result.config;
  constexpr float kMax = ParticleConfig::kMaxValue;
  constexpr float kSize = ParticleConfig::kMaxSize;
  // The fraction is cut off, so 99.9 gives 99.
  c.maxParticles = int(reader.number({"maxParticles"}, 0, 0, float(ParticleConfig::kMaxParticles)));
  c.duration = reader.number({"duration"}, ParticleConfig::kForever, -kMax, kMax);
  // Any negative duration means endless, so later code has one value to compare with.
  if (c.duration < 0) c.duration = ParticleConfig::kForever;
  const float mode = reader.number({"emitterType"}, 0, 0, 1);
  // Clamping has already brought 2 down to 1, which selects Radius; a fraction such as 0.5 gives
  // Gravity.
  c.mode = mode == 1.0f ? EmitterMode::Radius : EmitterMode::Gravity;

  c.angle = reader.varied({"angle"}, {"angleVariance"}, -kMax, kMax);
  c.life =
      reader.varied({"particleLifespan", "particleLifeSpan"},
                    {"particleLifespanVariance", "particleLifeSpanVariance"}, 0, ParticleConfig::kMaxLife);
  c.sourceVariance = {reader.number({"sourcePositionVariancex"}, 0, -kMax, kMax),
                      reader.number({"sourcePositionVariancey"}, 0, -kMax, kMax)};
  c.startSize = reader.varied({"startParticleSize"}, {"startParticleSizeVariance"}, 0, kSize, kSize);
  // The lower limit of -1 leaves room for a negative marker; the next line turns any other
  // negative size into 0.
  c.finishSize = reader.varied({"finishParticleSize"}, {"finishParticleSizeVariance"}, -1, kSize, kSize);
  if (c.finishSize.base < 0 && c.finishSize.base != ParticleConfig::kSizeSameAsStart) c.finishSize.base = 0;
  c.startSpin = reader.varied({"rotationStart"}, {"rotationStartVariance"}, -kMax, kMax);
  c.finishSpin = reader.varied({"rotationEnd"}, {"rotationEndVariance"}, -kMax, kMax);
  c.startColor = readColor(reader, "start");
  c.finishColor = readColor(reader, "finish");
  readMode(reader, c);
  c.blend = readBlend(reader, result.problems);
  c.textureFileName = reader.text("textureFileName");
  c.textureImageData = reader.text("textureImageData");
  // An optional key: when absent, the fallback of 1 means not flipped.
  c.yCoordFlipped = reader.number({"yCoordFlipped"}, 1, -1, 1, false) < 0;

  keepDrawable(c, result.problems);
  // Comes after the last read, when the list of missing keys is complete.
  if (!reader.missing().empty()) result.problems.push_back("missing " + joined(reader.missing()));
  // Noted problems do not make the result invalid; the fallbacks and clamped values stand in for
  // them.
  result.valid = true;
  return result;
}

}  // namespace engine
