// Shows what a particle file looks like without a window: steps the effect for
// a few moments and saves them side by side as one PNG, optionally over a
// background and carried by a tool picture at the emitter point the game uses.
//
//   particle_preview --plist Shower.plist --out shower.png --times 0.3,1,2
//       [--assets DIR] [--background Wash_bg.png] [--pos X,Y] [--total N]
//       [--holder Wash_Tool_Use_1.png --anchor AX,AY --at X,Y --emitter EX,EY --z Z]
//       [--decor "Picture.png:X:Y:DEGREES;..."] [--type free|relative|grouped]
//       [--move DX,DY] [--shrink K] [--seed N]
// Several files separated by ';' play together at the same place.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/view.h"
#include "engine/render/software_render_device.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/sdl/sdl_image_codec.h"

namespace {

using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1024, kHeight = 768;
// The opaque slate-blue ground each moment is drawn over.
constexpr engine::Color4B kGround{77, 84, 102, 255};

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, separator)) out.push_back(item);
  return out;
}

std::vector<float> numbers(const std::string& text) {
  std::vector<float> out;
  for (const std::string& item : split(text, ',')) out.push_back(std::strtof(item.c_str(), nullptr));
  return out;
}

// Pictures that set the scene: "name:x:y:degrees" each, centred.
void addDecor(engine::Scene* scene, const std::string& list) {
  for (const std::string& entry : split(list, ';')) {
    const std::vector<std::string> f = split(entry, ':');
    if (f.size() < 3) continue;
    engine::Sprite* sprite = engine::Sprite::create(scene->engine(), f[0]);
    sprite->setPosition(std::strtof(f[1].c_str(), nullptr), std::strtof(f[2].c_str(), nullptr));
    if (f.size() > 3) sprite->setRotation(std::strtof(f[3].c_str(), nullptr));
    scene->addChild(sprite, -1);
  }
}

Vec2 point(const std::map<std::string, std::string>& args, const std::string& key, Vec2 fallback) {
  auto it = args.find(key);
  if (it == args.end()) return fallback;
  const std::vector<float> v = numbers(it->second);
  return v.size() == 2 ? Vec2{v[0], v[1]} : fallback;
}

engine::PositionType positionType(const std::string& name) {
  if (name == "relative") return engine::PositionType::Relative;
  if (name == "grouped") return engine::PositionType::Grouped;
  return engine::PositionType::Free;
}

// Averages k x k blocks.
engine::Image shrink(const engine::Image& in, int k) {
  engine::Image out;
  out.width = in.width / k;
  out.height = in.height / k;
  out.rgba.resize(size_t(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int j = 0; j < k; ++j)
          for (int i = 0; i < k; ++i) sum += in.pixel(x * k + i, y * k + j)[c];
        out.pixel(x, y)[c] = uint8_t(sum / (k * k));
      }
  return out;
}

void paste(engine::Image& sheet, const engine::Image& tile, int left) {
  for (int y = 0; y < tile.height; ++y)
    for (int x = 0; x < tile.width; ++x)
      for (int c = 0; c < 4; ++c) sheet.pixel(left + x, y)[c] = tile.pixel(x, y)[c];
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i + 1 < argc; i += 2) args[std::string(argv[i]).substr(2)] = argv[i + 1];
  if (!args.count("plist") || !args.count("out")) {
    std::fprintf(stderr,
                 "usage: particle_preview --plist NAME --out FILE.png [--times T1,T2,...] [options]\n");
    return 2;
  }
  engine::Engine engine;
  engine.files().setSearchPaths({args.count("assets") ? args["assets"] : POBBLEWICK_ASSET_DIR});
  engine::sdl::SdlImageCodec codec;
  engine::SoftwareRenderDevice device(kWidth, kHeight);
  engine::Director& director = engine.director();
  engine::RefPtr<engine::View> view = engine::View::create("preview", {float(kWidth), float(kHeight)});
  view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ExactFit);
  director.setView(view.get());
  director.getTextureCache().setDecoder(&codec);
  director.getTextureCache().setDevice(&device);
  engine::ParticleSystem::seedRandom(
      engine, args.count("seed") ? std::strtoull(args["seed"].c_str(), nullptr, 10) : 7);

  engine::Scene* scene = engine::Scene::create(engine);
  if (args.count("background")) {
    engine::Sprite* background = engine::Sprite::create(engine, args["background"]);
    background->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(background, -10);
  }
  if (args.count("decor")) addDecor(scene, args["decor"]);
  // The emitters hang from a holder: the tool picture, or a bare node at --pos.
  engine::Node* holder = nullptr;
  if (args.count("holder")) {
    engine::Sprite* picture = engine::Sprite::create(engine, args["holder"]);
    picture->setAnchorPoint(point(args, "anchor", {0.5f, 0.5f}));
    picture->setPosition(point(args, "at", {512, 384}));
    holder = picture;
  } else {
    holder = engine::Node::create(engine);
    holder->setPosition(point(args, "pos", {512, 384}));
  }
  scene->addChild(holder, 1);
  std::vector<engine::ParticleSystem*> systems;
  for (const std::string& file : split(args["plist"], ';')) {
    engine::ParticleSystem* system = engine::ParticleSystem::create(engine, file);
    system->setPositionType(positionType(args.count("type") ? args["type"] : "free"));
    if (args.count("total")) system->setTotalParticles(std::atoi(args["total"].c_str()));
    system->setPosition(point(args, "emitter", {0, 0}));
    holder->addChild(system, args.count("z") ? std::atoi(args["z"].c_str()) : 0);
    systems.push_back(system);
  }
  engine::Node* mover = holder;
  director.runWithScene(scene);

  const Vec2 velocity = point(args, "move", {0, 0});
  const int k = args.count("shrink") ? std::max(1, std::atoi(args["shrink"].c_str())) : 2;
  const std::vector<float> times = numbers(args.count("times") ? args["times"] : "0.5,1,2");
  engine::Image sheet;
  sheet.width = int(times.size()) * (kWidth / k + 4);
  sheet.height = kHeight / k;
  sheet.rgba.assign(size_t(sheet.width) * sheet.height * 4, 255);
  float now = 0;
  for (size_t i = 0; i < times.size(); ++i) {
    while (now + kFrame / 2 < times[i]) {
      mover->setPosition(mover->getPosition() + velocity * kFrame);
      director.mainLoop(kFrame, false);  // only the moments shown are drawn
      now += kFrame;
    }
    device.beginFrame(kGround);
    director.drawScene();
    const std::optional<engine::Image> frame = device.readPixels();
    int count = 0;
    for (const engine::ParticleSystem* system : systems) count += system->getParticleCount();
    std::printf("t=%.2fs particles=%d draw calls=%d\n", now, count, device.drawCallsThisFrame());
    if (frame) paste(sheet, shrink(*frame, k), int(i) * (kWidth / k + 4));
  }
  const bool written = codec.writePNG(sheet, args["out"]);
  director.purge();
  return written ? 0 : 1;
}
