// What one frame asks of the drawing device, read from its queue and scene:
// quads, draw commands, live particles, and the pixels its quads cover.
#pragma once

#include "engine/base/math.h"
#include "engine/render/render_queue.h"
#include "engine/scene/node.h"

namespace bench {

// A 1024 x 768 screen: the unit the covered pixels are counted in.
constexpr double kScreenPixels = 1024.0 * 768.0;

struct FrameLoad {
  int quads = 0;
  int culledQuads = 0;  // left out of the queue: wholly off the target or outside their clip
  int drawCommands = 0;
  int particles = 0;        // live particles of visible systems
  int particleSystems = 0;  // visible systems with live particles
  int particleQuads = 0;    // quads of the queue drawn with those systems' pictures
  double coveredPixels = 0.0;

  double coveredScreens() const { return coveredPixels / kScreenPixels; }
  // How the busiest frames are picked: quads plus the live particles drawn
  // (particles on the queue count twice: they cost more than other quads;
  // those left out of it, off screen or clipped away, cost nothing).
  int busyness() const { return quads + particleQuads; }
};

// The sum over the queue's quads of each one's area inside the target and
// inside its command's clip, in target pixels. Overlapping quads count once
// each: every one of them is filled.
double coveredPixels(const engine::RenderQueue& queue, engine::Size designSize, engine::Size targetSize);

// The frame's figures; root is what was visited (a transition counts both scenes).
FrameLoad frameLoad(const engine::RenderQueue& queue, const engine::Node* root, engine::Size designSize,
                    engine::Size targetSize);

}  // namespace bench
