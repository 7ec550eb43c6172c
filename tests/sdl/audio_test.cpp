// Music and effects on SDL_mixer with the dummy sound driver: no sound card,
// but real decoding, channels and playing state.
#include <unistd.h>

#include <cmath>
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

// A mono 16-bit WAV of a 440 Hz tone.
void writeTone(const fs::path& path, float seconds) {
  const uint32_t rate = 22050, frames = uint32_t(float(rate) * seconds), bytes = frames * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4), u32(bytes);
  for (uint32_t i = 0; i < frames; ++i)
    u16(uint16_t(int16_t(8000 * std::sin(2 * kPi * 440 * float(i) / float(rate)))));
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    parts.lines = [this](LogPriority, const std::string&, const std::string& line) {
      logLines.push_back(line);
    };
    engine.plugIn(&parts);
    dir = fs::temp_directory_path() / ("pobblewick_audio_" + std::to_string(getpid()));
    fs::create_directories(dir);
    writeTone(dir / "tone.wav", 2.0f);
    writeTone(dir / "other.wav", 2.0f);
    std::ofstream(dir / "broken.wav") << "this is not a sound";
    engine.files().setSearchPaths({dir.string(), POBBLEWICK_ASSET_DIR});
    audio = std::make_unique<sdl::SdlAudioEngine>();
    audio->readFrom(&engine.files());
    ASSERT_TRUE(audio->isOpen());
  }
  void TearDown() override {
    audio.reset();
    fs::remove_all(dir);
  }
  size_t logLinesContaining(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : logLines) n += line.find(text) != std::string::npos;
    return n;
  }

  fs::path dir;
  std::vector<std::string> logLines;
  Engine engine;
  TestBackend parts;
  std::unique_ptr<sdl::SdlAudioEngine> audio;
};

TEST_F(AudioTest, MusicPlaysLoopingStopsAndKeepsItsVolume) {
  audio->preloadBackgroundMusic("tone.wav");
  audio->playBackgroundMusic("tone.wav", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->setBackgroundMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
  audio->setBackgroundMusicVolume(3.0f);
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  // The game's music is MP3.
  audio->playBackgroundMusic("BG_sound.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->decodedSounds(), 2u);
}

TEST_F(AudioTest, EffectsGetIdsAndStopOneByOneOrAllTogether) {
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
  EXPECT_EQ(audio->decodedSounds(), 4u);
}

TEST_F(AudioTest, MissingOrBrokenFilesPlayNothingAndLogOneLineEach) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(audio->playEffect("missing.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio->playEffect("broken.wav", true, 2.0f, 0.0f, 1.0f), 0u);
    audio->playBackgroundMusic("missing.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  }
  EXPECT_EQ(logLinesContaining("missing.wav"), 1u);
  EXPECT_EQ(logLinesContaining("broken.wav"), 1u);
  EXPECT_EQ(logLinesContaining("missing.mp3"), 1u);
  audio->stopEffect(0);
  audio->stopEffect(12345);
  EXPECT_EQ(audio->decodedSounds(), 0u);
}

// Effects decoded on worker threads play as the ones decoded on the spot, and
// a bad file still logs one line; decodes still under way when the player
// goes are waited for and freed.
TEST_F(AudioTest, EffectsDecodedInTheBackgroundPlayAndFailAsTheOthers) {
  audio->setBackgroundDecoding(true);
  for (int round = 0; round < 2; ++round)
    for (const char* file : {"tone.wav", "Dressup Particle.mp3", "broken.wav", "missing.wav"})
      audio->preloadEffect(file);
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

TEST(PitchResamplerTest, PitchChangesTheLengthAndInterpolatesBetweenSamples) {
  const std::vector<int16_t> ramp = {0, 100, 200, 300, 400, 500, 600, 700};
  EXPECT_EQ(sdl::resampleForPitch(ramp.data(), 8, 1, 2.0f), (std::vector<int16_t>{0, 200, 400, 600}));
  const std::vector<int16_t> slow = sdl::resampleForPitch(ramp.data(), 8, 1, 0.5f);
  ASSERT_EQ(slow.size(), 16u);
  EXPECT_EQ(slow[1], 50);
  EXPECT_EQ(slow[15], 700) << "the last sample is held, not read past";
  // Stereo frames keep their channels apart.
  const std::vector<int16_t> stereo = {0, -10, 100, -110, 200, -210, 300, -310};
  EXPECT_EQ(sdl::resampleForPitch(stereo.data(), 4, 2, 2.0f), (std::vector<int16_t>{0, -10, 200, -210}));
  EXPECT_EQ(sdl::resampleForPitch(ramp.data(), 8, 1, 100.0f).size(), 2u) << "clamped to 4";
  EXPECT_TRUE(sdl::resampleForPitch(nullptr, 0, 1, 1.0f).empty());
}

}  // namespace
}  // namespace engine::testing
