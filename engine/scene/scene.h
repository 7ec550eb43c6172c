// The root of a drawn tree. Its size is the design size; like a layer it is
// placed by its corner and scaled about its anchor point.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create(Engine& engine) { return createNode<Scene>(engine); }
  explicit Scene(Engine& engine);
};

}  // namespace engine
