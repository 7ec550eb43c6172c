#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "engine/platform/file_utils.h"
#include "engine_fixture.h"
#include "test_backend.h"

namespace engine::testing {
namespace {

// "p1.png", "p2.png"... Built by appending: GCC 12 at -O3 warns falsely
// (-Wrestrict) about a literal plus a temporary string.
std::string pictureName(int i) {
  std::string name = "p";
  name += std::to_string(i);
  name += ".png";
  return name;
}

// Decodes any file as a picture 10 wide and as tall as the file is long,
// slowly, from whatever thread calls it, noting the threads it ran on and the
// threads that ended.
class SlowDecoder : public ImageDecoder {
 public:
  std::optional<Image> decodeFile(const FileUtils&, const std::string& path) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++calls;
    {
      std::lock_guard<std::mutex> lock(threadsMutex);
      decodingThreads.insert(std::this_thread::get_id());
    }
    Image image;
    image.width = 10;
    image.height = int(std::filesystem::file_size(path));
    image.rgba.assign(size_t(image.width) * image.height * 4, 255);
    return image;
  }
  std::optional<Image> decodeMemory(const uint8_t*, size_t) override { return std::nullopt; }
  void endThread() override {
    std::lock_guard<std::mutex> lock(threadsMutex);
    endedThreads.push_back(std::this_thread::get_id());
  }
  std::atomic<int> calls{0};
  std::mutex threadsMutex;
  std::set<std::thread::id> decodingThreads;
  std::vector<std::thread::id> endedThreads;
};

class BackgroundDecodingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("decoding-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int i = 1; i <= 4; ++i) std::ofstream(dir / pictureName(i)) << std::string(size_t(i), 'x');
    engine->files().setSearchPaths({dir.string()});
    parts.pictures = &decoder;
    engine->plugIn(&parts);
    cache().setBackgroundDecoding(true);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  TextureCache& cache() { return engine->textures(); }

  std::filesystem::path dir;
  SlowDecoder decoder;
  // After what it lends, so it plugs out (and the decodes end) first.
  TestBackend parts;
};

TEST_F(BackgroundDecodingTest, PicturesDecodeOffTheMainThreadAndBecomeTexturesAFewAFrame) {
  const TextureCache::CallerWork before = cache().callerWork();
  for (int i = 1; i <= 4; ++i) cache().preloadInBackground(pictureName(i));
  EXPECT_EQ(cache().backgroundLoadsPending(), 4u);
  EXPECT_EQ(cache().find("p1.png"), nullptr);
  int made = 0;
  for (int tries = 0; tries < 5000 && made < 4; ++tries) {
    const int now = cache().finishBackgroundLoads(1);
    EXPECT_LE(now, 1);
    made += now;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(made, 4);
  EXPECT_EQ(cache().backgroundLoadsPending(), 0u);
  EXPECT_EQ(cache().find("p3.png")->height(), 3);
  EXPECT_EQ(decoder.calls, 4);
  // Counted as the main thread's work: the textures, not the decodes.
  EXPECT_EQ(cache().callerWork().decodes, before.decodes);
  EXPECT_EQ(cache().callerWork().texturesMade, before.texturesMade + 4);
  cache().addImage("missing-here.png");
  cache().setBackgroundDecoding(false);
  cache().preload(pictureName(4));  // already made: nothing decoded
  cache().removeAll();
  cache().preload(pictureName(4));
  EXPECT_EQ(cache().callerWork().decodes, before.decodes + 1);
}

TEST_F(BackgroundDecodingTest, AskingForAPictureStillDecodingWaitsForItAndDecodesItOnce) {
  cache().preloadInBackground("p2.png");
  cache().preloadInBackground("p2.png");
  Sprite* sprite = Sprite::create(*engine, "p2.png");
  EXPECT_EQ(sprite->getContentSize(), Size(10, 2));
  EXPECT_EQ(cache().backgroundLoadsPending(), 0u);
  EXPECT_EQ(decoder.calls, 1);
}

TEST_F(BackgroundDecodingTest, AFewThreadsDecodeEveryPictureAndAreCleanedUpAndJoinedAtTheEnd) {
  for (int pair = 0; pair < 2; ++pair) {
    const std::string first = pictureName(2 * pair + 1);
    const std::string second = pictureName(2 * pair + 2);
    cache().preloadInBackground(first);
    cache().preloadInBackground(second);
    EXPECT_FALSE(cache().addImage(first)->isPlaceholder());
    EXPECT_FALSE(cache().addImage(second)->isPlaceholder());
  }
  EXPECT_EQ(decoder.calls, 4);
  EXPECT_LE(decoder.decodingThreads.size(), 2u);
  EXPECT_EQ(decoder.decodingThreads.count(std::this_thread::get_id()), 0u);
  EXPECT_TRUE(decoder.endedThreads.empty());

  cache().removeAll();
  const std::set<std::thread::id> ended(decoder.endedThreads.begin(), decoder.endedThreads.end());
  EXPECT_EQ(ended.size(), decoder.endedThreads.size());  // each thread once
  for (std::thread::id thread : decoder.decodingThreads) EXPECT_EQ(ended.count(thread), 1u);
}

TEST_F(BackgroundDecodingTest, AMissingPictureIsThePlaceholderAtOnce) {
  cache().preloadInBackground("missing.png");
  EXPECT_EQ(cache().backgroundLoadsPending(), 0u);
  EXPECT_TRUE(cache().find("missing.png")->isPlaceholder());
}

// Keeps each file it is given until the test hands back a result: a picture
// 7 wide, or nothing (a file it cannot decode).
class HeldDecoder : public AsynchronousDecoder {
 public:
  void decode(const std::string&, Finished finished) override { waiting.push_back(std::move(finished)); }
  // Hands back the result of the first file still waiting.
  void finishFirst(bool decoded) {
    Finished finished = std::move(waiting.front());
    waiting.pop_front();
    std::optional<Image> image;
    if (decoded) image = Image{7, 3, std::vector<uint8_t>(7 * 3 * 4, 128)};
    finished(std::move(image));
  }
  std::deque<Finished> waiting;
};

class AsynchronousDecodingTest : public BackgroundDecodingTest {
 protected:
  void SetUp() override {
    BackgroundDecodingTest::SetUp();
    for (int i = 5; i <= kFiles; ++i) std::ofstream(dir / pictureName(i)) << std::string(size_t(i), 'x');
    cache().setAsynchronousDecoder(&held);
  }
  // The held results go before the decoder that holds them.
  void TearDown() override {
    engine.reset();
    BackgroundDecodingTest::TearDown();
  }
  static constexpr int kFiles = TextureCache::kMostAsynchronousDecodesAtOnce + 1;
  HeldDecoder held;
};

TEST_F(AsynchronousDecodingTest, PicturesBecomeTexturesOnlyOnceTheirResultsHaveComeBackAFewAFrame) {
  for (int i = 1; i <= kFiles; ++i) cache().preloadInBackground(pictureName(i));
  const size_t most = TextureCache::kMostAsynchronousDecodesAtOnce;
  ASSERT_EQ(held.waiting.size(), most);  // the last waits its turn
  EXPECT_EQ(cache().finishBackgroundLoads(2), 0);
  held.finishFirst(true);
  held.finishFirst(true);
  EXPECT_EQ(cache().finishBackgroundLoads(1), 1);
  EXPECT_EQ(cache().finishBackgroundLoads(1), 1);
  ASSERT_EQ(held.waiting.size(), most - 1);  // the last started as the first were taken
  while (!held.waiting.empty()) held.finishFirst(true);
  EXPECT_EQ(cache().finishBackgroundLoads(kFiles), kFiles - 2);
  EXPECT_EQ(cache().backgroundLoadsPending(), 0u);
  for (int i = 1; i <= kFiles; ++i) EXPECT_EQ(cache().find(pictureName(i))->width(), 7);
  EXPECT_EQ(decoder.calls, 0);
}

// Either way the cache's own decoder makes the picture, once.
TEST_F(AsynchronousDecodingTest, APictureWantedEarlyOrNotDecodableThisWayIsDecodedByTheCachesDecoder) {
  cache().preloadInBackground("p2.png");
  cache().preloadInBackground("p3.png");
  ASSERT_EQ(held.waiting.size(), 2u);
  EXPECT_EQ(cache().addImage("p2.png")->height(), 2);  // asked for before its result
  EXPECT_EQ(decoder.calls, 1);
  held.finishFirst(true);   // p2's late result: dropped
  held.finishFirst(false);  // p3 cannot be decoded this way
  EXPECT_EQ(decoder.calls, 2);
  while (cache().backgroundLoadsPending() > 0) cache().finishBackgroundLoads(1);
  EXPECT_EQ(cache().find("p2.png")->height(), 2);
  EXPECT_EQ(cache().find("p3.png")->height(), 3);
  EXPECT_EQ(decoder.decodingThreads, std::set<std::thread::id>{std::this_thread::get_id()});  // no threads
}

}  // namespace
}  // namespace engine::testing
