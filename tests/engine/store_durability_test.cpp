// Kills a writer process with SIGKILL in the middle of its flushes, many
// times over, and reloads the store after each kill: every reload must be a
// whole state (old or new, never a mix or a damaged file), flushed progress
// never goes back, and a car once unlocked stays unlocked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/base/log.h"
#include "engine/storage/key_value_store.h"

namespace engine {
namespace {

[[noreturn]] void writeForever(const std::string& path) {
  KeyValueStore store(path);
  int counter = store.getIntegerForKey("counter");
  for (;;) {
    ++counter;
    // Two keys that always change together: a reload seeing them differ saw half a flush.
    store.setIntegerForKey("counter", counter);
    store.setStringForKey("mirror", std::to_string(counter) + std::string(size_t(counter % 50), 'x'));
    store.setBoolForKey("iscar2Locked", false);
    store.flush();
  }
}

TEST(StoreDurability, SigkillDuringFlushesNeverLosesOrMixesAState) {
  const auto dir = std::filesystem::temp_directory_path() / ("store-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / KeyValueStore::kFileName).string();
  {
    KeyValueStore fresh(path);
    fresh.setBoolForKey("iscar2Locked", true);
    ASSERT_TRUE(fresh.flush());
  }
  std::mt19937 random(1234);
  std::vector<std::string> logLines;
  setLogSink([&](LogPriority, const std::string&, const std::string& line) { logLines.push_back(line); });
  int lastCounter = 0;
  // A busy machine may start the writer too slowly to flush at all before the
  // kill: rounds without progress wait longer, up to 50 ms.
  useconds_t patience = 0;
  bool unlocked = false;
  int kills = 0;
  for (int round = 0; round < 150; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) writeForever(path);
    ::usleep(useconds_t(200 + random() % 3000) + patience);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    kills += WIFSIGNALED(status) ? 1 : 0;

    KeyValueStore reloaded(path);
    const int counter = reloaded.getIntegerForKey("counter");
    const std::string mirror = reloaded.getStringForKey("mirror");
    if (counter > 0) {
      EXPECT_EQ(mirror, std::to_string(counter) + std::string(size_t(counter % 50), 'x'))
          << "round " << round;
    }
    EXPECT_GE(counter, lastCounter) << "round " << round;
    patience = counter > lastCounter ? 0 : std::min<useconds_t>(50000, patience * 2 + 1000);
    lastCounter = counter;
    if (unlocked) {
      EXPECT_FALSE(reloaded.getBoolForKey("iscar2Locked")) << "round " << round;
    }
    unlocked = unlocked || !reloaded.getBoolForKey("iscar2Locked");
  }
  setLogSink(nullptr);
  EXPECT_EQ(kills, 150);
  EXPECT_TRUE(logLines.empty()) << (logLines.empty() ? "" : logLines.front());  // never a damaged file
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
  EXPECT_GT(lastCounter, 0);  // the writer did get flushes through
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
