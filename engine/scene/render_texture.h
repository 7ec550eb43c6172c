// Drawing a node tree into a picture of a given pixel size instead of the
// screen, and saving that picture as a PNG (with alpha) into the writable
// directory. Coordinates 0..width and 0..height of the tree's world map onto
// the picture, so a tree laid out on the design size drawn into a picture of
// the design size comes out one to one.
//
//   rt->begin();  rt->visit(scene);  rt->end();
//   rt->saveToFile("ScreenShot.png", [](RenderTexture*, const std::string& fullPath) { ... });
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/image.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture.h"

namespace engine {

class RenderDevice;

class Engine;
class Node;

// Writes pictures to files. The SDL backend supplies one (SDL_image);
// the engine uses the backend's.
class ImageEncoder {
 public:
  virtual ~ImageEncoder() = default;
  virtual bool writePNG(const Image& image, const std::string& path) = 0;
};

class RenderTexture : public Ref {
 public:
  using SaveCallback = std::function<void(RenderTexture*, const std::string& fullPath)>;

  // Null when the size is not positive. It draws with the engine's device and
  // saves into its writable directory.
  static RenderTexture* create(Engine& engine, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Null without a drawing device.
  Texture* getTexture() const { return texture_.get(); }

  // Starts a new picture, cleared to the colour (transparent by default).
  void begin(Color4B clearColor = {0, 0, 0, 0});
  // Adds a node tree as the world places it (its parents' transforms apply).
  void visit(Node* node);
  // Draws what was added into the picture.
  void end();

  // The picture's pixels; nullopt without a drawing device.
  std::optional<Image> newImage() const;
  // Writes the picture as PNG into the writable directory. The call-back gets
  // the file's full path; it runs on the main loop's thread at the start of
  // the next frame, after the file is written, and the render texture lives
  // until then. False (with a log line, and no call-back) when nothing could
  // be written.
  bool saveToFile(const std::string& fileName, SaveCallback callback = {});

 protected:
  RenderTexture(Engine& engine, int width, int height);
  ~RenderTexture() override;

 private:
  // The engine's device (null without one).
  RenderDevice* device() const;

  Engine& engine_;
  int width_;
  int height_;
  RefPtr<Texture> texture_;
  RenderQueue queue_;
  Color4B clearColor_;
};

}  // namespace engine
