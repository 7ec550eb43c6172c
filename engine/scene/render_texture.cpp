/*
 * Collects node trees in a queue of its own and plays that queue into an off-screen target, which
 * can then be read back and saved as a PNG. begin empties the queue, visit fills it, and end sends
 * it to the device, so the picture stays as it was until end runs. Without a device or a target
 * the texture stays null, and end and newImage give up early.
 */
#include "engine/scene/render_texture.h"

#include <new>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace engine {
RenderTexture* RenderTexture::create(Engine& engine, int width, int height) {
  if (width <= 0 || height <= 0) {
    log("RenderTexture: size %d x %d is not drawable", width, height);
    return nullptr;
  }
  auto* rt = new (std::nothrow) RenderTexture(engine, width, height);
  if (rt) rt->autorelease(engine.releasePool());
  return rt;
}

RenderTexture::RenderTexture(Engine& engine, int width, int height)
    : engine_(engine), width_(width), height_(height) {
  RenderDevice* dev = device();
  void* target = dev ? dev->createRenderTarget(width, height) : nullptr;
  if (target) texture_ = Texture::create("render texture", width, height, target, dev);
}

RenderTexture::~RenderTexture() = default;

RenderDevice* RenderTexture::device() const {
  return engine_.textures().device();
}

void RenderTexture::begin(Color4B clearColor) {
  queue_.clear();
  queue_.setVisibleArea({0.0f, 0.0f, float(width_), float(height_)});
  clearColor_ = clearColor;
}

void RenderTexture::visit(Node* node) {
  if (!node) return;
  // Node::visit expects the parent's world transform, so a node without a parent starts from the
  // identity.
  const Node* parent = node->getParent();
  node->visit(queue_, parent ? parent->getNodeToWorldTransform() : Mat3::identity());
}

void RenderTexture::end() {
  RenderDevice* dev = device();
  if (!texture_ || !dev) return;
  dev->setRenderTarget(texture_->handle());
  dev->clear(clearColor_);
  dev->drawQueue(queue_, {float(width_), float(height_)});
  dev->setRenderTarget(nullptr);
  texture_->pixelsChanged();
}

std::optional<Image> RenderTexture::newImage() const {
  RenderDevice* dev = device();
  if (!texture_ || !dev) return std::nullopt;
  dev->setRenderTarget(texture_->handle());
  std::optional<Image> image = dev->readPixels();
  dev->setRenderTarget(nullptr);
  return image;
}

bool RenderTexture::saveToFile(const std::string& fileName, SaveCallback callback) {
  const std::string path = engine_.files().writablePath() + fileName;
  std::optional<Image> image = newImage();
  ImageEncoder* encoder = engine_.encoder();
  // The order of the tests matters: the image and the encoder are used only once both are known to
  // exist.
  if (!image || !encoder || !encoder->writePNG(*image, path)) {
    log("RenderTexture: could not save \"%s\"", path.c_str());
    return false;
  }
  if (callback) {
    // This reference keeps the object alive until the queued call has run; release comes last
    // there because it may destroy the object.
    retain();
    engine_.director().getScheduler().performInMainThread([this, callback, path] {
      callback(this, path);
      release();
    });
  }
  return true;
}

}  // namespace engine
