/*
 * Chooses which services the gate wraps, the inner backend's or the empty-handed recorded_, and
 * leaves the engine on destruction.
 */
#include "host/standin/gated_backend.h"

namespace host::standin {

GatedBackend::GatedBackend(engine::Backend& inner, StandInServices& services)
    : inner_(inner), gated_(inner.services() ? *inner.services() : recorded_, services) {}

GatedBackend::~GatedBackend() {
  leaveEngine();
}

}  // namespace host::standin
