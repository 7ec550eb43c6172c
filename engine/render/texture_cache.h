// Pictures are loaded once and shared. A picture that is missing, cannot be
// decoded or finds no room in memory becomes a visible placeholder of a fixed
// size, with one log line.
// The cache holds one reference to each picture it keeps; removeUnusedTextures
// gives back those nobody else holds (at a scene change), except the ones
// wanted soon.
#pragma once

#include <deque>
#include <future>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/asynchronous_decoder.h"
#include "engine/render/decode_worker.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine {

class FileUtils;
class ImageDecoder;
class RenderDevice;
struct Image;

class TextureCache {
 public:
  static constexpr int kPlaceholderSize = 64;
  // The asynchronous decoder's pictures decode beside the game, not on its
  // threads: more of them run at once.
  static constexpr int kMostAsynchronousDecodesAtOnce = 6;

  // Picture files are found and read through files, borrowed for the cache's life.
  explicit TextureCache(const FileUtils& files) : files_(files) {}
  const FileUtils& files() const { return files_; }

  // Changing the decoder first ends the background decodes of the old one.
  void setDecoder(ImageDecoder* decoder);
  ImageDecoder* decoder() const { return decoder_; }
  void setDevice(RenderDevice* device) { device_ = device; }
  RenderDevice* device() const { return device_; }

  // Never null: a missing picture gives the placeholder.
  Texture* addImage(const std::string& fileName);
  // A texture made from pixels (a label, a particle file's embedded picture),
  // kept under the given key.
  Texture* addImage(const Image& image, const std::string& key);
  // The same, the pixels taken over (a picture just decoded).
  Texture* addImage(Image&& image, const std::string& key);
  Texture* find(const std::string& key) const;
  // A white picture for flat colour fills.
  Texture* white();
  // Decodes the picture now so that a later addImage costs nothing.
  bool preload(const std::string& fileName) { return !addImage(fileName)->isPlaceholder(); }

  // With background decoding on, preloadInBackground decodes on a worker
  // thread and finishBackgroundLoads turns finished pictures into textures on
  // the calling (main) thread, a few a frame, so a big picture never costs a
  // frame its decoding. An addImage for a picture still decoding waits for it.
  // Off (the default, in tests, and where there are no threads),
  // preloadInBackground is preload and no thread is ever started. The
  // decoding threads are joined by removeAll.
  void setBackgroundDecoding(bool on) { backgroundDecoding_ = on; }
  // Background decodes go to this decoder instead of the threads (the page,
  // which has none). A picture it cannot decode is decoded by the cache's own
  // decoder when its result comes back; one asked for before its result has
  // come back is decoded at once the same way, and its late result is dropped.
  void setAsynchronousDecoder(AsynchronousDecoder* decoder) { asynchronousDecoder_ = decoder; }
  void preloadInBackground(const std::string& fileName);
  // Makes textures of up to limit finished decodes; returns how many.
  int finishBackgroundLoads(int limit);
  size_t backgroundLoadsPending() const { return pending_.size() + queued_.size(); }

  // Pictures made from pixels elsewhere (a particle file's embedded picture)
  // that could not be made: remembered so that the work and its log line
  // happen once. Forgotten by removeAll and with a new decoder.
  void rememberFailure(const std::string& key) { failed_.insert(key); }
  bool failedBefore(const std::string& key) const { return failed_.count(key) != 0; }

  // The pictures that will be wanted soon (the next screen's, named ahead of
  // it): removeUnusedTextures keeps them even while nothing holds them.
  void setWanted(const std::vector<std::string>& names);
  // Destroys every cached texture that only the cache holds, except the white
  // one, the placeholders and the wanted ones.
  void removeUnusedTextures();

  // Forgets every texture; one still held elsewhere loses its device object
  // now (its device may be going) and draws nothing from then on.
  void removeAll();
  size_t count() const { return textures_.size(); }
  size_t bytesInUse() const;

  // A texture held by the caller (not cached).
  RefPtr<Texture> makeTexture(const Image& image, const std::string& name);
  RefPtr<Texture> makeTexture(Image&& image, const std::string& name);

  // Picture work done on the thread that uses the cache (the main thread),
  // counted since the start, for frame reports: picture files decoded there
  // rather than on a worker, and the textures made with the time they took.
  struct CallerWork {
    long decodes = 0;
    long texturesMade = 0;
    double textureMs = 0.0;
  };
  const CallerWork& callerWork() const { return callerWork_; }

 private:
  Texture* placeholder(const std::string& fileName);
  // The device's object for a picture, timed and counted as the caller's work.
  template <class MakeHandle>
  RefPtr<Texture> timedTexture(int width, int height, const std::string& name, MakeHandle make);
  // The texture of a decoded picture, or the placeholder with its log line.
  struct DecodedPicture {
    std::optional<Image> image;
    std::string problem;  // why there is no image
  };
  // Decodes a picture file, refusing one too large from its header (before
  // decoding) or, where the header cannot tell, from the decoded size.
  static DecodedPicture decodeWithinBounds(ImageDecoder* decoder, const FileUtils& files,
                                           const std::string& path);
  Texture* fromDecoded(const std::string& fileName, const std::string& path, DecodedPicture& decoded);

  // Starts queued decodes while fewer than the most at once run.
  void startQueuedDecodes();
  // Drops the pictures waiting to decode and joins the decoding threads.
  void stopBackgroundDecodes();

  static constexpr int kMostDecodesAtOnce = 2;

  // Hands a queued picture to the asynchronous decoder.
  std::future<DecodedPicture> decodeAsynchronously(const std::string& fileName, const std::string& path);

  struct PendingDecode {
    std::string path;
    std::future<DecodedPicture> picture;
    bool canWait = true;  // false for an asynchronous decode: its result needs the main thread
  };

  const FileUtils& files_;
  ImageDecoder* decoder_ = nullptr;
  RenderDevice* device_ = nullptr;
  std::unordered_map<std::string, RefPtr<Texture>> textures_;
  std::unordered_set<std::string> wanted_;
  bool backgroundDecoding_ = false;
  AsynchronousDecoder* asynchronousDecoder_ = nullptr;
  std::unordered_map<std::string, PendingDecode> pending_;
  std::deque<std::string> queued_;
  std::unordered_set<std::string> failed_;
  CallerWork callerWork_;
  DecodeWorker worker_{kMostDecodesAtOnce};
};

}  // namespace engine
