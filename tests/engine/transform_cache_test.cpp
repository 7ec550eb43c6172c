// Kept transforms stay right: after any change to a node, an ancestor, the
// tree's shape or the perspective, every node maps points as a freshly made
// node with the same placement would.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

// The node-to-world transform worked out from scratch, with fresh nodes.
Mat3 freshWorld(const Node* node) {
  // Has to start as the identity. Each ancestor's placement is multiplied in on the left, so the
  // leaf's product is scene * top * middle * leaf and a point passes through the node's own
  // placement first.
  Mat3 world;
  for (const Node* n = node; n; n = n->getParent()) {
    // The copy gets no parent and is read once, after its last setter, so no transform kept from
    // an earlier placement can enter the result.
    Node* copy = Node::create(node->engine());
    copy->setPosition(n->getPosition());
    copy->setAnchorPoint(n->getAnchorPoint());
    copy->setContentSize(n->getContentSize());
    copy->setScale(n->getScaleX(), n->getScaleY());
    copy->setRotation3D(n->getRotation3D());
    copy->setIgnoreAnchorPointForPosition(n->isIgnoreAnchorPointForPosition());
    world = copy->getNodeToParentTransform() * world;
  }
  return world;
}

// Three of the points, not on one line, settle an affine map; the fourth shows a map that departs
// from it, as perspective can. Mapping back starts from the node's own world point, so the inverse
// is held to the forward map.
void expectMapsLikeAFreshNode(const Node* node, const std::string& what) {
  const Mat3 expected = freshWorld(node);
  for (Vec2 p : {Vec2{0, 0}, Vec2{10, 0}, Vec2{0, 10}, Vec2{-7, 13}}) {
    const Vec2 world = node->convertToWorldSpace(p);
    EXPECT_NEAR(world.x, expected.apply(p).x, 1e-2f) << what;
    EXPECT_NEAR(world.y, expected.apply(p).y, 1e-2f) << what;
    const Vec2 back = node->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, p.x, 1e-2f) << what;
    EXPECT_NEAR(back.y, p.y, 1e-2f) << what;
  }
}

class TransformCacheTest : public EngineTest {
 public:
  using EngineTest::useView;
  // Builds scene > top > middle > leaf, with other as a second child of the scene, so a change to
  // top must reach two levels down. Because other is turned, a node moved under it changes
  // direction as well as place.
  void SetUp() override {
    EngineTest::SetUp();
    scene = runScene();
    for (Node** n : {&top, &middle, &leaf, &other}) {
      *n = Node::create(*engine);
      (*n)->setContentSize({40, 20});
    }
    scene->addChild(top);
    top->addChild(middle);
    middle->addChild(leaf);
    scene->addChild(other);
    top->setPosition(100, 50);
    middle->setPosition(30, 40);
    middle->setAnchorPoint({0.5f, 0.5f});
    leaf->setPosition(5, 6);
    other->setPosition(-200, 300);
    other->setRotation(30);
  }
  Scene* scene = nullptr;
  Node* top = nullptr;
  Node* middle = nullptr;
  Node* leaf = nullptr;
  Node* other = nullptr;
};

TEST_F(TransformCacheTest, EveryChangeReachesTheKeptTransformsBelowIt) {
  const struct {
    const char* what;
    std::function<void(TransformCacheTest&)> change;
  } changes[] = {
      {"the leaf moves", [](auto& t) { t.leaf->setPositionX(-12); }},
      {"the top moves", [](auto& t) { t.top->setPosition(-300, 20); }},
      {"the middle turns", [](auto& t) { t.middle->setRotation(45); }},
      {"the middle scales", [](auto& t) { t.middle->setScaleY(2.5f); }},
      {"the top turns about x and y",
       [](auto& t) {
         t.top->setRotation3D({20, -35, 10});
       }},
      {"the middle's anchor",
       [](auto& t) {
         t.middle->setAnchorPoint({1, 0});
       }},
      {"the middle's size",
       [](auto& t) {
         t.middle->setContentSize({300, 10});
       }},
      {"the top ignores its anchor", [](auto& t) { t.top->setIgnoreAnchorPointForPosition(true); }},
      {"the leaf moves to another parent",
       [](auto& t) {
         // This reference keeps the leaf alive while it has no parent; it is given back once other
         // has taken the leaf.
         t.leaf->retain();
         t.leaf->removeFromParentAndCleanup(false);
         t.other->addChild(t.leaf);
         t.leaf->release();
       }},
      {"the middle leaves the top for the scene",
       [](auto& t) {
         t.middle->retain();
         t.middle->removeFromParentAndCleanup(false);
         t.scene->addChild(t.middle);
         t.middle->release();
       }},
      {"a node read while off the tree joins the middle",
       [](auto& t) {
         t.other->retain();
         t.other->removeFromParentAndCleanup(false);
         // Read without a parent, other gets a world transform with neither top nor middle in it,
         // which must not outlive joining the middle.
         t.other->convertToWorldSpace({});
         t.middle->addChild(t.other);
         t.other->release();
       }},
      {"the middle is taken off the tree",
       [](auto& t) {
         t.middle->retain();
         t.middle->removeFromParentAndCleanup(false);
         // Not a plain release: the checks after the change still read middle and its leaf.
         t.middle->autorelease();
       }},
      {"the perspective changes under a turn about y",
       [](auto& t) {
         t.middle->setRotation3D({0, 40, 0});
         // Reads the leaf under the old perspective with the new turn in place. No node is touched
         // after this, so the view change alone must make the kept transforms stale.
         t.leaf->convertToWorldSpace({});
         t.useView({768, 1024}, {768, 1024});
       }},
  };
  for (const auto& c : changes) {
    SetUp();
    // Reading all four nodes first gives them transforms to keep; without this pass a change that
    // fails to reach one could go unseen.
    for (const Node* n : {top, middle, leaf, other}) expectMapsLikeAFreshNode(n, "before");
    c.change(*this);
    for (const Node* n : {top, middle, leaf, other}) expectMapsLikeAFreshNode(n, c.what);
    freshEngine();
  }
}

}  // namespace
}  // namespace engine::testing
