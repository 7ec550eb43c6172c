/*
 * Destroys objects at their last release and empties the autorelease pool.
 */
#include "engine/base/ref.h"

#include <algorithm>

namespace engine {

void Ref::release() {
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease(AutoreleasePool& pool) {
  pool.add(this);
  return this;
}

void AutoreleasePool::drain() {
  while (!objects_.empty()) {
    std::vector<Ref*> batch;
    // Swapped out first: a release can run a destructor that adds to objects_ during the walk.
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
