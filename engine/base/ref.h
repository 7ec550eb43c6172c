// Intrusive reference counting with an autorelease pool, so that game code can
// keep plain pointers to nodes while the tree owns them, and so that nothing
// removed during a frame is destroyed before the frame's work is over.
#pragma once

#include <vector>

namespace engine {

class AutoreleasePool;

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++refs_; }
  // Destroys the object when the last reference goes.
  void release();
  // Hands one reference to the pool, which releases it at the end of the
  // current frame.
  Ref* autorelease(AutoreleasePool& pool);
  int referenceCount() const { return refs_; }

 protected:
  Ref() = default;
  virtual ~Ref() = default;

 private:
  int refs_ = 1;
};

// Objects whose release waits for the end of the frame.
class AutoreleasePool {
 public:
  void add(Ref* object) { objects_.push_back(object); }
  // Releases everything added so far, including objects added while draining.
  void drain();
  bool contains(const Ref* object) const;

 private:
  std::vector<Ref*> objects_;
};

}  // namespace engine
