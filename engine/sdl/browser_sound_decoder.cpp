// The page's sound effects decoded by the browser's own audio decoder
// (decodeAudioData on an offline context at the mixer's rate, so the browser
// resamples too), asynchronously: the page has one thread, and an MP3 decoded
// by SDL_mixer there takes a whole frame and more. Built for the web only.
#include <emscripten.h>

#include <cstring>
#include <new>
#include <unordered_map>

#include "engine/sdl/asynchronous_sound_decoder.h"
#include "engine/sdl/browser_adaptations.h"

namespace engine::sdl {
namespace {

// Each sound asked for waits under a number until the browser's answer comes.
class BrowserSoundDecoder : public AsynchronousSoundDecoder {
 public:
  void decode(std::string bytes, int rate, Finished finished) override;

  // Room for the samples of a decoded sound, one channel after another, or
  // null (no such request, or no memory).
  float* samples(int id, int channels, int frames) {
    auto it = waiting_.find(id);
    if (it == waiting_.end() || channels <= 0 || frames <= 0) return nullptr;
    try {
      it->second.planar.resize(size_t(channels) * size_t(frames));
      it->second.channels = channels;
      return it->second.planar.data();
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }

  // Room for the text of why the browser could not decode a sound.
  char* problem(int id, int bytes) {
    auto it = waiting_.find(id);
    if (it == waiting_.end() || bytes <= 0) return nullptr;
    it->second.problem.assign(size_t(bytes), '\0');
    return it->second.problem.data();
  }

  void finish(int id, bool decoded) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return;
    Waiting done = std::move(it->second);
    waiting_.erase(it);
    done.problem.resize(std::strlen(done.problem.c_str()));
    if (!decoded || done.planar.empty()) {
      done.finished(std::nullopt, done.problem.empty() ? "no samples" : done.problem);
      return;
    }
    std::optional<Samples> samples;
    try {
      samples = interleaved(done.planar, done.channels);
    } catch (const std::bad_alloc&) {
      done.finished(std::nullopt, "no memory for its samples");
      return;
    }
    done.finished(std::move(samples), "");
  }

 private:
  struct Waiting {
    Finished finished;
    int channels = 0;
    std::vector<float> planar;
    std::string problem;
  };

  static Samples interleaved(const std::vector<float>& planar, int channels) {
    Samples samples;
    samples.channels = channels;
    samples.interleaved.resize(planar.size());
    const size_t frames = planar.size() / size_t(channels);
    for (size_t c = 0; c < size_t(channels); ++c)
      for (size_t f = 0; f < frames; ++f)
        samples.interleaved[f * size_t(channels) + c] = planar[c * frames + f];
    return samples;
  }

  int nextId_ = 1;
  std::unordered_map<int, Waiting> waiting_;
};

BrowserSoundDecoder& decoder() {
  static BrowserSoundDecoder* one = new BrowserSoundDecoder();  // lives as long as the page
  return *one;
}

// The file's bytes are copied out at once; the answer comes in a later event
// through the three functions at the end of this file.
EM_JS(void, decode_sound_in_browser, (int id, const char* bytes, int size, int rate), {
  var Context = self.OfflineAudioContext || self.webkitOfflineAudioContext;
  var copy = HEAPU8.slice(bytes, bytes + size);
  new Promise(function(resolve, reject) {
    var decoding = new Context(2, 1, rate).decodeAudioData(copy.buffer, resolve, reject);
    if (decoding && decoding.then) decoding.then(resolve, reject);
  })
      .then(
          function(sound) {
            var frames = sound.length;
            var to = _pobblewick_sound_samples(id, sound.numberOfChannels, frames);
            for (var c = 0; to && c < sound.numberOfChannels; ++c)
              HEAPF32.set(sound.getChannelData(c), (to >> 2) + c * frames);
            _pobblewick_sound_finished(id, to ? 1 : 0);
          },
          function(error) {
            var text = String(error || 'the browser cannot decode it');
            if (!Module['soundRefusalTold']) {
              Module['soundRefusalTold'] = true;
              console.log('pobblewick: the browser cannot decode a sound (' + text +
                          '): the game decodes it');
            }
            var length = lengthBytesUTF8(text) + 1;
            var to = _pobblewick_sound_problem(id, length);
            if (to) stringToUTF8(text, to, length);
            _pobblewick_sound_finished(id, 0);
          });
});

void BrowserSoundDecoder::decode(std::string bytes, int rate, Finished finished) {
  const int id = nextId_++;
  waiting_[id].finished = std::move(finished);
  decode_sound_in_browser(id, bytes.data(), int(bytes.size()), rate);
}

}  // namespace

AsynchronousSoundDecoder* browserSoundDecoder() {
  if (!EM_ASM_INT({ return self.OfflineAudioContext || self.webkitOfflineAudioContext ? 1 : 0; }))
    return nullptr;
  return &decoder();
}

}  // namespace engine::sdl

extern "C" EMSCRIPTEN_KEEPALIVE float* pobblewick_sound_samples(int id, int channels, int frames) {
  return engine::sdl::decoder().samples(id, channels, frames);
}

extern "C" EMSCRIPTEN_KEEPALIVE char* pobblewick_sound_problem(int id, int bytes) {
  return engine::sdl::decoder().problem(id, bytes);
}

extern "C" EMSCRIPTEN_KEEPALIVE void pobblewick_sound_finished(int id, int decoded) {
  engine::sdl::decoder().finish(id, decoded != 0);
}
