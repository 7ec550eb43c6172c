// The engine's own drawing device for drawing without a GPU (headless frames,
// screenshots, tests): pictures, render targets and the screen are pixels in
// memory, and each quad of the queue is filled straight into the target, a
// parallelogram in one pass, any other quad as its two triangles. Pictures are
// sampled at the nearest texel and laid over with the nearest simple blend.
// The screen keeps its pixels from frame to frame, so a frame redraws only
// the areas its queue changed (render targets are drawn whole).
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/banded_smoothing.h"
#include "engine/render/kept_screen.h"
#include "engine/render/picture_coverage.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/render_device.h"
#include "engine/render/render_queue.h"
#include "engine/render/texel_hull.h"

namespace engine {

class SoftwareRenderDevice : public RenderDevice {
 public:
  // Drawn-size copies of pictures not drawn last frame kept up to this many
  // bytes: a screen shown again, or a particle back at a size it had, smooths
  // nothing anew.
  static constexpr size_t kIdleCopyBytes = size_t(24) << 20;

  // smoothingHelpers: threads that share the smoothing of a big picture's
  // drawn-size copy with the drawing thread (none where there are no threads).
  SoftwareRenderDevice(int width, int height, int smoothingHelpers = 0);

  void* createTexture(const Image& image) override;
  void* createTextureTaking(Image&& image) override;
  void destroyTexture(void* handle) override;
  void drawQueue(const RenderQueue& queue, Size designSize) override;
  int drawCallsThisFrame() const override { return drawCalls_; }
  void beginFrame(Color4B background) override;

  void* createRenderTarget(int width, int height) override;
  void setRenderTarget(void* target) override;
  void clear(Color4B color) override;
  std::optional<Image> readPixels() override;

  // The screen's pixels as last drawn (what a window shows).
  const PixelBuffer& screen() const { return screen_; }
  // Drawn-size copies the drawing thread has made itself since the start
  // (not those kept from before or made ahead).
  long copiesMadeOnDraw() const { return copiesMadeOnDraw_; }

 private:
  // Cleared pixels, or null when there is no memory for them.
  static PixelBuffer* newPixels(int width, int height);
  PixelBuffer& target() { return target_ ? *target_ : screen_; }
  // The clear of the screen's area being redrawn, if it is still to be done.
  void clearPending();
  // How design points land on the target's pixels: scaled by x and y, and
  // turned upside down (design origin bottom left, pixels top left).
  struct DesignToPixels {
    float x, y;
    float designHeight;
  };
  // The queue's quads, only their pixels inside the area written.
  void drawCommands(const RenderQueue& queue, Size designSize, const PixelRect& area);
  // clip: the quad's command's, as a whole frame has it; area: the pixels written.
  void drawQuad(PixelBuffer& into, const PixelRect& clip, const PixelRect& area, const Vertex* quad,
                const DesignToPixels& scale, const PixelBuffer& picture, BlendFunc blend);
  void fill(const PixelRect& area, Color4B color);

  // Upright pictures smoothed to the size they are drawn at, kept while they
  // are drawn at that size frame after frame: drawing one is then a one to
  // one blend, and the smoothing is paid once. Copies not drawn lately stay
  // too, the least lately drawn given back first, while they take no more
  // than kIdleCopyBytes.
  struct ScaledKey {
    const PixelBuffer* picture;
    float u0, v0, u1, v1;
    int width, height;
    // Which way round the picture lies on the screen.
    bool rightToLeft, bottomToTop;
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const;
  };
  struct Scaled {
    PixelBuffer pixels;  // rows from firstRow on of the picture at its drawn size
    // The picture itself when it is drawn one to one (nothing to smooth).
    const PixelBuffer* asItIs = nullptr;
    int firstRow = 0;
    PictureCoverage coverage;
    uint64_t lastFrame = 0;
    const PixelBuffer& shown() const { return asItIs ? *asItIs : pixels; }
  };
  // The picture at the size of `at`, holding at least the rows [fromRow, toRow) of it.
  const Scaled& scaled(const PixelBuffer& picture, const Vec2 p[4], const Vec2 uv[4], const PixelRect& at,
                       int fromRow, int toRow);
  static ScaledKey keyOf(const PixelBuffer& picture, const Vec2 p[4], const Vec2 uv[4], const PixelRect& at);
  // Marks the picture's copy at the size of `at`, if there is one, as drawn this frame.
  void keepCopyOf(const PixelBuffer& picture, const Vec2 p[4], const Vec2 uv[4], const PixelRect& at);
  // Gives back the kept copies of the picture, and forgets its hull.
  void dropScaledOf(const PixelBuffer* picture);
  // Gives back the least lately drawn copies not drawn last frame while
  // they hold more than kIdleCopyBytes.
  void dropIdleCopiesOverBudget();

  // The big copies made before, by how their picture looks (its size and a
  // sample of its pixels): when a picture that looks the same is made again
  // (a screen's picture given back, then brought ahead once more while the
  // screen before plays), its copies are smoothed again at once on a thread
  // of their own, so its first frame finds them made. A picture never seen
  // before gets those of the last picture of its size (the splash's
  // background told the main screen's), and a copy first made on a frame is
  // made ahead for the other pictures of its size. A copy never asked for
  // costs only the thread's time and its memory while its picture lives.
  struct PictureLook {
    int width, height;
    size_t sample;  // 0: any picture of the size
    bool operator==(const PictureLook&) const = default;
  };
  struct PictureLookHash {
    size_t operator()(const PictureLook& look) const {
      return look.sample ^ (size_t(look.width) << 16) ^ size_t(look.height);
    }
  };
  static PictureLook lookOf(const PixelBuffer& picture);
  struct CopyShape {
    ScaledKey key;  // its picture left out
    UvMap map;
    int firstRow, rows;
  };
  void rememberShape(const ScaledKey& key, const UvMap& map, const Scaled& copy);
  void makeCopiesAhead(const PixelBuffer& picture);
  void makeCopyAhead(const PixelBuffer& picture, const CopyShape& shape);
  // A copy the ahead thread is asked to make; one whose picture is given
  // back before the thread comes to it is never made.
  struct CopyAhead {
    std::atomic<bool> givenBack{false};
    std::packaged_task<Scaled()> make;
    std::future<Scaled> made;
  };
  // Moves a copy made ahead for the key into entry, waiting for it if it is
  // still being made; false when there is none.
  bool takeCopyMadeAhead(const ScaledKey& key, Scaled& entry);
  // Zeroed memory for a copy of that many pixels. For a big one, memory made
  // ready on the ahead thread after the last big one (its pages already
  // touched): a screen's first frame pays no page faults for its background.
  PixelWords memoryForCopy(size_t pixels);
  // Has the ahead thread make zeroed memory for a copy as big as the biggest yet.
  void makeMemoryReady(size_t pixels);
  // Big pixel memory given back is freed on the ahead thread: a scene change
  // gives back tens of megabytes at once, which cost a frame milliseconds to
  // return to the system. Smaller memory stays with the caller, freed as usual.
  static constexpr size_t kLeastPixelsToFreeLater = size_t(1) << 15;
  void freeLater(PixelWords&& memory);
  // Frees what is given on the ahead thread, after the jobs posted before
  // (here where there is no such thread).
  void freeOnAheadThread(std::shared_ptr<void> given);

  std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
  // Each picture drawn turned: the outline of its texels that show (found
  // on its first turned draw, forgotten with its copies); null when there is
  // no memory for it (the picture is then walked whole).
  const TexelHull* hullOf(const PixelBuffer& picture);
  std::unordered_map<const PixelBuffer*, TexelHull> hulls_;
  BandedSmoothing smoothing_;
  std::unordered_map<PictureLook, std::vector<CopyShape>, PictureLookHash> shapesMade_;
  std::unordered_set<const PixelBuffer*> renderTargets_;
  std::unordered_set<const PixelBuffer*> pictures_;  // made from images
  std::unordered_map<ScaledKey, std::shared_ptr<CopyAhead>, ScaledKeyHash> madeAhead_;
  std::future<PixelWords> spareMemory_;
  size_t largestCopy_ = 0;
  // Last, so that it stops before the copies it is making are forgotten. One
  // thread, so its jobs run in the order they were posted: a picture given
  // back is freed after the copies of it.
  std::unique_ptr<DecodeWorker> aheadThread_;
  uint64_t frame_ = 0;        // frames drawn onto the screen
  bool screenDrawn_ = false;  // this frame's queue has reached the screen
  PixelBuffer screen_;
  PixelBuffer* target_ = nullptr;
  std::optional<Color4B> pendingClear_;
  // The screen keeps its pixels: a frame redraws only the areas its queue
  // changed, each cleared and drawn over as a whole frame would be.
  KeptScreen onScreen_;
  PixelRect redrawn_;  // the screen's area being redrawn
  // Quads outside the area being redrawn mark their copies as drawn.
  bool keepCopiesOutside_ = false;
  int drawCalls_ = 0;
  long copiesMadeOnDraw_ = 0;
  bool toldOutOfMemory_ = false;
};

}  // namespace engine
