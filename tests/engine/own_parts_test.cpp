// An engine's parts work with that engine's own files and backend, not with
// another engine's: an older engine, with a newer one made after it, still
// finds its pictures through its files (on the calling thread and on the
// decoding threads), and its store's lines and flushes go to its own backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/render/image.h"
#include "engine/scene/engine.h"
#include "engine/storage/key_value_store.h"
#include "tests/engine/scratch_folder.h"
#include "tests/engine/test_backend.h"

namespace engine::testing {
namespace {

// Assets in memory, as a host's package holds them.
class MemoryAssets : public AssetReader {
 public:
  explicit MemoryAssets(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  std::string locate(const std::string& name) const override {
    return files_.count(name) ? "memory:" + name : "";
  }
  bool read(const std::string& location, std::string& contents, size_t) const override {
    auto it = files_.find(location.substr(7));
    if (it == files_.end()) return false;
    contents = it->second;
    return true;
  }

 private:
  std::map<std::string, std::string> files_;
};

// A picture 1 wide and as tall as its file is long, read through the files it is handed.
class LengthDecoder : public ImageDecoder {
 public:
  std::optional<Image> decodeFile(const FileUtils& files, const std::string& path) override {
    std::string bytes;
    if (!files.readAsset(path, bytes, 1 << 20)) return std::nullopt;
    Image image;
    image.width = 1;
    image.height = int(bytes.size());
    image.rgba.assign(bytes.size() * 4, 255);
    return image;
  }
  std::optional<Image> decodeMemory(const uint8_t*, size_t) override { return std::nullopt; }
};

// Keeps its engine's log lines and counts the store's saved flushes.
struct RecordingBackend : TestBackend {
  RecordingBackend() {
    lines = [this](LogPriority, const std::string&, const std::string& line) { logged.push_back(line); };
  }
  void storeFlushed() override { ++flushes; }
  std::vector<std::string> logged;
  int flushes = 0;
};

class OwnPartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    older.files().setSearchPaths({});
    older.files().setAssetReader(&assets);
    olderParts.pictures = &decoder;
    older.plugIn(&olderParts);
    newer.plugIn(&newerParts);
  }

  MemoryAssets assets{{{"tall.png", std::string(40, 'x')}}};
  LengthDecoder decoder;
  RecordingBackend olderParts;
  RecordingBackend newerParts;
  Engine older;
  Engine newer;
};

TEST_F(OwnPartsTest, AnOlderEngineFindsAndReadsItsPicturesThroughItsOwnFiles) {
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "decoded on a thread" : "decoded at once");
    TextureCache& cache = older.textures();
    cache.removeAll();
    cache.setBackgroundDecoding(background);
    cache.preloadInBackground("tall.png");
    while (cache.backgroundLoadsPending() > 0) cache.finishBackgroundLoads(1);
    Texture* picture = cache.find("tall.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->isPlaceholder());
    EXPECT_EQ(picture->height(), 40);
  }
  EXPECT_TRUE(olderParts.logged.empty());
  EXPECT_TRUE(newerParts.logged.empty());
}

TEST_F(OwnPartsTest, AnOlderEnginesStoreTellsItsOwnBackend) {
  const std::filesystem::path dir = scratchFolder("own-parts");
  std::ofstream(dir / KeyValueStore::kFileName) << "damaged";
  older.files().setWritablePath(dir.string());
  KeyValueStore& store = older.store();
  ASSERT_EQ(olderParts.logged.size(), 1u);
  EXPECT_NE(olderParts.logged[0].find("is damaged"), std::string::npos) << olderParts.logged[0];
  store.setBoolForKey("isfirstrun", true);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(olderParts.flushes, 1);
  EXPECT_TRUE(newerParts.logged.empty());
  EXPECT_EQ(newerParts.flushes, 0);
  older.forgetStore();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::testing
