/*
 * Runs one complete play of the game inside the calling process, from launch to clean-up. The
 * constructor sets up a data folder, the host and the backend, launches the game and only then
 * makes the player that will touch it. After that the caller drives everything through frame(),
 * directly or by way of playUntil(). The host and log sink set here are cleared by the destructor,
 * so the lives of two plays must not overlap.
 */
#include "bench/play/headless_play.h"

#include <unistd.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "engine/storage/key_value_store.h"
#include "game/app/game_application.h"
#include "game/app/java_callbacks.h"
#include "game/framework/game_hosting.h"
#include "game/framework/game_state.h"
#include "game/menus/level_screen.h"
#include "game/menus/main_screen.h"
#include "game/menus/splash_scene.h"
#include "game/repair/repair_view.h"
#include "game/wash/wash_view.h"

namespace bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Videos are watched at once, so every car unlocks without waiting.
class InstantRewardBridge : public game::RecordingBridge {
 public:
  void showRewardedVideo() override {
    game::gameEngine().director().getScheduler().performInMainThread(game::onRewardedVideoGranted);
  }
};

engine::sdl::BackendOptions backendOptions(const PlayOptions& options) {
  engine::sdl::BackendOptions b;
  b.headless = true;
  b.sdlSoftwareRenderer = options.sdlRenderer;
  b.audio = options.audio;
  b.frameSize = options.window;
  // The comparison is strict: 1024 x 768 gives the landscape design, while 768 x 1024 and any
  // square window give the portrait one.
  b.designSize =
      options.window.width > options.window.height ? engine::Size{1024, 768} : engine::Size{768, 1024};
  return b;
}

}  // namespace

std::string screenName(const engine::Scene* scene) {
  if (auto* transition = dynamic_cast<const engine::TransitionScene*>(scene))
    return screenName(transition->getOutScene()) + "->" + screenName(transition->getInScene());
  // The first child of a known type decides the name. A null scene gets an empty list and so ends
  // as "other".
  for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{}) {
    if (dynamic_cast<game::SplashScene*>(child)) return "splash";
    if (dynamic_cast<game::Main_screen*>(child)) return "main";
    if (dynamic_cast<game::LevelScreen*>(child)) return "cars";
    if (dynamic_cast<game::WashView*>(child)) return "wash";
    if (dynamic_cast<game::RepairView*>(child)) return "repair";
  }
  return "other";
}

HeadlessPlay::HeadlessPlay(const PlayOptions& options) : options_(options), input_(engine_.input()) {
  static int plays = 0;
  // The process id keeps concurrent processes apart, and the counter keeps successive plays in one
  // process apart: the suffixes run 0, 1, 2.
  dataDir_ = std::filesystem::temp_directory_path() /
             ("pobblewick-play-" + std::to_string(::getpid()) + "-" + std::to_string(plays++));
  std::filesystem::create_directories(dataDir_);
  game::hostGame(&hosting_);
  engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
  backend_ = std::make_unique<engine::sdl::SdlBackend>(backendOptions(options));
  engine_.plugIn(backend_.get());
  // Without a device the frame still visits the scene and builds its queue; nothing is drawn.
  if (!options.draw) engine_.textures().setDevice(nullptr);
  engine_.textures().setBackgroundDecoding(options.workerThreads);
  engine_.writeStoreInBackground(options.workerThreads);
  if (engine::sdl::SdlAudioEngine* audio = backend_->audio())
    audio->setBackgroundDecoding(options.workerThreads);
  engine::FileUtils& files = engine_.files();
  files.setSearchPaths({POBBLEWICK_ASSET_DIR});
  files.setWritablePath(dataDir_.string() + "/");
  hosting_.useBridge(std::make_unique<InstantRewardBridge>());
  // A request by the game to exit must not end the process that is running the play.
  hosting_.exitProcess = [](int) {};
  game::giveGlobalsTheirStartValues();
  // Every play in a process repeats the first one exactly, particles included.
  engine::ParticleSystem::seedRandom(engine_, 1);
  // Needed only for the launch: app is destroyed when the constructor returns, and later frames go
  // through the engine's director.
  game::GameApplication app;
  app.initGLContextAttrs();
  app.applicationDidFinishLaunching();
  player_ = std::make_unique<host::autoplay::Autoplayer>(engine_.director(), input_, options.cars);
}

HeadlessPlay::~HeadlessPlay() {
  // Reset by hand because members are otherwise destroyed after this body, when the host is
  // already cleared.
  player_.reset();
  backend_.reset();
  game::hostGame(nullptr);
  engine::setLogSink(nullptr);
  std::error_code ignored;
  // With an error code, a failed removal is not thrown out of the destructor, which would end the
  // program.
  std::filesystem::remove_all(dataDir_, ignored);
}

void HeadlessPlay::frame() {
  player_->beforeFrame();
  // Clearing the off-screen surface is drawing too: a play without drawing skips it.
  if (options_.draw) backend_->beginFrame();
  engine_.director().mainLoop(kFrame);
}

std::string HeadlessPlay::showing() {
  return screenName(engine_.director().getRunningScene());
}

bool HeadlessPlay::playUntil(const std::function<bool()>& condition) {
  while (playing()) {
    // Tested before each frame, so a condition that already holds costs none. If one frame both
    // meets it and ends the play, the loop stops first and the result is false.
    if (condition()) return true;
    frame();
  }
  return false;
}

}  // namespace bench
