/*
 * Makes autoreleased views, which a caller must retain to keep, and holds one set of context
 * attributes shared by the whole process.
 */
#include "engine/platform/gl_view.h"

#include <new>

namespace engine {
namespace {
GLContextAttrs& contextAttrs() {
  static GLContextAttrs attrs;
  return attrs;
}
}  // namespace

GLView* GLView::create(const std::string& name, Size frameSize) {
  auto* view = new (std::nothrow) GLView(name, frameSize);
  if (view) view->autorelease();
  return view;
}

void GLView::setGLContextAttrs(GLContextAttrs attrs) {
  contextAttrs() = attrs;
}
GLContextAttrs GLView::getGLContextAttrs() {
  return contextAttrs();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // A zero or negative side leaves both the earlier size and the earlier policy in force.
  if (width <= 0 || height <= 0) return;
  designSize_ = {width, height};
  policy_ = policy;
}

}  // namespace engine
