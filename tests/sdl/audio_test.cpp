// Music and effects on SDL_mixer with the dummy sound driver: no sound card,
// but real decoding, channels and playing state.
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/platform/file_utils.h"
#include "engine/sdl/pitch_resampler.h"
#include "engine/sdl/sdl_audio_engine.h"
#include "sdl_fixture.h"
#include "tests/engine/test_backend.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a 440 Hz tone: a 44-byte header, then the samples.
void writeTone(const fs::path& path, float seconds, uint32_t rate = 22050) {
  // One mono frame is one 16-bit sample, hence two bytes: 2 seconds at 22050 give 44100 frames and
  // 88200 bytes.
  const uint32_t frames = uint32_t(float(rate) * seconds), bytes = frames * 2;
  std::ofstream out(path, std::ios::binary);
  // Both helpers write the host's own byte order, which matches the little-endian fields of a WAV
  // only on a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size counts what follows its own field: the remaining 36 header bytes plus the
  // samples.
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
  // The format chunk: 16 bytes long, PCM, one channel, the rate, bytes per second, two bytes per
  // frame, 16 bits per sample.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4), u32(bytes);
  for (uint32_t i = 0; i < frames; ++i)
    u16(uint16_t(int16_t(8000 * std::sin(2 * kPi * 440 * float(i) / float(rate)))));
}

// Gives each test an open player on the dummy driver, with its own sound files searched before the
// game's assets. Log lines are kept so that tests can count how often a failure was reported.
class AudioTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kMixerRate = 44100;
  void SetUp() override {
    // Set before the player is made, because SDL picks its driver when audio is initialised. The
    // final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    parts.lines = [this](LogPriority, const std::string&, const std::string& line) {
      logLines.push_back(line);
    };
    engine.plugIn(&parts);
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("pobblewick_audio_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Two seconds is long enough for a one-shot play to be still sounding when a test asks about
    // it a moment later.
    writeTone(dir / "tone.wav", 2.0f);
    writeTone(dir / "other.wav", 2.0f);
    // At the dummy device's rate: decoded without resampling.
    writeTone(dir / "level.wav", 0.5f, kMixerRate);
    writeTone(dir / "level2.wav", 0.5f, kMixerRate);
    // Exists and can be read but holds no audio, so it fails at decoding, where a missing file
    // fails at reading.
    std::ofstream(dir / "broken.wav") << "this is not a sound";
    engine.files().setSearchPaths({dir.string(), POBBLEWICK_ASSET_DIR});
    audio = std::make_unique<sdl::SdlAudioEngine>();
    audio->readFrom(&engine.files());
    // A fatal failure here makes GoogleTest skip the test body, so tests may use the player
    // without checking it again.
    ASSERT_TRUE(audio->isOpen());
  }
  void TearDown() override {
    // The player goes before its files and while the engine it reads through is still alive. A
    // test that has already reset it leaves a null pointer, on which this does nothing.
    audio.reset();
    fs::remove_all(dir);
  }
  size_t logLinesContaining(const std::string& text) const {
    size_t n = 0;
    // Adds 0 or 1 for each line, so a line that holds the text twice still counts once.
    for (const std::string& line : logLines) n += line.find(text) != std::string::npos;
    return n;
  }

  fs::path dir;
  std::vector<std::string> logLines;
  Engine engine;
  TestBackend parts;
  // Held by pointer so that a test can destroy the player early, with decodes still pending.
  std::unique_ptr<sdl::SdlAudioEngine> audio;
};

TEST_F(AudioTest, MusicPlaysLoopingStopsAndKeepsItsVolume) {
  audio->preloadBackgroundMusic("tone.wav");
  audio->playBackgroundMusic("tone.wav", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->setBackgroundMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
  // Above the range, so it must be clamped to 1 and not stored as given.
  audio->setBackgroundMusicVolume(3.0f);
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  // The game's music is MP3.
  audio->playBackgroundMusic("BG_sound.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  // One decode for tone.wav, shared by the preload and the play, and one for the MP3.
  EXPECT_EQ(audio->decodedSounds(), 2u);
}

TEST_F(AudioTest, EffectsGetIdsAndStopOneByOneOrAllTogether) {
  // A loop never ends by itself, so when it is no longer playing below, only stopEffect can be the
  // cause.
  const unsigned looping = audio->playEffect("tone.wav", true, 1.0f, -0.5f, 0.8f);
  const unsigned once = audio->playEffect("other.wav", false, 1.0f, 1.0f, 0.3f);
  const unsigned again = audio->playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f);
  EXPECT_NE(looping, 0u);
  EXPECT_NE(once, looping);
  EXPECT_NE(again, once);
  EXPECT_TRUE(audio->isEffectPlaying(looping));
  EXPECT_TRUE(audio->isEffectPlaying(once));
  audio->stopEffect(looping);
  EXPECT_FALSE(audio->isEffectPlaying(looping));
  EXPECT_TRUE(audio->isEffectPlaying(once));
  audio->setEffectsVolume(0.5f);
  EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);
  audio->stopAllEffects();
  EXPECT_FALSE(audio->isEffectPlaying(once));
  EXPECT_FALSE(audio->isEffectPlaying(again));
  EXPECT_EQ(audio->decodedSounds(), 2u) << "each file decoded once";
}

TEST_F(AudioTest, EachPitchOfAnEffectIsDecodedOnce) {
  audio->preloadEffect("tone.wav");
  audio->preloadEffect("tone.wav");
  EXPECT_EQ(audio->decodedSounds(), 1u);
  EXPECT_NE(audio->playEffect("tone.wav", false, 1.5f, 0.0f, 1.0f), 0u);
  EXPECT_NE(audio->playEffect("tone.wav", false, 1.5f, 0.0f, 1.0f), 0u);
  EXPECT_EQ(audio->decodedSounds(), 2u);
  EXPECT_NE(audio->playEffect("tone.wav", false, 0.01f, 0.0f, 1.0f), 0u) << "clamped, not refused";
  EXPECT_NE(audio->playEffect("Dressup Particle.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
  // The count is per file and pitch: tone.wav at 1, at 1.5 and at the clamped lowest pitch makes
  // three, and the MP3 is the fourth. Repeats at the same pitch add nothing.
  EXPECT_EQ(audio->decodedSounds(), 4u);
}

TEST_F(AudioTest, MissingOrBrokenFilesPlayNothingAndLogOneLineEach) {
  // Three rounds show that a failure is remembered: each play keeps returning 0, but only the
  // first attempt logs.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(audio->playEffect("missing.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio->playEffect("broken.wav", true, 2.0f, 0.0f, 1.0f), 0u);
    audio->playBackgroundMusic("missing.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  }
  EXPECT_EQ(logLinesContaining("missing.wav"), 1u);
  EXPECT_EQ(logLinesContaining("broken.wav"), 1u);
  EXPECT_EQ(logLinesContaining("missing.mp3"), 1u);
  // Neither 0, the id of a failed play, nor an id that was never given out may upset the player.
  audio->stopEffect(0);
  audio->stopEffect(12345);
  EXPECT_EQ(audio->decodedSounds(), 0u);
}

// Effects decoded on worker threads play as the ones decoded on the spot, and
// a bad file still logs one line; decodes still under way when the player
// goes are waited for and freed.
TEST_F(AudioTest, EffectsDecodedInTheBackgroundPlayAndFailAsTheOthers) {
  audio->setBackgroundDecoding(true);
  // The second round asks again for files that may still be decoding or may already have failed;
  // neither may lead to a second decode or a second log line.
  for (int round = 0; round < 2; ++round)
    for (const char* file : {"tone.wav", "Dressup Particle.mp3", "broken.wav", "missing.wav"})
      audio->preloadEffect(file);
  // Nothing waits between the preloads and these plays, so a play has to cope with a decode that
  // is still running and still return a real id.
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(audio->playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_NE(audio->playEffect("Dressup Particle.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio->playEffect("broken.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio->playEffect("missing.wav", false, 1.0f, 0.0f, 1.0f), 0u);
  }
  EXPECT_EQ(audio->decodedSounds(), 2u);
  EXPECT_EQ(logLinesContaining("broken.wav"), 1u);
  EXPECT_EQ(logLinesContaining("missing.wav"), 1u);
  audio->preloadEffect("other.wav");
  audio.reset();
}

// Holds every file it is asked for until the test answers: with the samples
// of a WAV that writeTone made (as a browser's decoder turns it into floats),
// or with a failure.
class HeldDecoder : public sdl::AsynchronousSoundDecoder {
 public:
  // Returns without calling finished, which leaves the effect on its way until answerAll runs.
  void decode(std::string bytes, int rate, Finished finished) override {
    requests.push_back({std::move(bytes), rate, std::move(finished)});
  }
  void answerAll(bool decoded = true) {
    // The list is taken over before any callback runs, so a decode requested from inside a
    // callback joins a fresh list for the next answerAll and cannot disturb this loop.
    std::vector<Request> answering = std::move(requests);
    requests.clear();
    for (Request& request : answering) {
      // Anything shorter than the 44-byte header is refused even when decoding is allowed; the 19
      // bytes of broken.wav and the empty file end here.
      if (!decoded || request.bytes.size() < 44) {
        request.finished(std::nullopt, "refused");
        continue;
      }
      Samples samples;
      samples.channels = 1;
      // Starts after the header and takes two bytes a step; an odd byte at the end is left out.
      for (size_t at = 44; at + 1 < request.bytes.size(); at += 2) {
        int16_t sample;
        std::memcpy(&sample, request.bytes.data() + at, 2);
        // Maps the 16-bit range to -1 up to just below 1: the tone's peak of 8000 becomes about
        // 0.244.
        samples.interleaved.push_back(float(sample) / 32768.0f);
      }
      request.finished(std::move(samples), "");
    }
  }

  struct Request {
    std::string bytes;
    int rate;
    Finished finished;
  };
  std::vector<Request> requests;
};

// The other decoder's samples become the same chunk SDL_mixer makes of the
// file: as long, at the same level, in the mixer's channels.
TEST_F(AudioTest, AnEffectFromAnotherDecoderPlaysAsSdlMixersOwn) {
  audio->preloadEffect("level.wav");
  // The reference samples must be taken before the other decoder is set, so that SDL_mixer makes
  // them. The second file has the same contents under another name, so it cannot be answered from
  // what is already decoded.
  const std::vector<uint8_t> mixers = audio->effectSamples("level.wav");
  ASSERT_FALSE(mixers.empty());
  HeldDecoder decoder;
  audio->setAsynchronousDecoder(&decoder);
  audio->preloadEffect("level2.wav");
  ASSERT_EQ(decoder.requests.size(), 1u);
  EXPECT_EQ(decoder.requests[0].rate, int(kMixerRate)) << "resampled to the mixer's rate by the decoder";
  EXPECT_TRUE(audio->effectSamples("level2.wav").empty());
  decoder.answerAll();
  const std::vector<uint8_t> others = audio->effectSamples("level2.wav");
  // Fatal when the sizes differ, because the loop below indexes both buffers by the length of one.
  ASSERT_EQ(others.size(), mixers.size());
  int most = 0;
  for (size_t i = 0; i + 1 < others.size(); i += 2) {
    int16_t a, b;
    std::memcpy(&a, mixers.data() + i, 2);
    std::memcpy(&b, others.data() + i, 2);
    // The subtraction is done in int, so two samples of opposite sign cannot overflow. A
    // difference of 1 is allowed for rounding on the way through float and back.
    most = std::max(most, std::abs(a - b));
  }
  EXPECT_LE(most, 1) << "the level differs";
}

// While an effect is on its way a one-shot play of it plays nothing and a
// loop starts once it has come, unless stopped first; each file is asked for
// once; what the other decoder refuses SDL_mixer decodes, and a file neither
// can decode logs one line.
TEST_F(AudioTest, EffectsOnTheirWayFromAnotherDecoder) {
  HeldDecoder decoder;
  audio->setAsynchronousDecoder(&decoder);
  audio->preloadEffect("tone.wav");
  audio->preloadEffect("tone.wav");
  EXPECT_EQ(audio->effectsArriving(), 1u);
  EXPECT_EQ(audio->playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f), 0u);
  // This loop is cancelled while its file is still on the way, but the request itself stays open:
  // the later loop of other.wav joins it without asking again.
  audio->playEffect("other.wav", true, 1.0f, 0.0f, 1.0f);
  audio->stopAllEffects();
  const unsigned loop = audio->playEffect("tone.wav", true, 1.5f, 0.0f, 1.0f);
  const unsigned stopped = audio->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
  EXPECT_NE(loop, 0u);
  EXPECT_NE(stopped, loop);
  audio->stopEffect(stopped);
  const unsigned later = audio->playEffect("other.wav", true, 1.0f, 0.0f, 1.0f);
  audio->preloadEffect("broken.wav");
  audio->preloadEffect("missing.wav");
  std::ofstream(dir / "empty.wav").close();
  audio->preloadEffect("empty.wav");
  // tone.wav, other.wav, broken.wav and empty.wav. The second pitch of tone.wav needs no request
  // of its own, and missing.wav has no bytes to hand over.
  EXPECT_EQ(decoder.requests.size(), 4u);
  EXPECT_EQ(audio->effectsArriving(), 4u);
  EXPECT_TRUE(audio->isEffectPlaying(loop)) << "a waiting loop counts as playing";
  // Silence is about what sounds now, so it holds although the waiting loop already counts as
  // playing.
  EXPECT_TRUE(audio->isSilent());

  decoder.answerAll();
  EXPECT_EQ(audio->effectsArriving(), 0u);
  EXPECT_TRUE(audio->isEffectPlaying(loop));
  EXPECT_TRUE(audio->isEffectPlaying(later));
  EXPECT_FALSE(audio->isEffectPlaying(stopped));
  EXPECT_FALSE(audio->isSilent());
  for (const char* bad : {"broken.wav", "missing.wav", "empty.wav"})
    EXPECT_EQ(logLinesContaining(bad), 1u) << bad;
  audio->stopAllEffects();
  EXPECT_TRUE(audio->isSilent()) << "the stopped loops started after all";

  audio->preloadEffect("level.wav");
  decoder.answerAll(false);
  EXPECT_NE(audio->playEffect("level.wav", false, 1.0f, 0.0f, 1.0f), 0u) << "SDL_mixer stands in";
  EXPECT_EQ(audio->decodedSounds(), 4u) << "tone.wav at two pitches, other.wav, level.wav";
}

// The decoder outlives the player and still holds its callback. The waiting loop gives that
// callback something to start, and the test passes if answering does not touch the destroyed
// player.
TEST_F(AudioTest, AnAnswerAfterThePlayerHasGoneIsDropped) {
  HeldDecoder decoder;
  audio->setAsynchronousDecoder(&decoder);
  audio->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
  audio.reset();
  decoder.answerAll();
}

TEST(PitchResamplerTest, PitchChangesTheLengthAndInterpolatesBetweenSamples) {
  const std::vector<int16_t> ramp = {0, 100, 200, 300, 400, 500, 600, 700};
  // At pitch 2 every second frame is taken, so 8 frames become 4.
  EXPECT_EQ(sdl::resampleForPitch(ramp.data(), 8, 1, 2.0f), (std::vector<int16_t>{0, 200, 400, 600}));
  const std::vector<int16_t> slow = sdl::resampleForPitch(ramp.data(), 8, 1, 0.5f);
  ASSERT_EQ(slow.size(), 16u);
  // At pitch 0.5 output sample 1 lies at input position 0.5, halfway between 0 and 100. Sample 15
  // lies at 7.5, past the last input sample.
  EXPECT_EQ(slow[1], 50);
  EXPECT_EQ(slow[15], 700) << "the last sample is held, not read past";
  // Stereo frames keep their channels apart.
  const std::vector<int16_t> stereo = {0, -10, 100, -110, 200, -210, 300, -310};
  // The length is given in frames, not samples: 4 stereo frames become 2, each keeping its left
  // and right value together.
  EXPECT_EQ(sdl::resampleForPitch(stereo.data(), 4, 2, 2.0f), (std::vector<int16_t>{0, -10, 200, -210}));
  // With the pitch held to 4, 8 frames leave 8 / 4 = 2.
  EXPECT_EQ(sdl::resampleForPitch(ramp.data(), 8, 1, 100.0f).size(), 2u) << "clamped to 4";
  EXPECT_TRUE(sdl::resampleForPitch(nullptr, 0, 1, 1.0f).empty());
}

}  // namespace
}  // namespace engine::testing
