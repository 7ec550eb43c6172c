// A frame's queue against the snapshot of the last drawn one: any difference
// in what the device would be asked to do is a different frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/frame_snapshot.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

const Vertex kQuad[4] = {{{0, 10}, 0, 0, {}}, {{0, 0}, 0, 1, {}}, {{10, 0}, 1, 1, {}}, {{10, 10}, 1, 0, {}}};

TEST(FrameSnapshot, OnlyTheSameQueueOnTheSameDeviceAndSizeMatches) {
  const RefPtr<Texture> held = Texture::create("a", 8, 8, nullptr, nullptr);
  Texture& picture = *held;
  auto queueOf = [&](const std::function<void(RenderQueue&)>& change) {
    RenderQueue queue;
    change(queue);
    queue.addQuad(&picture, blend::kAlpha, kQuad);
    return queue;
  };
  const RenderQueue base = queueOf([](RenderQueue&) {});
  const auto* device = reinterpret_cast<const RenderDevice*>(&picture);
  FrameSnapshot snapshot;
  EXPECT_FALSE(snapshot.matches(base, device, {100, 100})) << "nothing taken yet";
  snapshot.take(base, device, {100, 100});
  EXPECT_TRUE(snapshot.matches(queueOf([](RenderQueue&) {}), device, {100, 100}));
  EXPECT_FALSE(snapshot.matches(base, nullptr, {100, 100})) << "another device";
  EXPECT_FALSE(snapshot.matches(base, device, {100, 120})) << "another design size";
  EXPECT_FALSE(snapshot.matches(queueOf([](RenderQueue& q) {
                                  q.setClip(Rect{0, 0, 5, 5});
                                }),
                                device, {100, 100}))
      << "clipped";
  EXPECT_FALSE(snapshot.matches(queueOf([&](RenderQueue& q) { q.addQuad(&picture, blend::kAlpha, kQuad); }),
                                device, {100, 100}))
      << "one more quad";
  picture.pixelsChanged();
  EXPECT_FALSE(snapshot.matches(base, device, {100, 100})) << "the picture's pixels changed";
  snapshot.take(base, device, {100, 100});
  snapshot.forget();
  EXPECT_FALSE(snapshot.matches(base, device, {100, 100})) << "forgotten";
}

}  // namespace
}  // namespace engine
