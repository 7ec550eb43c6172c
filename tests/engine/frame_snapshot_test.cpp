// A frame's queue against the snapshot of the last drawn one: any difference
// in what the device would be asked to do is a different frame, and the
// areas it changed hold every quad that moved, came, went or changed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/frame_snapshot.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Corners run top left, bottom left, bottom right, top right, with v = 0 at the top; quadAt below
// keeps the same order.
const Vertex kQuad[4] = {{{0, 10}, 0, 0, {}}, {{0, 0}, 0, 1, {}}, {{10, 0}, 1, 1, {}}, {{10, 10}, 1, 0, {}}};

TEST(FrameSnapshot, OnlyTheSameQueueOnTheSameDeviceAndSizeMatches) {
  const RefPtr<Texture> held = Texture::create("a", 8, 8, nullptr, nullptr);
  Texture& picture = *held;
  // Builds a fresh queue that ends in the same quad, so whatever the change did beforehand is the
  // sole difference from base.
  auto queueOf = [&](const std::function<void(RenderQueue&)>& change) {
    RenderQueue queue;
    change(queue);
    queue.addQuad(&picture, blend::kAlpha, kQuad);
    return queue;
  };
  const RenderQueue base = queueOf([](RenderQueue&) {});
  // Serves as an identity and nothing more: no RenderDevice lives at this address, so the test
  // holds only while the snapshot compares the pointer without following it.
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
  // The queue still names the same texture, so the mismatch must come from the texture's content
  // having moved on since take().
  picture.pixelsChanged();
  EXPECT_FALSE(snapshot.matches(base, device, {100, 100})) << "the picture's pixels changed";
  // Taken again so that base would match once more; without this the last check would pass because
  // of the changed pixels and prove nothing about forget().
  snapshot.take(base, device, {100, 100});
  snapshot.forget();
  EXPECT_FALSE(snapshot.matches(base, device, {100, 100})) << "forgotten";
}

Vertex quadAt(Rect r, int corner) {
  const Vec2 corners[4] = {
      {r.minX(), r.maxY()}, {r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}};
  return {corners[corner], 0, 0, {}};
}

void add(RenderQueue& queue, const Texture& texture, Rect r) {
  const Vertex quad[4] = {quadAt(r, 0), quadAt(r, 1), quadAt(r, 2), quadAt(r, 3)};
  queue.addQuad(&texture, blend::kAlpha, quad);
}

// One area must hold the whole box, edges included. A box covered by two areas together counts as
// not covered, which makes this stricter than a test of the union.
bool covered(const std::vector<Rect>& areas, Rect box) {
  for (const Rect& a : areas)
    if (a.minX() <= box.minX() && a.minY() <= box.minY() && a.maxX() >= box.maxX() && a.maxY() >= box.maxY())
      return true;
  return false;
}

bool touched(const std::vector<Rect>& areas, Vec2 point) {
  for (const Rect& a : areas)
    if (a.containsPoint(point)) return true;
  return false;
}

TEST(FrameSnapshot, ChangedAreasHoldWhatChangedAndNothingElse) {
  const RefPtr<Texture> a = Texture::create("a", 8, 8, nullptr, nullptr);
  const RefPtr<Texture> b = Texture::create("b", 8, 8, nullptr, nullptr);
  const RefPtr<Texture> c = Texture::create("c", 8, 8, nullptr, nullptr);
  const RefPtr<Texture> d = Texture::create("d", 8, 8, nullptr, nullptr);
  const Rect boxA{0, 0, 10, 10}, boxB{50, 50, 10, 10}, firstC{80, 0, 5, 5}, secondC{90, 0, 5, 5};
  // A, then B, then two quads of C in one command; a change made before each part.
  struct Change {
    // Empty defaults let a case name just the part it alters; queueOf skips hooks that are not
    // set.
    std::function<void(RenderQueue&)> beforeA = {}, beforeB = {}, beforeC = {};
    std::optional<Rect> newB = std::nullopt;
    bool secondCGone = false;
  };
  auto queueOf = [&](const Change& change) {
    RenderQueue queue;
    if (change.beforeA) change.beforeA(queue);
    add(queue, *a, boxA);
    // Ends a clip set by beforeA, so that it applies to A alone and B and C stay as they were in
    // the snapshot.
    queue.setClip(std::nullopt);
    if (change.beforeB) change.beforeB(queue);
    add(queue, *b, change.newB.value_or(boxB));
    if (change.beforeC) change.beforeC(queue);
    add(queue, *c, firstC);
    if (!change.secondCGone) add(queue, *c, secondC);
    return queue;
  };
  const auto* device = reinterpret_cast<const RenderDevice*>(a.get());
  FrameSnapshot snapshot;
  // A false result means no comparison was possible, which differs from a present but empty list,
  // meaning that nothing changed.
  EXPECT_FALSE(snapshot.changedAreas(queueOf({}), device, {100, 100})) << "nothing taken yet";
  // The loop below does not take another snapshot, so its cases are compared with this one
  // baseline and do not build on each other.
  snapshot.take(queueOf({}), device, {100, 100});
  EXPECT_FALSE(snapshot.changedAreas(queueOf({}), device, {100, 120})) << "another design size";

  // centreC lies in the second quad of C, x 90 to 95, and not in the first, x 80 to 85.
  const Vec2 centreA{5, 5}, centreB{55, 55}, centreC{92, 2};
  struct Case {
    const char* what;
    Change change;
    std::vector<Rect> changed;
    std::vector<Vec2> unchanged;
  };
  // A moved quad must report both its old and its new place, since the old one has to be repainted
  // too. Losing one quad of C reports both quads, as they share a command.
  const Case cases[] = {
      {"nothing", {}, {}, {centreA, centreB, centreC}},
      {"B moved", {.newB = Rect{60, 50, 10, 10}}, {boxB, {60, 50, 10, 10}}, {centreA, centreC}},
      {"a quad of C went", {.secondCGone = true}, {firstC, secondC}, {centreA, centreB}},
      {"a new picture between A and B",
       {.beforeB =
            [&](RenderQueue& q) {
              // The new command pushes B and C one place back in the queue, yet they must still
              // count as unchanged, so comparing commands purely by index would fail here.
              add(q, *d, {20, 20, 5, 5});
            }},
       {{20, 20, 5, 5}},
       {centreA, centreB, centreC}},
      {"A clipped",
       {.beforeA =
            [](RenderQueue& q) {
              q.setClip(Rect{0, 0, 5, 5});
            }},
       {{0, 0, 5, 5}},
       {centreB, centreC}},
  };
  // This c hides the texture c, but queueOf captured the texture earlier and still draws with it.
  for (const Case& c : cases) {
    const auto areas = snapshot.changedAreas(queueOf(c.change), device, {100, 100});
    ASSERT_TRUE(areas) << c.what;
    EXPECT_LE(areas->size(), FrameSnapshot::kMostAreas) << c.what;
    for (const Rect& box : c.changed) EXPECT_TRUE(covered(*areas, box)) << c.what;
    for (Vec2 point : c.unchanged) EXPECT_FALSE(touched(*areas, point)) << c.what;
    if (c.changed.empty()) {
      EXPECT_TRUE(areas->empty()) << c.what;
    }
  }

  // Comes after the loop because the snapshot predates it: from here on B differs in every
  // comparison with that snapshot.
  b->pixelsChanged();
  const auto repainted = snapshot.changedAreas(queueOf({}), device, {100, 100});
  ASSERT_TRUE(repainted);
  EXPECT_TRUE(covered(*repainted, boxB)) << "B's pixels changed";
  EXPECT_FALSE(touched(*repainted, centreA));
  EXPECT_FALSE(touched(*repainted, centreC));
}

TEST(FrameSnapshot, ManyScatteredChangesStayWithinAFewAreas) {
  const RefPtr<Texture> spark = Texture::create("spark", 8, 8, nullptr, nullptr);
  auto sparks = [&](float shift) {
    RenderQueue queue;
    // Sparks stand 80 points apart in x and 37 in y, from (0, 0) to (880, 407), so neighbours do
    // not touch. A shift of 3 leaves the old and new place of a 4-point spark overlapping by 1.
    for (int i = 0; i < 12; ++i) add(queue, *spark, {float(i * 80) + shift, float((i * 37) % 700), 4, 4});
    return queue;
  };
  const auto* device = reinterpret_cast<const RenderDevice*>(spark.get());
  FrameSnapshot snapshot;
  snapshot.take(sparks(0), device, {1024, 768});
  const auto areas = snapshot.changedAreas(sparks(3), device, {1024, 768});
  ASSERT_TRUE(areas);
  // Twelve separate changes must fit the limit, and the loop below demands that merging or
  // enlarging areas to get there loses neither an old nor a new place.
  EXPECT_LE(areas->size(), FrameSnapshot::kMostAreas);
  for (int i = 0; i < 12; ++i) {
    EXPECT_TRUE(covered(*areas, {float(i * 80), float((i * 37) % 700), 4, 4})) << "old spark " << i;
    EXPECT_TRUE(covered(*areas, {float(i * 80) + 3, float((i * 37) % 700), 4, 4})) << "new spark " << i;
  }
}

}  // namespace
}  // namespace engine
