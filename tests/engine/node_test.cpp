/*
 * Checks how nodes place, transform, order and draw themselves, and how they are bound to the
 * engine that made them. Geometry is read from bounding boxes and from conversions between node
 * and world space, with y pointing up. Drawing is checked without a device: visit() fills a
 * RenderQueue, whose vertices and commands are then inspected. Tests that need a stage or frames
 * call runScene() and step(), and those that check log lines plug in a TestBackend that collects
 * them.
 */
#include <gtest/gtest.h>

#include "engine/actions/node_actions.h"
#include "engine/base/log.h"
#include "engine/render/render_queue.h"
#include "engine/scene/layer.h"
#include "engine_fixture.h"
#include "test_backend.h"

namespace engine::testing {
namespace {

using NodeTest = EngineTest;

// With the default centre anchor the box starts at (200 - 50, 300 - 25) = (150, 275). With the
// anchor at the top left it hangs below the position: (200, 300 - 50) = (200, 250).
TEST_F(NodeTest, SpritesPlaceTheirAnchorPointAtTheirPosition) {
  Sprite* sprite = spriteOfSize(100, 50);
  sprite->setPosition(200, 300);
  EXPECT_EQ(sprite->getBoundingBox(), Rect(150, 275, 100, 50));
  sprite->setAnchorPoint({0, 1});
  EXPECT_EQ(sprite->getBoundingBox(), Rect(200, 250, 100, 50));
}

// The box is the upright rectangle around the transformed picture: 100 * 2 by 50 * 0.5 gives 200
// by 25, and a quarter turn swaps the two. It stays centred on x = 0 because the sprite turns
// about its anchor.
TEST_F(NodeTest, BoundingBoxFollowsScaleAndRotation) {
  Sprite* sprite = spriteOfSize(100, 50);
  sprite->setPosition(0, 0);
  sprite->setScale(2.0f, 0.5f);
  const Rect scaled = sprite->getBoundingBox();
  EXPECT_FLOAT_EQ(scaled.size.width, 200);
  EXPECT_FLOAT_EQ(scaled.size.height, 25);
  sprite->setRotation(90);
  const Rect turned = sprite->getBoundingBox();
  EXPECT_NEAR(turned.size.width, 25, 1e-3);
  EXPECT_NEAR(turned.size.height, 200, 1e-3);
  EXPECT_NEAR(turned.midX(), 0, 1e-3);
}

TEST_F(NodeTest, RotationIsClockwiseOnScreen) {
  Node* parent = Node::create(*engine);
  parent->setRotation(90);
  Node* child = Node::create(*engine);
  child->setPosition(10, 0);
  parent->addChild(child);
  // A point to the right of a parent turned a quarter clockwise ends up below it.
  expectNear(child->convertToWorldSpace({0, 0}), {0, -10});
}

TEST_F(NodeTest, FlipMirrorsThePictureOnly) {
  Sprite* sprite = spriteOfSize(100, 50);
  sprite->setPosition(60, 40);
  const Rect before = sprite->getBoundingBox();
  sprite->setFlippedX(true);
  EXPECT_EQ(sprite->getBoundingBox(), before);
  RenderQueue queue;
  // Visiting with the identity makes vertex positions equal to the sprite's parent space; the top
  // left corner is (60 - 50, 40 + 25) = (10, 65) with or without the flip.
  sprite->visit(queue, Mat3::identity());
  ASSERT_EQ(queue.quadCount(), 1u);
  EXPECT_EQ(queue.vertices()[0].u, 1.0f);  // top left shows the right edge of the picture
  EXPECT_EQ(queue.vertices()[0].position, Vec2(10, 65));
}

TEST_F(NodeTest, LayerScaledAboutItsCentreIsHitTestedThroughItsTransform) {
  Scene* scene = runScene();
  Layer* layer = Layer::create(*engine);
  layer->setScale(0.85f);
  scene->addChild(layer);
  Sprite* target = spriteOfSize(100, 100);
  target->setPosition(0, 0);  // the layer's bottom-left corner
  layer->addChild(target);
  // The corner moves towards the centre (512, 384) by 15 %.
  const Vec2 corner = target->convertToWorldSpace({50, 50});
  expectNear(corner, {512 - 512 * 0.85f, 384 - 384 * 0.85f});
  const Vec2 inLayer = layer->convertToNodeSpace(corner);
  EXPECT_TRUE(target->getBoundingBox().containsPoint(inLayer));
  expectNear(inLayer, {0, 0});
}

TEST_F(NodeTest, SceneScaledVerticallyKeepsItsTopEdge) {
  Scene* scene = runScene();
  // The top centre is the fixed point of the scale, so y becomes 768 - (768 - y) * 0.9: 768 stays
  // and 0 rises to 76.8. x is not scaled.
  scene->setAnchorPoint({0.5f, 1.0f});
  scene->setScaleY(0.9f);
  Node* node = Node::create(*engine);
  scene->addChild(node);
  expectNear(scene->convertToWorldSpace({512, 768}), {512, 768});
  expectNear(scene->convertToWorldSpace({0, 0}), {0, 768 * 0.1f});
  expectNear(node->convertToNodeSpace({100, 768 * 0.1f}), {100, 0});
}

TEST_F(NodeTest, ThreeAxisRotationForeshortensWithPerspective) {
  Sprite* card = spriteOfSize(100, 100);
  card->setPosition(512, 384);
  // Turning 60 degrees about the vertical axis gives a flat width of 100 * cos(60) = 50; the
  // bounds of 40 and 60 leave room for the perspective.
  card->setRotation3D({0, 60, 0});
  const Rect box = card->getBoundingBox();
  EXPECT_LT(box.size.width, 60.0f);  // narrower than the flat cos(60) * 100 nearly
  EXPECT_GT(box.size.width, 40.0f);
  // One edge comes towards the viewer and looks taller than the other.
  const Mat3 t = card->getNodeToParentTransform();
  // Measures the height of the card's left edge after projection; without perspective it would
  // equal the right one.
  const float left = t.apply({0, 100}).y - t.apply({0, 0}).y;
  const float right = t.apply({100, 100}).y - t.apply({100, 0}).y;
  EXPECT_NE(left, right);
  // Touches map back through the projection.
  expectNear(card->convertToNodeSpace(card->convertToWorldSpace({20, 70})), {20, 70});
}

TEST_F(NodeTest, ChildrenDrawInZOrderWithTiesInArrivalOrder) {
  // The parent is itself a sprite, so its own place among its children shows up in the order.
  Node* parent = spriteOfSize(10, 10);
  Sprite* a = spriteOfSize(1, 1);
  Sprite* b = spriteOfSize(2, 2);
  Sprite* c = spriteOfSize(3, 3);
  Sprite* behind = spriteOfSize(4, 4);
  parent->addChild(a, 1);
  parent->addChild(b, 0);
  parent->addChild(c, 1);
  parent->addChild(behind, -1);
  auto drawnSizes = [&] {
    RenderQueue queue;
    parent->visit(queue, Mat3::identity());
    std::vector<float> widths;
    // A quad has four vertices, and the second and third are its bottom corners, so their distance
    // in x is the sprite's width, which identifies it.
    for (size_t i = 0; i < queue.vertices().size(); i += 4)
      widths.push_back(queue.vertices()[i + 2].position.x - queue.vertices()[i + 1].position.x);
    return widths;
  };
  // Order -1 draws before the parent, then come the parent, b at 0, and a and c at 1 in the order
  // they were added: 4, 10, 2, 1, 3.
  EXPECT_EQ(drawnSizes(), (std::vector<float>{4, 10, 2, 1, 3}));
  a->setLocalZOrder(1);  // a new arrival among equals
  EXPECT_EQ(drawnSizes(), (std::vector<float>{4, 10, 2, 3, 1}));
}

TEST_F(NodeTest, VisibilityHidesTheSubtreeAndOpacityStaysWithTheNode) {
  Sprite* parent = spriteOfSize(10, 10);
  Sprite* child = spriteOfSize(5, 5);
  parent->addChild(child);
  parent->setOpacity(100);
  RenderQueue queue;
  parent->visit(queue, Mat3::identity());
  ASSERT_EQ(queue.quadCount(), 2u);
  EXPECT_EQ(queue.vertices()[0].color.a, 100);
  // Vertex 4 is the first of the second quad, the child's, which keeps full opacity although its
  // parent is at 100.
  EXPECT_EQ(queue.vertices()[4].color.a, 255);
  parent->setVisible(false);
  // visit() appends, so without clearing, the two quads from the first pass would still be
  // counted.
  queue.clear();
  parent->visit(queue, Mat3::identity());
  EXPECT_EQ(queue.quadCount(), 0u);
}

TEST_F(NodeTest, QuadsOfOneTextureJoinOneDrawCommand) {
  Node* root = Node::create(*engine);
  // spriteOfSize takes its texture from the cache by size, so these five share one and can join a
  // command.
  for (int i = 0; i < 5; ++i) root->addChild(spriteOfSize(8, 8));
  root->addChild(spriteOfSize(9, 9));
  root->addChild(spriteOfSize(8, 8));
  RenderQueue queue;
  root->visit(queue, Mat3::identity());
  // Five 8s, one 9 and one 8 make three commands: the last sprite cannot join the first five,
  // because the 9 is drawn in between. Without batching, the seven quads are seven commands.
  EXPECT_EQ(queue.commands().size(), 3u);
  queue.clear();
  queue.setBatching(false);
  root->visit(queue, Mat3::identity());
  EXPECT_EQ(queue.commands().size(), 7u);
}

TEST_F(NodeTest, AMissingPictureIsAPlaceholderWithOneLogLine) {
  std::vector<std::string> lines;
  TestBackend parts;
  parts.lines = [&](LogPriority, const std::string&, const std::string& line) { lines.push_back(line); };
  engine->plugIn(&parts);
  Sprite* a = Sprite::create(*engine, "no such picture.png");
  // The second request for the same name must get the first one's placeholder from the cache,
  // which is why the failure is logged once.
  Sprite* b = Sprite::create(*engine, "no such picture.png");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getContentSize(), Size(TextureCache::kPlaceholderSize, TextureCache::kPlaceholderSize));
  EXPECT_EQ(a->getTexture(), b->getTexture());
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(NodeTest, RemovedNodesLiveUntilTheEndOfTheFrame) {
  Scene* scene = runScene();
  Node* node = Node::create(*engine);
  scene->addChild(node);
  step();  // the creation's own autorelease is settled
  node->retain();
  node->removeFromParent();
  // The parent's reference is gone from the tree, but the count drops only when the frame ends, so
  // code still running in this frame can go on using the node.
  EXPECT_EQ(node->referenceCount(), 2);  // ours and the frame's
  step();
  EXPECT_EQ(node->referenceCount(), 1);
  node->release();
}

// Whichever engine is newer, a node's actions and timers run in the engine it was made in.
TEST_F(NodeTest, ANodeRunsInTheEngineItWasMadeIn) {
  Scene* scene = runScene();
  // Made after the scene and alive throughout, so a lookup of the latest engine instead of the
  // node's own would send the action and the timer here.
  Engine newer;
  Node* node = Node::create(*engine);
  scene->addChild(node);
  int ticks = 0;
  node->scheduleOnce([&](float) { ++ticks; }, 0.0f, "tick");
  node->runAction(MoveTo::create(kFrame, {10, 20}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  // Two frames are enough for the one-frame move to finish, and they show that the timer does not
  // fire a second time.
  step(2);
  EXPECT_EQ(ticks, 1);
  expectNear(node->getPosition(), {10, 20});
  EXPECT_EQ(newer.director().getActionManager().numberOfRunningActionsInTarget(node), 0u);
}

TEST_F(NodeTest, AChildMadeInAnotherEngineIsRefusedWithOneLogLine) {
  std::vector<std::string> lines;
  TestBackend parts;
  parts.lines = [&](LogPriority, const std::string&, const std::string& line) { lines.push_back(line); };
  engine->plugIn(&parts);
  Scene* scene = runScene();
  Engine other;
  Node* stranger = Node::create(other);
  scene->addChild(stranger);
  EXPECT_EQ(stranger->getParent(), nullptr);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // Comparing the whole list also proves that nothing else was logged, neither by the scene start
  // nor by a second warning.
  EXPECT_EQ(lines, std::vector<std::string>{"addChild: the node belongs to another engine; not added"});
}

TEST_F(NodeTest, ExactFitMapsWindowPixelsOntoDesignPointsPerAxis) {
  useView({800, 600}, {1024, 768});
  expectNear(director().viewToDesign({0, 0}), {0, 768});
  // Halfway on both axes: 400 / 800 * 1024 = 512 and (600 - 300) / 600 * 768 = 384, with y
  // flipped.
  expectNear(director().viewToDesign({400, 300}), {512, 384});
  // A square view of a tall design gives the axes different scales, 0.768 and 1.024 points per
  // pixel, so mixing them up would show.
  useView({1000, 1000}, {768, 1024});
  expectNear(director().viewToDesign({1000, 1000}), {768, 0});
  expectNear(director().designToView({384, 512}), {500, 500});
}

}  // namespace
}  // namespace engine::testing
