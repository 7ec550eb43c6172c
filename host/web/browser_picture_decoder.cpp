/*
 * Hands picture decoding to the page and brings the results back to the texture cache's callbacks.
 * decode() files the callback under a new number and passes that number to the page. The answer
 * comes through the two exported functions at the end: the first gives room for the pixels, the
 * second ends the request and runs the callback.
 */
#include "host/web/browser_picture_decoder.h"

#include <emscripten.h>

#include <new>
#include <unordered_map>

#include "engine/render/asynchronous_decoder.h"
#include "engine/render/texture_cache.h"

namespace host::web {
namespace {

// Each picture asked for waits under a number until the worker's answer comes.
class BrowserDecoder : public engine::AsynchronousDecoder {
 public:
  void decode(const std::string& path, Finished finished) override {
    const int id = nextId_++;
    // Filed before the page is called, so that an answer finds its entry however soon it comes.
    waiting_[id] = {std::move(finished), std::nullopt};
    EM_ASM({ Module['decodePictureInBrowser']($0, UTF8ToString($1)); }, id, path.c_str());
  }

  // Room for the decoded pixels, or null (no such picture, or no memory).
  uint8_t* pixels(int id, int width, int height) {
    auto it = waiting_.find(id);
    if (it == waiting_.end() || width <= 0 || height <= 0) return nullptr;
    try {
      engine::Image& image = it->second.image.emplace();
      image.width = width;
      image.height = height;
      image.rgba.resize(size_t(width) * size_t(height) * 4);
      // The pointer holds until finish(): other requests may rehash the map, but that does not
      // move its elements.
      return image.rgba.data();
    } catch (const std::bad_alloc&) {
      it->second.image.reset();
      return nullptr;
    }
  }

  void finish(int id, bool decoded) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return;
    Waiting done = std::move(it->second);
    // The entry goes before the callback runs, so the callback may ask for another picture and
    // change the map. A second answer under this number is then ignored.
    waiting_.erase(it);
    // Drops pixels that were given room but not properly filled; the callback gets an empty
    // optional.
    if (!decoded) done.image.reset();
    done.finished(std::move(done.image));
  }

 private:
  struct Waiting {
    Finished finished;
    std::optional<engine::Image> image;
  };
  int nextId_ = 1;
  std::unordered_map<int, Waiting> waiting_;
};

BrowserDecoder& browserDecoder() {
  static BrowserDecoder* decoder = new BrowserDecoder();  // lives as long as the page
  return *decoder;
}

}  // namespace

bool decodePicturesInTheBrowser(engine::TextureCache& textures) {
  if (!EM_ASM_INT(
          { return Module['canDecodePicturesInBrowser'] && Module['canDecodePicturesInBrowser']() ? 1 : 0; }))
    return false;
  engine::TextureCache& cache = textures;
  cache.setAsynchronousDecoder(&browserDecoder());
  cache.setBackgroundDecoding(true);
  return true;
}

}  // namespace host::web

extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* pobblewick_picture_pixels(int id, int width, int height) {
  return host::web::browserDecoder().pixels(id, width, height);
}

extern "C" EMSCRIPTEN_KEEPALIVE void pobblewick_picture_finished(int id, int decoded) {
  host::web::browserDecoder().finish(id, decoded != 0);
}
