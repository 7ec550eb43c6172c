// A clean engine per particle test: a scene to put systems in, a private folder
// for the particle files a test writes, captured log lines, a fixed random seed.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/file_utils.h"
#include "engine/sdl/sdl_image_codec.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/test_backend.h"

namespace engine::testing {

class ParticleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ParticleSystem::seedRandom(*engine, 1);
    dir_ = std::filesystem::temp_directory_path() /
           ("particle_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    engine->files().setSearchPaths({dir_.string()});
    codec_.writePNG(dotImage(), (dir_ / "dot.png").string());
    parts_.pictures = &codec_;
    parts_.lines = [this](LogPriority, const std::string&, const std::string& line) { logs.push_back(line); };
    engine->plugIn(&parts_);
    useView({1024, 768}, {1024, 768});
    scene = runScene();
  }

  void TearDown() override { std::filesystem::remove_all(dir_); }

  void writeFile(const std::string& name, const std::string& contents) {
    std::ofstream(dir_ / name, std::ios::binary) << contents;
  }

  // The 8 x 6 picture "dot.png" every test folder holds.
  static Image dotImage() {
    Image image;
    image.width = 8;
    image.height = 6;
    image.rgba.assign(8 * 6 * 4, 200);
    return image;
  }

  // A system from numbers, in the scene at (x, y).
  ParticleSystem* addSystem(const ParticleConfig& config, Vec2 at = {500, 400}, Node* parent = nullptr) {
    ParticleSystem* system = ParticleSystem::createWithConfig(*engine, config, nullptr);
    system->setPosition(at);
    (parent ? parent : scene)->addChild(system);
    return system;
  }

  // Seconds of 1/60 s frames.
  void run(float seconds) { step(int(seconds * 60.0f + 0.5f)); }

  Scene* scene = nullptr;
  std::vector<std::string> logs;

 private:
  std::filesystem::path dir_;
  sdl::SdlImageCodec codec_;
  TestBackend parts_;
};

// A still emitter: particles that stay where they are born, in white.
inline ParticleConfig stillConfig(int maxParticles = 60, float life = 1.0f) {
  ParticleConfig c;
  c.maxParticles = maxParticles;
  c.life = {life, 0};
  c.startSize = {10, 0};
  c.finishSize = {ParticleConfig::kSizeSameAsStart, 0};
  c.startColor = {{1, 0}, {1, 0}, {1, 0}, {1, 0}};
  c.finishColor = c.startColor;
  return c;
}

// A property list of the given keys; values are written as <real> unless they
// start with '<' (then they are taken as the value element itself).
inline std::string plistText(const std::map<std::string, std::string>& keys) {
  std::string body;
  for (const auto& [key, value] : keys)
    body += "<key>" + key + "</key>" + (value.starts_with("<") ? value : "<real>" + value + "</real>") + "\n";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" + body +
         "</dict></plist>\n";
}

// Every key a complete gravity-mode file has, with quiet values.
inline std::map<std::string, std::string> completeKeys() {
  std::map<std::string, std::string> k;
  for (const char* key : {"duration",
                          "emitterType",
                          "angle",
                          "angleVariance",
                          "speed",
                          "speedVariance",
                          "particleLifespanVariance",
                          "sourcePositionVariancex",
                          "sourcePositionVariancey",
                          "startParticleSizeVariance",
                          "finishParticleSizeVariance",
                          "rotationStart",
                          "rotationStartVariance",
                          "rotationEnd",
                          "rotationEndVariance",
                          "gravityx",
                          "gravityy",
                          "radialAcceleration",
                          "radialAccelVariance",
                          "tangentialAcceleration",
                          "tangentialAccelVariance"})
    k[key] = "0";
  for (const char* part : {"start", "finish"})
    for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) {
      k[std::string(part) + "Color" + channel] = "1";
      k[std::string(part) + "ColorVariance" + channel] = "0";
    }
  k["duration"] = "-1";
  k["maxParticles"] = "20";
  k["particleLifespan"] = "1";
  k["startParticleSize"] = "10";
  k["finishParticleSize"] = "-1";
  k["blendFuncSource"] = "770";
  k["blendFuncDestination"] = "771";
  k["textureFileName"] = "<string>dot.png</string>";
  return k;
}

// The centre of each quad the last frame drew.
inline std::vector<Vec2> drawnCentres(Director& director) {
  const RenderQueue& queue = director.getRenderQueue();
  std::vector<Vec2> centres;
  const auto& v = queue.vertices();
  for (size_t i = 0; i + 3 < v.size(); i += 4)
    centres.push_back((v[i].position + v[i + 1].position + v[i + 2].position + v[i + 3].position) / 4.0f);
  return centres;
}

}  // namespace engine::testing
