// The parts a test hands its engine, each one optional and borrowed, plugged
// in as one backend the way a host plugs in its own.
#pragma once

#include "engine/platform/backend.h"

namespace engine::testing {

struct TestBackend : Backend {
  ~TestBackend() override { leaveEngine(); }

  View* view() override { return shownView; }
  RenderDevice* device() override { return drawing; }
  ImageDecoder* decoder() override { return pictures; }
  ImageEncoder* encoder() override { return saving; }
  FontRasterizer* fonts() override { return text; }
  AudioEngine* audio() override { return sound; }
  PlatformServices* services() override { return platform; }
  LogSink logSink() override { return lines; }

  View* shownView = nullptr;
  RenderDevice* drawing = nullptr;
  ImageDecoder* pictures = nullptr;
  ImageEncoder* saving = nullptr;
  FontRasterizer* text = nullptr;
  AudioEngine* sound = nullptr;
  PlatformServices* platform = nullptr;
  LogSink lines;
};

}  // namespace engine::testing
