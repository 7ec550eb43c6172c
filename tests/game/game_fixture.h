// The real game, headless: a fresh engine (with its store, audio recorder and
// services), the game's globals and services bridge for every test, the
// game's own assets, a writable folder of its own, and exact frame steps.
// Touches go through the real input path in design coordinates.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/touch_input.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/view.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/sdl/sdl_image_codec.h"
#include "engine/storage/key_value_store.h"
#include "game/framework/game_hosting.h"
#include "game/framework/game_state.h"
#include "game/framework/services_bridge.h"
#include "tests/engine/test_backend.h"

namespace game::testing {

constexpr float kFrame = 1.0f / 60.0f;

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("pobblewick-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(dataDir_);
    // Real pictures, so content sizes and hit boxes are the game's own.
    parts_.pictures = &imageDecoder_;
    parts_.lines = collectLogLines();
    startEngine();
    giveGlobalsTheirStartValues();
    useWindow(1024, 768);
  }

  void TearDown() override {
    // Its store's last write lands before the folder goes.
    engine_.reset();
    hostGame(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }

  // Ends the test's engine and starts a new one on the same folders, as a new
  // process on the same device would find them (the store as its file has it).
  void freshEngine() {
    engine_.reset();
    startEngine();
  }

  // The test's engine, as its host holds it: the game runs in it.
  engine::Engine& engine() const { return *engine_; }

  // The store as a new process would read it back from its file.
  void reloadStore() { engine_->forgetStore(); }
  // A window of this many pixels; the design size follows its shape.
  void useWindow(float width, float height) {
    engine::RefPtr<engine::View> view = engine::View::create("Pobblewick", {width, height});
    if (width > height)
      view->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    else
      view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    engine_->director().setView(view.get());
  }

  void step(int frames = 1) const {
    for (int i = 0; i < frames; ++i) engine_->director().mainLoop(kFrame);
  }
  void stepSeconds(float seconds) const { step(int(seconds * 60.0f + 0.5f)); }

  // Touches in design coordinates, delivered as the window would deliver them.
  engine::Vec2 toView(engine::Vec2 design) const { return engine_->director().designToView(design); }
  void touchBegin(engine::Vec2 p, int id = 0) const { engine_->input().began(id, toView(p)); }
  void touchMove(engine::Vec2 p, int id = 0) const { engine_->input().moved(id, toView(p)); }
  void touchEnd(engine::Vec2 p, int id = 0) const { engine_->input().ended(id, toView(p)); }
  void touchCancel(engine::Vec2 p, int id = 0) const { engine_->input().cancelled(id, toView(p)); }
  void tap(engine::Vec2 p, int id = 0) const {
    touchBegin(p, id);
    touchEnd(p, id);
  }
  void backKey() const { engine_->input().keyReleased(engine::KeyCode::Back); }

  engine::RecordingAudioEngine& audio() const {
    return static_cast<engine::RecordingAudioEngine&>(engine_->audio());
  }
  static RecordingBridge& recordedBridge() { return static_cast<RecordingBridge&>(bridge()); }
  // Hands the game another bridge; null: a fresh recording one.
  void useBridge(std::unique_ptr<ServicesBridge> b) { hosting_->useBridge(std::move(b)); }
  engine::KeyValueStore& store() const { return engine_->store(); }

  // Where the engine's log lines go in a test: into logLines.
  engine::LogSink collectLogLines() {
    return [this](engine::LogPriority, const std::string&, const std::string& line) {
      logLines.push_back(line);
    };
  }

  int timesLogged(const std::string& line) const {
    return int(std::count(logLines.begin(), logLines.end(), line));
  }
  bool logged(const std::string& line) const { return timesLogged(line) > 0; }

  std::vector<std::string> logLines;
  // Statuses the game asked the process to end with.
  std::vector<int> exitStatuses;

 private:
  void startEngine() {
    engine_ = std::make_unique<engine::Engine>();
    // The case's host parts: its engine, a recording bridge (kept by a new
    // process of the same case, as its requests are the case's), and endings
    // recorded, since nothing a test does may end the test program.
    if (!hosting_) {
      hosting_ = std::make_unique<GameHosting>(*engine_);
      hosting_->exitProcess = [this](int status) { exitStatuses.push_back(status); };
    }
    hosting_->engine = engine_.get();
    hostGame(hosting_.get());
    engine_->files().setWritablePath(dataDir_.string());
    engine_->files().setSearchPaths({POBBLEWICK_ASSET_DIR});
    engine_->plugIn(&parts_);
  }

  std::filesystem::path dataDir_;
  static inline engine::sdl::SdlImageCodec imageDecoder_;
  engine::testing::TestBackend parts_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<GameHosting> hosting_;
  static inline int counter_ = 0;
};

}  // namespace game::testing
