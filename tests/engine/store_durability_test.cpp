// Stops a writer process with SIGKILL at a chosen file operation of its
// flushes, 1,000 times over, damages one byte of a store file before a tenth
// of the reloads, and reloads after each stop: every reload is a whole state
// (never half a flush), flushed progress never goes back, and nothing once
// unlocked is locked again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/base/log.h"
#include "engine/storage/key_value_store.h"
#include "tests/engine/scratch_folder.h"

namespace engine {
namespace {

constexpr int kRounds = 1000;
// A flush makes about nine file operations; a writer stops within its first three flushes.
constexpr int kLatestStop = 27;
// One more key is unlocked every this many flushes, which keeps the file small.
constexpr int kFlushesPerUnlock = 16;

std::string mirrorOf(int counter) {
  return std::to_string(counter) + std::string(size_t(counter % 50), 'x');
}

std::string unlockKey(int index) {
  return "unlocked" + std::to_string(index);
}

// Each flush moves the counter on, its mirror with it, and unlocks a key.
[[noreturn]] void writeUntilStopped(const std::string& path, int stopAtStep) {
  KeyValueStore store(
      path, [](LogPriority, const std::string&, const std::string&) {});  // the parent's lines are the test's
  int steps = 0;
  store.onEachFileStep([&] {
    if (++steps == stopAtStep) ::raise(SIGKILL);
  });
  int counter = store.getIntegerForKey("counter");
  for (;;) {
    ++counter;
    // Two keys that always change together: a reload seeing them differ saw half a flush.
    store.setIntegerForKey("counter", counter);
    store.setStringForKey("mirror", mirrorOf(counter));
    store.setBoolForKey(unlockKey(counter / kFlushesPerUnlock), true);
    store.flush();
  }
}

void damageOneByte(const std::string& path, std::mt19937& random) {
  std::vector<std::string> files;
  for (const std::string& name : {path, path + ".previous"})
    if (std::filesystem::exists(name)) files.push_back(name);
  if (files.empty()) return;
  const std::string& file = files[random() % files.size()];
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  const auto size = std::filesystem::file_size(file);
  if (size == 0) return;
  const auto at = std::streamoff(random() % size);
  f.seekg(at);
  const char was = char(f.get());
  f.seekp(at);
  f.put(char(was ^ char(1 + random() % 255)));
}

TEST(StoreDurability, KillsMidFlushAndDamagedBytesNeverLoseOrMixAState) {
  const auto dir = scratchFolder("store-kill");
  const std::string path = (dir / KeyValueStore::kFileName).string();
  std::mt19937 random(1234);
  std::vector<std::string> logLines;
  const LogSink toLogLines = [&](LogPriority, const std::string&, const std::string& line) {
    logLines.push_back(line);
  };
  int lastCounter = 0;
  int kills = 0;
  int damaged = 0;
  for (int round = 0; round < kRounds; ++round) {
    const int stopAt = 1 + int(random() % kLatestStop);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) writeUntilStopped(path, stopAt);
    int status = 0;
    ::waitpid(child, &status, 0);
    kills += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 0;
    if (random() % 10 == 0) {
      damageOneByte(path, random);
      ++damaged;
    }

    KeyValueStore reloaded(path, toLogLines);
    const int counter = reloaded.getIntegerForKey("counter");
    if (counter > 0) {
      EXPECT_EQ(reloaded.getStringForKey("mirror"), mirrorOf(counter)) << "round " << round;
    }
    ASSERT_GE(counter, lastCounter) << "round " << round;
    for (int index = 0; counter > 0 && index <= counter / kFlushesPerUnlock; ++index)
      ASSERT_TRUE(reloaded.getBoolForKey(unlockKey(index))) << "key " << index << " in round " << round;
    lastCounter = counter;
  }
  EXPECT_EQ(kills, kRounds);
  EXPECT_GE(damaged, kRounds / 20);
  EXPECT_GT(lastCounter, kRounds / 2);  // the writers did get flushes through
  for (const std::string& line : logLines) {
    EXPECT_EQ(line.find("no record"), std::string::npos) << line;
    EXPECT_EQ(line.find("Cannot"), std::string::npos) << line;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
