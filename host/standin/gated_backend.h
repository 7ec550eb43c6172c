// A backend that lends the engine every part of another one, with the
// services behind the grown-up gate: the host plugs this in, so the engine
// sees the gate through its one backend.
#pragma once

#include "engine/platform/backend.h"
#include "engine/platform/platform_services.h"
#include "host/standin/gated_platform_services.h"

namespace host::standin {

class StandInServices;

class GatedBackend : public engine::Backend {
 public:
  // Both borrowed and kept alive longer than this; the inner backend's
  // services open the addresses (recorded ones when it has none).
  GatedBackend(engine::Backend& inner, StandInServices& services);
  ~GatedBackend() override;
  GatedBackend(const GatedBackend&) = delete;
  GatedBackend& operator=(const GatedBackend&) = delete;

  engine::View* view() override { return inner_.view(); }
  engine::RenderDevice* device() override { return inner_.device(); }
  engine::ImageDecoder* decoder() override { return inner_.decoder(); }
  engine::ImageEncoder* encoder() override { return inner_.encoder(); }
  engine::FontRasterizer* fonts() override { return inner_.fonts(); }
  engine::AudioEngine* audio() override { return inner_.audio(); }
  engine::PlatformServices* services() override { return &gated_; }
  engine::LogSink logSink() override { return inner_.logSink(); }
  void serve(engine::Engine* engine) override { inner_.serve(engine); }
  void storeFlushed() override { inner_.storeFlushed(); }

 private:
  engine::Backend& inner_;
  engine::PlatformServices recorded_;
  GatedPlatformServices gated_;
};

}  // namespace host::standin
