// A small real store (the game's keys, the newest flush unlocking a car) put
// through every single-byte change and every truncation of its current file,
// the empty file included, with its previous generation beside it: no damage
// may lock a car again or bring back the first run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/store_recovery.h"
#include "tests/engine/scratch_folder.h"

namespace engine {
namespace {

const char* const kCarKeys[] = {"iscar1Locked", "iscar2Locked", "iscar3Locked", "iscar4Locked"};

std::string readFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class StoreDamageSweep : public ::testing::Test {
 protected:
  // The first run locks cars 1 to 4; a later flush unlocks car 2, so only
  // the current file has that unlock when it is written.
  void SetUp() override {
    dir = scratchFolder("store-sweep");
    const std::string path = (dir / KeyValueStore::kFileName).string();
    {
      KeyValueStore store(path, [](LogPriority, const std::string&, const std::string&) {});
      store.keepOneWay("isfirstrun", true);
      for (const char* key : kCarKeys) store.keepOneWay(key, false);
      for (const char* key : kCarKeys) store.setBoolForKey(key, true);
      store.setBoolForKey("isfirstrun", true);
      store.setFloatForKey("adScaleRatio", 1.0f);
      ASSERT_TRUE(store.flush());
      store.setBoolForKey("iscar2Locked", false);
      ASSERT_TRUE(store.flush());
    }
    current = readFile(path);
    previous = readStoreText(readFile(path + ".previous"));
    ASSERT_FALSE(previous.damaged);
    ASSERT_NE(current.find("b iscar2Locked 0"), std::string::npos);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // True when the damaged current file, recovered with the previous
  // generation, still has the first run done and car 2 unlocked.
  bool keepsTheUnlocks(const std::string& damaged) const {
    const StoreReading reading = readStoreText(damaged);
    const StoreValues values = recoverStore(&reading, &previous).values;
    auto holds = [&values](const char* key, bool value) {
      auto it = values.find(key);
      return it != values.end() && it->second == StoreValue(value);
    };
    return holds("isfirstrun", true) && holds("iscar2Locked", false);
  }

  std::filesystem::path dir;
  std::string current;
  StoreReading previous;
};

TEST_F(StoreDamageSweep, NoSingleChangedByteRelocks) {
  size_t tried = 0;
  std::vector<std::string> relocks;
  for (size_t at = 0; at < current.size(); ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      if (char(byte) == current[at]) continue;
      std::string damaged = current;
      damaged[at] = char(byte);
      ++tried;
      if (!keepsTheUnlocks(damaged))
        relocks.push_back("byte " + std::to_string(at) + " = " + std::to_string(byte));
    }
  }
  EXPECT_EQ(tried, current.size() * 255);
  EXPECT_TRUE(relocks.empty()) << relocks.size() << " of " << tried << " relock, first " << relocks.front();
}

TEST_F(StoreDamageSweep, NoTruncationRelocks) {
  std::vector<size_t> relocks;
  for (size_t length = 0; length < current.size(); ++length)
    if (!keepsTheUnlocks(current.substr(0, length))) relocks.push_back(length);
  EXPECT_TRUE(relocks.empty()) << relocks.size() << " of " << current.size()
                               << " truncations relock, the longest at " << relocks.back() << " bytes";
}

}  // namespace
}  // namespace engine
