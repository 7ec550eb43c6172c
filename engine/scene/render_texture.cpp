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
namespace {
RenderDevice* device() {
  return Director::getInstance().getTextureCache().device();
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("RenderTexture: size %d x %d is not drawable", width, height);
    return nullptr;
  }
  auto* rt = new (std::nothrow) RenderTexture(width, height);
  if (rt) rt->autorelease();
  return rt;
}

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {
  RenderDevice* dev = device();
  void* target = dev ? dev->createRenderTarget(width, height) : nullptr;
  if (target) texture_ = Texture::create("render texture", width, height, target, dev);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::begin(Color4B clearColor) {
  queue_.clear();
  queue_.setVisibleArea({0.0f, 0.0f, float(width_), float(height_)});
  clearColor_ = clearColor;
}

void RenderTexture::visit(Node* node) {
  if (!node) return;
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
  const std::string path = FileUtils::instance().writablePath() + fileName;
  std::optional<Image> image = newImage();
  ImageEncoder* encoder = Engine::current().encoder();
  if (!image || !encoder || !encoder->writePNG(*image, path)) {
    log("RenderTexture: could not save \"%s\"", path.c_str());
    return false;
  }
  if (callback) {
    retain();
    Director::getInstance().getScheduler().performInMainThread([this, callback, path] {
      callback(this, path);
      release();
    });
  }
  return true;
}

}  // namespace engine
