// Two copies of the game on one data folder, each unlocking cars: whatever
// order they close or are killed in (between flushes or in the middle of
// one), every unlock either flushed is there at the next start. And on a
// folder whose lock cannot be taken, writers at once each unlocking a car
// keep all of them, and every flush succeeds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "engine/base/log.h"
#include "engine/storage/key_value_store.h"
#include "tests/engine/scratch_folder.h"

namespace engine {
namespace {

constexpr int kCars = 4;

std::string carKey(int car) {
  return "iscar" + std::to_string(car) + "Locked";
}

// What the game does at its start: declares the one-way records and, on a
// first run, locks the cars it has no record of.
std::unique_ptr<KeyValueStore> startGame(const std::string& path, const LogSink& logSink) {
  auto store = std::make_unique<KeyValueStore>(path, logSink);
  store->keepOneWay("isfirstrun", true);
  for (int car = 1; car <= kCars; ++car) store->keepOneWay(carKey(car), false);
  if (!store->getBoolForKey("isfirstrun")) {
    for (int car = 1; car <= kCars; ++car)
      if (!store->hasKey(carKey(car))) store->setBoolForKey(carKey(car), true);
    store->setBoolForKey("isfirstrun", true);
    store->flush();
  }
  return store;
}

class StoreTwoPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = scratchFolder("store-two");
    path = (dir / KeyValueStore::kFileName).string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  std::string path;
  std::vector<std::string> lines;
  // The stores' log sink: their lines, for the test; a writer process's are its own.
  LogSink toLines = [this](LogPriority, const std::string&, const std::string& line) {
    lines.push_back(line);
  };
  static inline const LogSink kQuiet = [](LogPriority, const std::string&, const std::string&) {};
};

// Each step names a program (a or b, both started first) and what it does:
// "a3" unlocks car 3 and flushes, as a rewarded video does; "a" closes (its
// last flush); "a!" is killed (no last flush); "a+" starts again.
TEST_F(StoreTwoPrograms, EveryOrderOfClosingAndKillsKeepsEveryUnlock) {
  const char* const orders[] = {
      "a1 b2 a b",        "a1 b2 b a",       "b2 a1 b a",          "a1 b2 a! b",
      "a1 b2 b! a",       "a1 b2 a! b!",     "a1 b2 b! a!",        "b2 b a1 a",
      "a1 a b2 b",        "b2 a1 b3 b a4 a", "a1 b! a+ b+ b2 a b", "a1 b2 a! a+ a3 b4 b a",
      "b1 b2 b3 b4 a! b",
  };
  for (const char* order : orders) {
    SCOPED_TRACE(order);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::unique_ptr<KeyValueStore> programs[2] = {startGame(path, toLines), startGame(path, toLines)};
    std::set<int> unlocked;
    std::istringstream steps(order);
    for (std::string step; steps >> step;) {
      std::unique_ptr<KeyValueStore>& program = programs[step[0] - 'a'];
      const std::string what = step.substr(1);
      if (what.empty()) {
        EXPECT_TRUE(program->flush());
        program.reset();
      } else if (what == "!") {
        program.reset();
      } else if (what == "+") {
        program = startGame(path, toLines);
      } else {
        const int car = std::stoi(what);
        program->setBoolForKey(carKey(car), false);
        EXPECT_TRUE(program->flush());
        unlocked.insert(car);
      }
    }
    const std::unique_ptr<KeyValueStore> next = startGame(path, toLines);
    for (int car = 1; car <= kCars; ++car)
      EXPECT_EQ(next->getBoolForKey(carKey(car)), !unlocked.count(car)) << carKey(car);
  }
  EXPECT_EQ(lines, std::vector<std::string>{});
}

// Writers started at one moment, each unlocking its own car, on a folder
// where the lock file is a folder.
TEST_F(StoreTwoPrograms, WithoutALockWritersAtOnceKeepEveryUnlock) {
  constexpr int kRounds = 40;
  int lost = 0;
  int failed = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(path + ".lock");
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> writers;
    for (int car = 1; car <= kCars; ++car) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(start[1]);
        char go;
        (void)!::read(start[0], &go, 1);  // returns when the parent closes its end
        const std::unique_ptr<KeyValueStore> store = startGame(path, kQuiet);
        store->setBoolForKey(carKey(car), false);
        ::_exit(store->flush() ? 0 : 1);
      }
      writers.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t writer : writers) {
      int status = 0;
      ::waitpid(writer, &status, 0);
      failed += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
    }
    const std::unique_ptr<KeyValueStore> next = startGame(path, toLines);
    for (int car = 1; car <= kCars; ++car) lost += next->getBoolForKey(carKey(car), true) ? 1 : 0;
  }
  EXPECT_EQ(lost, 0) << "unlocks lost of " << kRounds * kCars;
  EXPECT_EQ(failed, 0) << "flushes failed of " << kRounds * kCars;
}

// Two writers flushing at once, each stopped with SIGKILL at a chosen file
// operation of its flushes (the lock held, often), round after round on one
// folder: every unlock a flush confirmed is there afterwards, and both save.
TEST_F(StoreTwoPrograms, KillsMidFlushOfEitherWriterLoseNoConfirmedUnlock) {
  constexpr int kRounds = 100;
  constexpr int kLatestStop = 27;  // within a writer's first three flushes
  std::mt19937 random(99);
  std::set<std::string> confirmed;
  int confirmedBy[2] = {0, 0};
  for (int round = 0; round < kRounds; ++round) {
    int reports[2][2];
    pid_t writers[2];
    for (int writer = 0; writer < 2; ++writer) {
      ASSERT_EQ(::pipe(reports[writer]), 0);
      const int stopAt = 1 + int(random() % kLatestStop);
      writers[writer] = ::fork();
      ASSERT_GE(writers[writer], 0);
      if (writers[writer] == 0) {
        ::close(reports[writer][0]);
        KeyValueStore store(path, kQuiet);
        int steps = 0;
        store.onEachFileStep([&] {
          if (++steps == stopAt) ::raise(SIGKILL);
        });
        const std::string name = std::string(1, char('a' + writer));
        for (int flush = store.getIntegerForKey(name + "-flushes") + 1;; ++flush) {
          store.setIntegerForKey(name + "-flushes", flush);
          store.setBoolForKey(name + std::to_string(flush), true);
          if (store.flush()) (void)!::write(reports[writer][1], &flush, sizeof flush);
        }
      }
      ::close(reports[writer][1]);
    }
    for (int writer = 0; writer < 2; ++writer) {
      for (int flush; ::read(reports[writer][0], &flush, sizeof flush) == sizeof flush;
           ++confirmedBy[writer]) {
        std::string key(1, char('a' + writer));
        key += std::to_string(flush);
        confirmed.insert(key);
      }
      ::close(reports[writer][0]);
      ::waitpid(writers[writer], nullptr, 0);
    }
    const KeyValueStore reloaded(path, toLines);
    for (const std::string& key : confirmed)
      ASSERT_TRUE(reloaded.getBoolForKey(key)) << key << ", round " << round;
  }
  EXPECT_GT(confirmedBy[0], kRounds / 2);
  EXPECT_GT(confirmedBy[1], kRounds / 2);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("no record"), std::string::npos) << line;
    EXPECT_EQ(line.find("Cannot"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace engine
