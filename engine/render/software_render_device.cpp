#include "engine/render/software_render_device.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "engine/base/log.h"
#include "engine/render/pixel_lanes.h"
#include "engine/render/polygon_fill.h"
#include "engine/render/texture.h"
#include "engine/render/upright_smoothing.h"

namespace engine {
namespace {

uint32_t packed(Color4B c) {
  return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

PixelRect pixelClip(const std::optional<Rect>& clip, const PixelBuffer& target, Size design, float sx,
                    float sy) {
  return clip ? pixelsOf(*clip, design.height, sx, sy) : PixelRect{0, 0, target.width, target.height};
}

// Whether the part of `at` inside the clip is all of the area.
bool covers(const PixelRect& at, const PixelRect& clip, const PixelRect& area) {
  return intersection(intersection(at, clip), area) == area;
}

// Whether some of `at` inside the clip is on the target.
bool showsIn(const PixelRect& at, const PixelRect& clip, const PixelBuffer& target) {
  return !intersection(intersection(at, clip), {0, 0, target.width, target.height}).empty();
}

bool near(float a, float b) {
  return std::fabs(a - b) < 1e-3f;
}

}  // namespace

SoftwareRenderDevice::SoftwareRenderDevice(int width, int height, int smoothingHelpers)
    : smoothing_(smoothingHelpers),
      aheadThread_(smoothingHelpers > 0 ? std::make_unique<DecodeWorker>(1) : nullptr) {
  screen_.width = std::max(width, 0);
  screen_.height = std::max(height, 0);
  screen_.pixels.assign(size_t(screen_.width) * size_t(screen_.height), packed({0, 0, 0, 255}));
  redrawn_ = {0, 0, screen_.width, screen_.height};
  // The first big copy is most likely a background as big as the screen, or
  // a pixel wider: one made to cover it is cut to whole pixels at its size.
  makeMemoryReady(size_t(screen_.width + 1) * size_t(screen_.height));
}

void* SoftwareRenderDevice::createTexture(const Image& image) {
  try {
    return createTextureTaking(Image(image));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* SoftwareRenderDevice::createTextureTaking(Image&& image) {
  const size_t bytes = size_t(std::max(image.width, 0)) * size_t(std::max(image.height, 0)) * 4;
  if (bytes == 0 || image.rgba.size() < bytes) return nullptr;
  try {
    image.rgba.resize(bytes);
    auto picture = std::make_unique<PixelBuffer>(
        PixelBuffer{image.width, image.height, PixelWords(std::move(image.rgba))});
    pictures_.insert(picture.get());
    try {
      makeCopiesAhead(*picture);
    } catch (const std::bad_alloc&) {
      // A copy not made ahead is made on the frame that draws it.
    }
    return picture.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void SoftwareRenderDevice::destroyTexture(void* handle) {
  if (handle == target_) target_ = nullptr;
  std::unique_ptr<PixelBuffer> picture(static_cast<PixelBuffer*>(handle));
  if (!picture) return;
  dropScaledOf(picture.get());
  renderTargets_.erase(picture.get());
  pictures_.erase(picture.get());
  // A copy still being made ahead reads the picture: the picture goes to the
  // ahead thread behind its copies, and is freed there with them once they
  // are made. The frame giving a screen's pictures back waits for none of
  // them. One not started yet is never made.
  struct GivenBack {
    std::unique_ptr<PixelBuffer> picture;
    std::vector<std::shared_ptr<CopyAhead>> copies;
  };
  auto given = std::make_shared<GivenBack>();
  for (auto it = madeAhead_.begin(); it != madeAhead_.end();) {
    if (it->first.picture != picture.get()) {
      ++it;
      continue;
    }
    it->second->givenBack = true;
    given->copies.push_back(std::move(it->second));
    it = madeAhead_.erase(it);
  }
  if (given->copies.empty() && picture->pixels.size() < kLeastPixelsToFreeLater) return;
  given->picture = std::move(picture);
  freeOnAheadThread(std::move(given));
}

void SoftwareRenderDevice::freeLater(PixelWords&& memory) {
  if (memory.size() >= kLeastPixelsToFreeLater)
    freeOnAheadThread(std::make_shared<PixelWords>(std::move(memory)));
}

void SoftwareRenderDevice::freeOnAheadThread(std::shared_ptr<void> given) {
  // Moved into the job, so that the last owner is the ahead thread, never this one.
  if (aheadThread_) aheadThread_->post([given = std::move(given)]() mutable { given.reset(); });
}

void* SoftwareRenderDevice::createRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  PixelBuffer* target = newPixels(width, height);
  if (target) renderTargets_.insert(target);
  return target;
}

PixelBuffer* SoftwareRenderDevice::newPixels(int width, int height) {
  try {
    auto pixels = std::make_unique<PixelBuffer>(PixelBuffer{width, height, {}});
    pixels->pixels.assign(size_t(width) * size_t(height), 0);
    return pixels.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void SoftwareRenderDevice::setRenderTarget(void* target) {
  target_ = static_cast<PixelBuffer*>(target);
  // Its pixels are about to change: copies smoothed from the old ones are stale.
  if (target_) dropScaledOf(target_);
}

void SoftwareRenderDevice::clear(Color4B color) {
  PixelBuffer& into = target();
  if (!target_) onScreen_.forget();
  fill({0, 0, into.width, into.height}, color);
}

void SoftwareRenderDevice::fill(const PixelRect& area, Color4B color) {
  // Four pixels a store: a plain fill of 32-bit words goes one at a time.
  PixelBuffer& into = target();
  const uint32_t pixel = packed(color);
  const uint32_t four[4] = {pixel, pixel, pixel, pixel};
  const lanes::Bytes value = lanes::load(four);
  // Whole rows are one run.
  const bool wholeRows = area.left == 0 && area.right == into.width;
  const int runs = wholeRows ? 1 : area.bottom - area.top;
  const size_t count =
      wholeRows ? size_t(into.width) * size_t(area.bottom - area.top) : size_t(area.right - area.left);
  for (int run = 0; run < runs; ++run) {
    uint32_t* p = into.row(area.top + run) + area.left;
    size_t i = 0;
    for (; i + 4 <= count; i += 4) lanes::store(p + i, value);
    std::fill(p + i, p + count, pixel);
  }
}

void SoftwareRenderDevice::beginFrame(Color4B background) {
  drawCalls_ = 0;
  pendingClear_ = background;
  screenDrawn_ = false;
}

std::optional<Image> SoftwareRenderDevice::readPixels() {
  const PixelBuffer& from = target();
  if (from.width <= 0 || from.height <= 0) return std::nullopt;
  Image image;
  image.width = from.width;
  image.height = from.height;
  image.rgba.resize(from.pixels.size() * 4);
  std::memcpy(image.rgba.data(), from.pixels.data(), image.rgba.size());
  return image;
}

size_t SoftwareRenderDevice::ScaledKeyHash::operator()(const ScaledKey& k) const {
  size_t h = std::hash<const void*>()(k.picture);
  for (float f : {k.u0, k.v0, k.u1, k.v1}) h = h * 31 + std::hash<float>()(f);
  h = (h * 31 + size_t(k.width)) * 31 + size_t(k.height);
  return h * 4 + size_t(k.rightToLeft) * 2 + size_t(k.bottomToTop);
}

void SoftwareRenderDevice::dropScaledOf(const PixelBuffer* picture) {
  hulls_.erase(picture);
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (it->first.picture != picture) {
      ++it;
      continue;
    }
    freeLater(std::move(it->second.pixels.pixels));
    it = scaled_.erase(it);
  }
}

const TexelHull* SoftwareRenderDevice::hullOf(const PixelBuffer& picture) {
  try {
    auto found = hulls_.find(&picture);
    if (found == hulls_.end())
      found = hulls_.emplace(&picture, TexelHull::of(PictureCoverage::of(picture))).first;
    return &found->second;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

SoftwareRenderDevice::PictureLook SoftwareRenderDevice::lookOf(const PixelBuffer& picture) {
  constexpr size_t kSamples = 64;
  size_t sample = std::hash<int>()(picture.width) * 31 + std::hash<int>()(picture.height);
  const size_t count = picture.pixels.size();
  for (size_t i = 0; i < kSamples && count > 0; ++i)
    sample = sample * 31 + picture.pixels[i * count / kSamples];
  return {picture.width, picture.height, sample};
}

void SoftwareRenderDevice::rememberShape(const ScaledKey& key, const UvMap& map, const Scaled& copy) {
  // A render target's pixels change: it is never made again as it was.
  if (!aheadThread_ || size_t(key.width) * size_t(key.height) < BandedSmoothing::kLeastPixelsToShare ||
      renderTargets_.count(key.picture))
    return;
  ScaledKey shape = key;
  shape.picture = nullptr;
  const PictureLook look = lookOf(*key.picture);
  // Remembered for the picture, and for any other picture of its size (a
  // screen's background is most often drawn as the last one was).
  const CopyShape made{shape, map, copy.firstRow, copy.pixels.height};
  for (const PictureLook& under : {look, PictureLook{look.width, look.height, 0}}) {
    std::vector<CopyShape>& shapes = shapesMade_[under];
    std::erase_if(shapes, [&shape](const CopyShape& other) { return other.key == shape; });
    shapes.push_back(made);
  }
  // The other pictures of its size are most often the layers of the same
  // thing, drawn over it later (a car's shine over the car): theirs are made
  // ahead now, so the frame that first shows one finds its copy made.
  for (const PixelBuffer* other : pictures_) {
    if (other == key.picture || other->width != key.picture->width || other->height != key.picture->height)
      continue;
    ScaledKey otherKey = shape;
    otherKey.picture = other;
    if (!scaled_.count(otherKey) && !madeAhead_.count(otherKey)) makeCopyAhead(*other, made);
  }
}

void SoftwareRenderDevice::makeCopiesAhead(const PixelBuffer& picture) {
  if (!aheadThread_ || shapesMade_.empty()) return;
  auto shapes = shapesMade_.find(lookOf(picture));
  if (shapes == shapesMade_.end()) shapes = shapesMade_.find({picture.width, picture.height, 0});
  if (shapes == shapesMade_.end()) return;
  for (const CopyShape& shape : shapes->second) makeCopyAhead(picture, shape);
}

void SoftwareRenderDevice::makeCopyAhead(const PixelBuffer& picture, const CopyShape& shape) {
  ScaledKey key = shape.key;
  key.picture = &picture;
  auto copy = std::make_shared<CopyAhead>();
  copy->make = std::packaged_task<Scaled()>([shape, &picture] {
    Scaled made;
    made.firstRow = shape.firstRow;
    made.pixels = {shape.key.width, shape.rows, PixelWords(size_t(shape.key.width) * size_t(shape.rows), 0)};
    if (!smoothUprightOnto(made.pixels, shape.map, picture, shape.firstRow)) return Scaled{};
    made.coverage = PictureCoverage::of(made.pixels);
    return made;
  });
  copy->made = copy->make.get_future();
  madeAhead_[key] = copy;
  aheadThread_->post([copy] {
    if (!copy->givenBack) copy->make();
  });
}

void SoftwareRenderDevice::makeMemoryReady(size_t pixels) {
  largestCopy_ = std::max(largestCopy_, pixels);
  if (!aheadThread_ || spareMemory_.valid()) return;
  auto spare = std::make_shared<std::packaged_task<PixelWords()>>(
      [size = largestCopy_] { return PixelWords(size, 0); });
  spareMemory_ = spare->get_future();
  aheadThread_->post([spare] { (*spare)(); });
}

PixelWords SoftwareRenderDevice::memoryForCopy(size_t pixels) {
  PixelWords memory;
  if (pixels >= BandedSmoothing::kLeastPixelsToShare) {
    if (spareMemory_.valid() && spareMemory_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      try {
        memory = spareMemory_.get();
      } catch (const std::bad_alloc&) {
        // None was to be had ahead; the copy asks for its own below.
      }
    makeMemoryReady(pixels);
  }
  if (memory.size() >= pixels)
    memory.resize(pixels);  // smaller: no page is touched
  else
    memory.assign(pixels, 0);
  return memory;
}

bool SoftwareRenderDevice::takeCopyMadeAhead(const ScaledKey& key, Scaled& entry) {
  const auto ahead = madeAhead_.find(key);
  if (ahead == madeAhead_.end()) return false;
  Scaled made;
  try {
    made = ahead->second->made.get();
  } catch (const std::bad_alloc&) {
    // The thread had no memory for it: made on the frame instead.
  }
  madeAhead_.erase(ahead);
  if (made.pixels.pixels.empty()) return false;
  made.lastFrame = entry.lastFrame;
  entry = std::move(made);
  return true;
}

void SoftwareRenderDevice::dropIdleCopiesOverBudget() {
  const auto idleSince = [this](const Scaled& entry) { return entry.lastFrame + 1 < frame_; };
  // A picture drawn as it is holds no copy: nothing to keep.
  std::erase_if(scaled_, [&](const auto& entry) { return entry.second.asItIs && idleSince(entry.second); });
  std::vector<std::pair<uint64_t, ScaledKey>> idle;
  size_t idleBytes = 0;
  for (const auto& [key, entry] : scaled_)
    if (idleSince(entry)) {
      idle.push_back({entry.lastFrame, key});
      idleBytes += entry.pixels.pixels.size() * sizeof(uint32_t);
    }
  if (idleBytes <= kIdleCopyBytes) return;
  std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [lastFrame, key] : idle) {
    if (idleBytes <= kIdleCopyBytes) break;
    const auto it = scaled_.find(key);
    idleBytes -= it->second.pixels.pixels.size() * sizeof(uint32_t);
    freeLater(std::move(it->second.pixels.pixels));
    scaled_.erase(it);
  }
}

SoftwareRenderDevice::ScaledKey SoftwareRenderDevice::keyOf(const PixelBuffer& picture, const Vec2 p[4],
                                                            const Vec2 uv[4], const PixelRect& at) {
  // p[0] and p[2] are opposite corners; so are uv[0] and uv[2].
  // The same texels at the same size can lie either way round (a sprite
  // flipped by its scale, a wheel turned half a turn): each is its own copy.
  return {&picture,           uv[0].x,         uv[0].y,        uv[2].x, uv[2].y, at.right - at.left,
          at.bottom - at.top, p[0].x > p[2].x, p[0].y > p[2].y};
}

void SoftwareRenderDevice::keepCopyOf(const PixelBuffer& picture, const Vec2 p[4], const Vec2 uv[4],
                                      const PixelRect& at) {
  const auto entry = scaled_.find(keyOf(picture, p, uv, at));
  if (entry != scaled_.end()) entry->second.lastFrame = frame_;
}

const SoftwareRenderDevice::Scaled& SoftwareRenderDevice::scaled(const PixelBuffer& picture, const Vec2 p[4],
                                                                 const Vec2 uv[4], const PixelRect& at,
                                                                 int fromRow, int toRow) {
  const ScaledKey key = keyOf(picture, p, uv, at);
  Scaled& entry = scaled_[key];
  entry.lastFrame = frame_;
  if (entry.asItIs) return entry;
  if (entry.pixels.pixels.empty()) takeCopyMadeAhead(key, entry);
  const bool made = !entry.pixels.pixels.empty();
  if (made && entry.firstRow <= fromRow && entry.firstRow + entry.pixels.height >= toRow) return entry;
  Vec2 local[4];
  for (int i = 0; i < 4; ++i) local[i] = {p[i].x - float(at.left), p[i].y - float(at.top)};
  UvMap map{};
  const bool mapped = UvMap::through(local, uv, map);
  if (mapped && smoothsToItself(map, picture, key.width, key.height)) {
    entry.asItIs = &picture;
    entry.coverage = PictureCoverage::of(picture);
    return entry;
  }
  ++copiesMadeOnDraw_;
  // The rows on screen first (a tall picture is often partly off it); all of
  // them once more are wanted, so a picture moving in is made twice at most.
  entry.firstRow = made ? 0 : fromRow;
  entry.pixels.width = key.width;
  entry.pixels.height = made ? key.height : toRow - fromRow;
  freeLater(std::move(entry.pixels.pixels));
  entry.pixels.pixels = memoryForCopy(size_t(entry.pixels.width) * size_t(entry.pixels.height));
  const bool smoothed = mapped && smoothing_.smoothOnto(entry.pixels, map, picture, entry.firstRow);
  if (mapped && !smoothed) {
    entry.firstRow = 0;
    entry.pixels.height = key.height;
    entry.pixels.pixels.assign(size_t(key.width) * size_t(key.height), 0);
    fillConvexPolygon(entry.pixels, {0, 0, key.width, key.height}, local, 4, map, picture,
                      {{255, 255, 255, 255}, SimpleBlend::Replace, true});
  }
  entry.coverage = PictureCoverage::of(entry.pixels);
  if (smoothed) rememberShape(key, map, entry);
  return entry;
}

void SoftwareRenderDevice::drawQueue(const RenderQueue& queue, Size designSize) {
  PixelBuffer& into = target();
  if (into.width <= 0 || into.height <= 0 || designSize.width <= 0 || designSize.height <= 0) return;
  if (!target_ && !screenDrawn_) {
    // What the last drawn frame did not draw is not kept; a frame that was
    // begun but not drawn (nothing on screen changed) counts for nothing.
    screenDrawn_ = true;
    ++frame_;
    dropIdleCopiesOverBudget();
  }
  // One call a command with a picture, however many areas it is drawn in.
  for (const DrawCommand& command : queue.commands())
    drawCalls_ += command.texture && command.texture->handle();
  const PixelRect whole{0, 0, into.width, into.height};
  // Off screen, or a second queue over this frame's screen: drawn whole.
  if (target_ || !pendingClear_) {
    drawCommands(queue, designSize, whole);
    if (!target_) onScreen_.forget();
    return;
  }
  const Color4B background = *pendingClear_;
  const auto areas = onScreen_.areasToRedraw(queue, this, designSize, into.width, into.height, background);
  // Copies of pictures outside every area are kept as drawn this frame
  // (marked on the first area's pass).
  keepCopiesOutside_ = areas.has_value();
  for (const PixelRect& area : areas ? *areas : std::vector<PixelRect>{whole}) {
    redrawn_ = area;
    pendingClear_ = background;
    drawCommands(queue, designSize, area);
    clearPending();
    keepCopiesOutside_ = false;
  }
  pendingClear_.reset();
  if (keepCopiesOutside_) drawCommands(queue, designSize, {});  // nothing changed: only marks them
  redrawn_ = whole;
  onScreen_.shown(queue, this, designSize, into.width, into.height, background);
}

void SoftwareRenderDevice::drawCommands(const RenderQueue& queue, Size designSize, const PixelRect& area) {
  PixelBuffer& into = target();
  const DesignToPixels scale{float(into.width) / designSize.width, float(into.height) / designSize.height,
                             designSize.height};
  const std::vector<Vertex>& vertices = queue.vertices();
  for (const DrawCommand& command : queue.commands()) {
    const auto* picture =
        command.texture ? static_cast<const PixelBuffer*>(command.texture->handle()) : nullptr;
    if (!picture) continue;
    const PixelRect clip = pixelClip(command.clip, into, designSize, scale.x, scale.y);
    for (uint32_t q = 0; q < command.quadCount; ++q)
      drawQuad(into, clip, area, &vertices[command.firstVertex + q * 4], scale, *picture, command.blend);
  }
}

void SoftwareRenderDevice::clearPending() {
  if (target_ || !pendingClear_) return;
  fill(redrawn_, *pendingClear_);
  pendingClear_.reset();
}

void SoftwareRenderDevice::drawQuad(PixelBuffer& into, const PixelRect& clip, const PixelRect& area,
                                    const Vertex* quad, const DesignToPixels& scale,
                                    const PixelBuffer& picture, BlendFunc blend) {
  FillStyle style{quad[0].color, nearestSimpleBlend(blend)};
  if (style.tint.a == 0 && (style.blend == SimpleBlend::Blend || style.blend == SimpleBlend::Add)) return;
  Vec2 p[4], uv[4];
  for (int i = 0; i < 4; ++i) {
    p[i] = {quad[i].position.x * scale.x, (scale.designHeight - quad[i].position.y) * scale.y};
    uv[i] = {quad[i].u, quad[i].v};
  }
  // A parallelogram (every flat sprite, turned or not) is one affine map; a
  // quad seen in perspective is drawn as the two triangles its corners make.
  const bool parallelogram =
      near(p[0].x + p[2].x, p[1].x + p[3].x) && near(p[0].y + p[2].y, p[1].y + p[3].y) &&
      near(uv[0].x + uv[2].x, uv[1].x + uv[3].x) && near(uv[0].y + uv[2].y, uv[1].y + uv[3].y);
  // An upright picture goes onto whole pixels, its corner and its size cut
  // to whole numbers, and is smoothed between texels; a turned one takes the
  // nearest texel. That is how SDL's software renderer draws them, kept so
  // that every picture looks as it always has.
  if (near(p[0].x, p[1].x) && near(p[2].x, p[3].x) && near(p[0].y, p[3].y) && near(p[1].y, p[2].y)) {
    style.smooth = true;
    const float left = std::min(p[0].x, p[2].x), right = std::max(p[0].x, p[2].x);
    const float top = std::min(p[0].y, p[1].y), bottom = std::max(p[0].y, p[1].y);
    const float x0 = std::trunc(left), x1 = x0 + std::trunc(right - left);
    const float y0 = std::trunc(top), y1 = y0 + std::trunc(bottom - top);
    const float midX = (left + right) / 2, midY = (top + bottom) / 2;
    for (Vec2& corner : p) corner = {corner.x < midX ? x0 : x1, corner.y < midY ? y0 : y1};
    const PixelRect at{int(x0), int(y0), int(x1), int(y1)};
    if (!at.empty() && parallelogram) {
      // Pixels are laid on one to one: clipped to the area, each is as it is whole.
      const PixelRect shown = intersection(clip, area);
      const int fromRow = std::max({at.top, shown.top, 0}),
                toRow = std::min({at.bottom, shown.bottom, into.height});
      if (fromRow >= toRow ||
          std::max({at.left, shown.left, 0}) >= std::min({at.right, shown.right, into.width})) {
        // Outside the areas redrawn, its pixels stay on the screen: its copy is in use.
        if (keepCopiesOutside_ && showsIn(at, clip, into)) keepCopyOf(picture, p, uv, at);
        return;  // nothing of it shows in the area
      }
      const Scaled* made = nullptr;
      try {
        made = &scaled(picture, p, uv, at, fromRow - at.top, toRow - at.top);
      } catch (const std::bad_alloc&) {
        // No memory for its drawn-size copy: this frame goes without it, and
        // a later frame tries again.
        if (!toldOutOfMemory_) log("Cannot draw a picture at its size: there is no memory for its copy");
        toldOutOfMemory_ = true;
        return;
      }
      const Scaled& upright = *made;
      // A first picture that hides the whole screen makes its clear needless.
      const bool hides =
          style.blend == SimpleBlend::Replace ||
          (style.blend == SimpleBlend::Blend && style.tint.a == 255 && upright.coverage.opaque);
      if (!target_ && hides && covers(at, shown, redrawn_)) pendingClear_.reset();
      clearPending();
      blitPicture(into, shown, at.left, at.top + upright.firstRow, upright.shown(), style, &upright.coverage);
      return;
    }
  }
  clearPending();
  UvMap map{};
  if (parallelogram) {
    if (UvMap::through(p, uv, map))
      fillConvexPolygon(into, clip, p, 4, map, picture, style, area, hullOf(picture));
    return;
  }
  const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (const auto& t : triangles) {
    const Vec2 tp[3] = {p[t[0]], p[t[1]], p[t[2]]};
    const Vec2 tuv[3] = {uv[t[0]], uv[t[1]], uv[t[2]]};
    if (UvMap::through(tp, tuv, map)) fillConvexPolygon(into, clip, tp, 3, map, picture, style, area);
  }
}

}  // namespace engine
