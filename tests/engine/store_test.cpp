#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/storage/key_value_store.h"

namespace engine {
namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("store-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    path = (dir / KeyValueStore::kFileName).string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void writeFile(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string readFile() {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path dir;
  std::string path;
};

TEST_F(StoreTest, FlushedValuesSurviveARestartExactly) {
  {
    KeyValueStore store(path);
    store.setBoolForKey("iscar1Locked", true);
    store.setBoolForKey("iscar2Locked", false);
    store.setFloatForKey("adScaleRatio", 0.9f);
    store.setIntegerForKey("count", -42);
    store.setStringForKey("name with spaces", "line one\nline %two");
    ASSERT_TRUE(store.flush());
    store.setBoolForKey("unflushed", true);
  }
  KeyValueStore store(path);
  EXPECT_TRUE(store.getBoolForKey("iscar1Locked"));
  EXPECT_TRUE(store.hasKey("iscar2Locked"));
  EXPECT_FALSE(store.getBoolForKey("iscar2Locked", true));
  EXPECT_EQ(store.getFloatForKey("adScaleRatio"), 0.9f);
  EXPECT_EQ(store.getIntegerForKey("count"), -42);
  EXPECT_EQ(store.getStringForKey("name with spaces"), "line one\nline %two");
  EXPECT_FALSE(store.hasKey("unflushed"));
  EXPECT_FALSE(store.getBoolForKey("never written"));
  EXPECT_EQ(store.getFloatForKey("never written"), 0.0f);
}

TEST_F(StoreTest, ADamagedFileIsSetAsideAndReadAsEmpty) {
  KeyValueStore good(path);
  good.setBoolForKey("isfirstrun", true);
  good.setFloatForKey("adScaleRatio", 1.0f);
  ASSERT_TRUE(good.flush());
  const std::string intact = readFile();
  const std::string damages[] = {
      intact.substr(0, intact.size() / 2),       // truncated mid-way
      intact.substr(0, intact.size() - 3),       // truncated in the last line
      std::string("\x00\xff garbage \x01", 12),  // not a store at all
      "",                                        // empty
      [&] {                                      // one flipped value
        std::string s = intact;
        s[s.find("b isfirstrun 1") + 13] = '0';
        return s;
      }(),
  };
  for (const std::string& damage : damages) {
    writeFile(damage);
    std::vector<std::string> lines;
    setLogSink([&](LogPriority, const std::string&, const std::string& line) { lines.push_back(line); });
    KeyValueStore store(path);
    setLogSink(nullptr);
    EXPECT_FALSE(store.getBoolForKey("isfirstrun"));
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    EXPECT_FALSE(std::filesystem::exists(path));
    // And it can be written again.
    store.setBoolForKey("isfirstrun", true);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(KeyValueStore(path).getBoolForKey("isfirstrun"));
  }
}

TEST_F(StoreTest, AnInterruptedFlushLeavesThePreviousStateReadable) {
  KeyValueStore store(path);
  store.setBoolForKey("iscar3Locked", false);
  ASSERT_TRUE(store.flush());
  // A crash after writing the temporary file but before the rename.
  std::ofstream(path + ".tmp") << "pobblewick-store 1\nb iscar3Lo";
  EXPECT_FALSE(KeyValueStore(path).getBoolForKey("iscar3Locked", true));
  store.setBoolForKey("iscar3Locked", true);
  ASSERT_TRUE(store.flush());
  EXPECT_TRUE(KeyValueStore(path).getBoolForKey("iscar3Locked"));
}

TEST_F(StoreTest, AFlushThatCannotWriteSaysSoAndKeepsTheValues) {
  KeyValueStore store((dir / "missing-folder" / "store").string());
  store.setBoolForKey("k", true);
  setLogSink([](LogPriority, const std::string&, const std::string&) {});
  EXPECT_FALSE(store.flush());
  setLogSink(nullptr);
  EXPECT_TRUE(store.getBoolForKey("k"));
}

}  // namespace
}  // namespace engine
