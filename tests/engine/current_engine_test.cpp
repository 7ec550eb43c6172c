// Which engine the code written against one shared engine reaches: the newest
// one alive, whichever order engines end in.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/engine.h"

namespace engine::testing {
namespace {

TEST(CurrentEngine, IsTheNewestAliveWhicheverEndsFirst) {
  auto first = std::make_unique<Engine>();
  auto second = std::make_unique<Engine>();
  EXPECT_EQ(&Engine::current(), second.get());
  first.reset();
  EXPECT_EQ(&Engine::current(), second.get()) << "an older engine's end leaves the newer current";
  auto third = std::make_unique<Engine>();
  EXPECT_EQ(&Engine::current(), third.get());
  third.reset();
  EXPECT_EQ(&Engine::current(), second.get());
  EXPECT_EQ(&Director::getInstance(), &second->director());
  EXPECT_EQ(&TouchInput::instance(), &second->input());
}

}  // namespace
}  // namespace engine::testing
