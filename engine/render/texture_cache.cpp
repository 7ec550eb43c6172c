/*
 * Turns picture files into textures kept by name, with a placeholder for one that cannot be
 * decoded or made. A picture asked for now is decoded on the spot or taken from its background
 * decode; one asked for ahead waits in queued_, then in pending_, and becomes a texture when
 * addImage() or finishBackgroundLoads() collects it. Decodes under way hold pointers to the
 * decoder and the files, so they are stopped before the decoder is changed or the cache emptied.
 */
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <chrono>
#include <new>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/picture_header.h"
#include "engine/render/render_device.h"

namespace engine {
namespace {

constexpr const char* kWhiteKey = "engine:white";

template <typename T>
bool isReady(const std::future<T>& result) {
  // A wait of zero seconds only asks for the state and does not block.
  return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Magenta and white checks: impossible to miss on screen.
Image placeholderImage() {
  Image image;
  image.width = image.height = TextureCache::kPlaceholderSize;
  image.rgba.resize(size_t(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.pixel(x, y);
      // Squares of 16 pixels: (0, 0) gives 0 + 0, even and magenta; (16, 0) gives 1 + 0, odd and
      // white; (16, 16) gives 2, magenta again.
      const bool check = ((x / 16) + (y / 16)) % 2 == 0;
      p[0] = 255;
      p[1] = check ? 0 : 255;
      p[2] = 255;
      p[3] = 255;
    }
  }
  return image;
}

}  // namespace

template <class MakeHandle>
RefPtr<Texture> TextureCache::timedTexture(int width, int height, const std::string& name, MakeHandle make) {
  const auto started = std::chrono::steady_clock::now();
  // Without a device the handle stays null, but the texture is still made with its size and
  // counted.
  void* handle = device_ ? make(*device_) : nullptr;
  ++callerWork_.texturesMade;
  callerWork_.textureMs +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return Texture::create(name, width, height, handle, device_);
}

RefPtr<Texture> TextureCache::makeTexture(const Image& image, const std::string& name) {
  return timedTexture(image.width, image.height, name,
                      [&image](RenderDevice& device) { return device.createTexture(image); });
}

RefPtr<Texture> TextureCache::makeTexture(Image&& image, const std::string& name) {
  // The width and height are passed as plain numbers before the lambda runs and moves the image
  // away.
  return timedTexture(image.width, image.height, name, [&image](RenderDevice& device) {
    return device.createTextureTaking(std::move(image));
  });
}

Texture* TextureCache::find(const std::string& key) const {
  auto it = textures_.find(key);
  // The pointer is borrowed: the cache's reference keeps the texture alive, so a caller that keeps
  // it needs a reference of its own.
  return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addImage(const std::string& fileName) {
  if (Texture* cached = find(fileName)) return cached;
  if (auto it = pending_.find(fileName); it != pending_.end()) {
    PendingDecode decode = std::move(it->second);
    // Taken out before the picture is used, so finishBackgroundLoads() does not make the texture a
    // second time.
    pending_.erase(it);
    // A decode on a worker thread is waited for. An asynchronous one is not: unless its result is
    // already there, the file is decoded here and the late answer goes unused.
    DecodedPicture decoded = decode.canWait || isReady(decode.picture)
                                 ? decode.picture.get()
                                 : decodeWithinBounds(decoder_, files_, decode.path);
    return fromDecoded(fileName, decode.path, decoded);
  }
  const std::string path = files_.fullPathForFilename(fileName);
  if (path.empty()) {
    log("Missing picture \"%s\": drawing a placeholder", fileName.c_str());
    return placeholder(fileName);
  }
  ++callerWork_.decodes;
  DecodedPicture decoded = decodeWithinBounds(decoder_, files_, path);
  return fromDecoded(fileName, path, decoded);
}

TextureCache::DecodedPicture TextureCache::decodeWithinBounds(ImageDecoder* decoder, const FileUtils& files,
                                                              const std::string& path) {
  // The file's size is checked before decoding and the image's own size after it. Every refusal,
  // running out of memory included, comes back as a text in place of an image, so the caller has
  // one failure path to handle.
  try {
    if (std::string problem = fileSizeProblem(files, path); !problem.empty()) return {std::nullopt, problem};
    std::optional<Image> image = decoder ? decoder->decodeFile(files, path) : std::nullopt;
    if (!image) return {std::nullopt, "it cannot be decoded"};
    if (std::string problem = sizeProblem({image->width, image->height}); !problem.empty())
      return {std::nullopt, problem};
    return {std::move(image), ""};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, "there is no memory to decode it"};
  }
}

Texture* TextureCache::fromDecoded(const std::string& fileName, const std::string& path,
                                   DecodedPicture& decoded) {
  if (!decoded.image) {
    log("Cannot use picture \"%s\": %s: drawing a placeholder", path.c_str(), decoded.problem.c_str());
    return placeholder(fileName);
  }
  return addImage(std::move(*decoded.image), fileName);
}

void TextureCache::preloadInBackground(const std::string& fileName) {
  if (!backgroundDecoding_ || !decoder_) {
    preload(fileName);
    return;
  }
  // A name already made, being decoded or queued is not taken again, so asking twice costs one
  // decode.
  if (find(fileName) || pending_.count(fileName)) return;
  if (std::find(queued_.begin(), queued_.end(), fileName) == queued_.end()) queued_.push_back(fileName);
  startQueuedDecodes();
}

void TextureCache::setDecoder(ImageDecoder* decoder) {
  if (decoder == decoder_) return;
  // Jobs under way use the old decoder through a plain pointer, so they must end before it is
  // replaced. Names still queued are dropped with them and have to be asked for again.
  stopBackgroundDecodes();
  failed_.clear();
  decoder_ = decoder;
}

void TextureCache::startQueuedDecodes() {
  const size_t most = asynchronousDecoder_ ? kMostAsynchronousDecodesAtOnce : kMostDecodesAtOnce;
  // pending_ also counts pictures decoded but not yet collected, so the limit bounds the decoded
  // images held in memory as well as the decodes running.
  while (!queued_.empty() && pending_.size() < most) {
    const std::string fileName = queued_.front();
    queued_.pop_front();
    // addImage() may have loaded it while it stood in the queue.
    if (find(fileName)) continue;
    const std::string path = files_.fullPathForFilename(fileName);
    if (path.empty()) {
      preload(fileName);  // the placeholder and its log line, now
      continue;
    }
    if (asynchronousDecoder_) {
      pending_[fileName] = {path, decodeAsynchronously(fileName, path), false};
      continue;
    }
    // The job gets its own copies of the pointers and the path, so it reads no member of the cache
    // from another thread.
    ImageDecoder* decoder = decoder_;
    const FileUtils* files = &files_;
    // A packaged task cannot be copied, so the job shares it by pointer.
    auto decode = std::make_shared<std::packaged_task<DecodedPicture()>>(
        [decoder, files, path] { return decodeWithinBounds(decoder, *files, path); });
    pending_[fileName] = {path, decode->get_future()};
    // Set only while no thread runs, so the hook names the decoder that the threads about to start
    // will use.
    if (worker_.runningThreads() == 0) worker_.setThreadExitHook([decoder] { decoder->endThread(); });
    worker_.post([decode] { (*decode)(); });
  }
}

std::future<TextureCache::DecodedPicture> TextureCache::decodeAsynchronously(const std::string& fileName,
                                                                             const std::string& path) {
  // Shared with the callback, which may run after this function has returned.
  auto result = std::make_shared<std::promise<DecodedPicture>>();
  std::future<DecodedPicture> picture = result->get_future();
  // Too large from its header: refused before any decoding, as on the threads.
  if (std::string problem = fileSizeProblem(files_, path); !problem.empty()) {
    result->set_value({std::nullopt, problem});
    return picture;
  }
  // The cache's decoder is looked up when the result comes: by then it may be another.
  asynchronousDecoder_->decode(path, [this, result, fileName, path](std::optional<Image> image) {
    if (!image) {
      // Not wanted any more (taken at once, or the decodes stopped): no decoding for nothing.
      if (!pending_.count(fileName)) return;
      // No image from the asynchronous decoder means trying the cache's own decoder, here in the
      // callback.
      result->set_value(decodeWithinBounds(decoder_, files_, path));
      return;
    }
    std::string problem = sizeProblem({image->width, image->height});
    result->set_value(problem.empty() ? DecodedPicture{std::move(image), ""}
                                      : DecodedPicture{std::nullopt, problem});
  });
  return picture;
}

void TextureCache::stopBackgroundDecodes() {
  queued_.clear();
  worker_.stop();  // waits for the decodes under way
  // Results not collected are thrown away. An asynchronous answer without an image then no longer
  // finds its name and returns early.
  pending_.clear();
}

int TextureCache::finishBackgroundLoads(int limit) {
  int made = 0;
  // At most limit textures are made in a call, which bounds the time it takes; decodes not ready
  // are stepped over without waiting. Placeholders for failed pictures count too.
  for (auto it = pending_.begin(); it != pending_.end() && made < limit;) {
    if (!isReady(it->second.picture)) {
      ++it;
      continue;
    }
    // The name is copied and the decode moved out first, since the erase destroys the entry both
    // live in.
    const std::string fileName = it->first;
    PendingDecode decode = std::move(it->second);
    it = pending_.erase(it);
    DecodedPicture decoded = decode.picture.get();
    fromDecoded(fileName, decode.path, decoded);
    ++made;
  }
  // The places just freed in pending_ go to queued names, so calling this regularly is what keeps
  // a long queue moving.
  startQueuedDecodes();
  return made;
}

Texture* TextureCache::white() {
  if (Texture* white = find(kWhiteKey)) return white;
  Image image;
  image.width = image.height = 2;
  // 2 x 2 pixels of four bytes each, all 255: opaque white.
  image.rgba.assign(16, 255);
  return addImage(image, kWhiteKey);
}

void TextureCache::setWanted(const std::vector<std::string>& names) {
  // Each call replaces the whole set; names left out lose their protection from
  // removeUnusedTextures().
  wanted_.clear();
  wanted_.insert(names.begin(), names.end());
}

void TextureCache::removeUnusedTextures() {
  std::erase_if(textures_, [this](const auto& entry) {
    const auto& [key, texture] = entry;
    // A placeholder is small, and kept so that its file is reported once.
    return texture->referenceCount() == 1 && key != kWhiteKey && !texture->isPlaceholder() &&
           !wanted_.count(key);
  });
}

void TextureCache::removeAll() {
  stopBackgroundDecodes();
  failed_.clear();
  wanted_.clear();
  for (auto& [key, texture] : textures_)
    if (texture->referenceCount() > 1) texture->releaseDeviceObject();
  textures_.clear();
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
  try {
    // The copy of the pixels is made inside the try, so running out of memory for it also ends in
    // a placeholder.
    return addImage(Image(image), key);
  } catch (const std::bad_alloc&) {
    log("Cannot make a texture of \"%s\" (%d x %d): there is no memory for it: drawing a placeholder",
        key.c_str(), image.width, image.height);
    return placeholder(key);
  }
}

Texture* TextureCache::addImage(Image&& image, const std::string& key) {
  // Read before the image is moved away, for the log line below.
  const int width = image.width, height = image.height;
  RefPtr<Texture> texture = makeTexture(std::move(image), key);
  // A null handle is a failure only when there is a device; without one it is the normal case.
  if (device_ && !texture->handle()) {
    log("Cannot make a texture of \"%s\" (%d x %d): there is no room for it: drawing a placeholder",
        key.c_str(), width, height);
    return placeholder(key);
  }
  auto& slot = textures_[key];
  // A texture already under this key loses the cache's reference, but lives on while something
  // else holds it.
  slot = std::move(texture);
  return slot.get();
}

Texture* TextureCache::placeholder(const std::string& fileName) {
  // Without room even for the placeholder, it draws nothing.
  auto& slot = textures_[fileName];
  slot = makeTexture(placeholderImage(), fileName);
  // The mark keeps it through removeUnusedTextures(), so later requests find it under the file's
  // name and do not try the file again.
  slot->markPlaceholder();
  return slot.get();
}

size_t TextureCache::bytesInUse() const {
  size_t total = 0;
  // Counted from width and height at four bytes a pixel, whether or not the texture has a device
  // object.
  for (const auto& [key, texture] : textures_) total += texture->byteSize();
  return total;
}

}  // namespace engine
