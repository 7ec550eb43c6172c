#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/log.h"
#include "engine/storage/key_value_store.h"
#include "tests/engine/file_size_limit.h"
#include "tests/engine/scratch_folder.h"

namespace engine {
namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = scratchFolder("store-test");
    path = (dir / KeyValueStore::kFileName).string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  static void writeFile(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  static std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Two flushes: the car unlocked by the second is only in the current file.
  void flushTwoGenerations() {
    KeyValueStore store(path, toLines);
    store.setBoolForKey("isfirstrun", true);
    store.setBoolForKey("iscar2Locked", true);
    store.setIntegerForKey("count", 7);
    ASSERT_TRUE(store.flush());
    store.setBoolForKey("iscar2Locked", false);
    store.setFloatForKey("adScaleRatio", 0.75f);
    store.setStringForKey("name", "a b%c");
    ASSERT_TRUE(store.flush());
  }
  static void expectSecondGeneration(const KeyValueStore& store, const std::string& context) {
    EXPECT_TRUE(store.getBoolForKey("isfirstrun")) << context;
    EXPECT_FALSE(store.getBoolForKey("iscar2Locked", true)) << context;
    EXPECT_EQ(store.getIntegerForKey("count"), 7) << context;
    EXPECT_EQ(store.getFloatForKey("adScaleRatio"), 0.75f) << context;
    EXPECT_EQ(store.getStringForKey("name"), "a b%c") << context;
  }

  // Files of the folder that are neither the store, its previous generation nor its lock.
  std::vector<std::string> temporaryFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().string();
      if (name != path && name != path + ".previous" && name != path + ".lock") names.push_back(name);
    }
    return names;
  }

  std::filesystem::path dir;
  std::string path;
  std::vector<std::string> lines;
  // The stores' log sink: their lines, for the test.
  LogSink toLines = [this](LogPriority, const std::string&, const std::string& line) {
    lines.push_back(line);
  };
};

TEST_F(StoreTest, FlushedValuesSurviveARestartExactly) {
  {
    KeyValueStore store(path, toLines);
    store.setBoolForKey("iscar1Locked", true);
    store.setBoolForKey("iscar2Locked", false);
    store.setFloatForKey("adScaleRatio", 0.9f);
    store.setIntegerForKey("count", -42);
    store.setStringForKey("name with spaces", "line one\nline %two");
    store.setStringForKey("empty", "");
    ASSERT_TRUE(store.flush());
    store.setBoolForKey("unflushed", true);
  }
  KeyValueStore store(path, toLines);
  EXPECT_TRUE(store.getBoolForKey("iscar1Locked"));
  EXPECT_TRUE(store.hasKey("iscar2Locked"));
  EXPECT_FALSE(store.getBoolForKey("iscar2Locked", true));
  EXPECT_EQ(store.getFloatForKey("adScaleRatio"), 0.9f);
  EXPECT_EQ(store.getIntegerForKey("count"), -42);
  EXPECT_EQ(store.getStringForKey("name with spaces"), "line one\nline %two");
  EXPECT_TRUE(store.hasKey("empty"));
  EXPECT_FALSE(store.hasKey("unflushed"));
  EXPECT_FALSE(store.getBoolForKey("never written"));
  EXPECT_EQ(store.getFloatForKey("never written"), 0.0f);
  EXPECT_TRUE(lines.empty());
}

// Any one byte changed, a lost tail, or garbage after the end: every record
// comes back, the unlock that only the current file holds included, with one
// line, and the recovered state is written back at once.
TEST_F(StoreTest, AnyDamagedByteALostTailOrGarbageAfterwardsLosesNoRecord) {
  flushTwoGenerations();
  const std::string intact = readFile(path);
  const std::string previous = readFile(path + ".previous");
  std::vector<std::pair<std::string, std::string>> damages;
  const char changes[] = {'\x01', '\x20', '\xff'};  // a low bit, a letter's case, every bit
  for (size_t at = 0; at < intact.size(); ++at) {
    std::string damaged = intact;
    damaged[at] = char(damaged[at] ^ changes[at % 3]);
    damages.emplace_back("byte " + std::to_string(at) + " changed", damaged);
  }
  for (size_t lost : {1, 9, 30, 60})
    damages.emplace_back("last " + std::to_string(lost) + " bytes lost",
                         intact.substr(0, intact.size() - lost));
  damages.emplace_back("garbage after the end", intact + "b iscar2Locked 1 00000000\n\x01\x02");
  for (const auto& [what, damaged] : damages) {
    writeFile(path, damaged);
    writeFile(path + ".previous", previous);
    std::filesystem::remove(path + ".damaged");
    lines.clear();
    expectSecondGeneration(KeyValueStore(path, toLines), what);
    ASSERT_EQ(lines.size(), 1u) << what;
    EXPECT_NE(lines[0].find("damaged: 5 records recovered (0 of them"), std::string::npos) << lines[0];
    EXPECT_EQ(readFile(path + ".damaged"), damaged) << what;
    expectSecondGeneration(KeyValueStore(path, toLines), what + ", after a restart");
    EXPECT_EQ(lines.size(), 1u) << what;
  }
}

// A file cut short inside its first copy keeps the records before the cut;
// the previous generation gives back the rest as they were one flush before.
TEST_F(StoreTest, WhatTheCurrentFileLostComesFromThePreviousGeneration) {
  flushTwoGenerations();
  const std::string intact = readFile(path);
  const size_t afterAdScale = intact.find('\n', intact.find("f adScaleRatio")) + 1;
  writeFile(path, intact.substr(0, afterAdScale));
  KeyValueStore store(path, toLines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("damaged: 4 records recovered (3 of them from the previous generation)"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(store.getFloatForKey("adScaleRatio"), 0.75f);  // before the cut
  EXPECT_EQ(store.getIntegerForKey("count"), 7);           // after it, from the previous file
  EXPECT_TRUE(store.getBoolForKey("isfirstrun"));
  EXPECT_FALSE(store.hasKey("name"));  // only the current file had it
}

TEST_F(StoreTest, OnlyWhenNothingCanBeTrustedDoesTheStoreStartEmpty) {
  const std::string damages[] = {
      "",
      std::string("\x00\xff garbage \x01", 12),
      "pobblewick-store 2\nb isfirstrun 1 00000000\n",
      // The earlier form checks only the whole file: with its checksum wrong, no line can be trusted.
      "pobblewick-store 1\nb isfirstrun 0\nend 1 00000000\n",
  };
  for (const std::string& damage : damages) {
    writeFile(path, damage);
    std::filesystem::remove(path + ".damaged");
    std::filesystem::remove(path + ".previous");
    lines.clear();
    KeyValueStore store(path, toLines);
    EXPECT_FALSE(store.hasKey("isfirstrun"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no record in it can be trusted: starting empty; the damaged file is kept as"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(readFile(path + ".damaged"), damage);
    store.setBoolForKey("isfirstrun", true);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(KeyValueStore(path, toLines).getBoolForKey("isfirstrun"));
  }
}

TEST_F(StoreTest, AFileOfTheEarlierFormIsReadAndRewrittenInTheNewOne) {
  const std::string legacy =
      "pobblewick-store 1\nb iscar2Locked 0\nb isfirstrun 1\nf adScaleRatio 0x1p+0\nend 3 21d3ee60\n";
  writeFile(path, legacy);
  KeyValueStore store(path, toLines);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(store.getBoolForKey("isfirstrun"));
  EXPECT_TRUE(store.hasKey("iscar2Locked"));
  EXPECT_FALSE(store.getBoolForKey("iscar2Locked", true));
  EXPECT_EQ(store.getFloatForKey("adScaleRatio"), 1.0f);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(readFile(path + ".previous"), legacy);
  EXPECT_EQ(readFile(path).rfind("pobblewick-store 2\n", 0), 0u);
  EXPECT_FALSE(KeyValueStore(path, toLines).getBoolForKey("iscar2Locked", true));
}

TEST_F(StoreTest, ASecondDamageKeepsTheFirstDamagedCopyAndSaysWhatHappened) {
  for (int time = 1; time <= 12; ++time)
    writeFile(path, "damage " + std::to_string(time)), KeyValueStore{path, toLines};
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_NE(lines[0].find("kept as \"" + path + ".damaged\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("kept as \"" + path + ".damaged.2\""), std::string::npos) << lines[1];
  EXPECT_EQ(readFile(path + ".damaged"), "damage 1");
  EXPECT_EQ(readFile(path + ".damaged.2"), "damage 2");
  EXPECT_EQ(readFile(path + ".damaged.10"), "damage 10");
  // No free name left: the line says the file was not set aside.
  EXPECT_NE(lines[10].find("could not be set aside (10 damaged copies are kept already)"), std::string::npos)
      << lines[10];
  EXPECT_EQ(lines[10].find("kept as"), std::string::npos) << lines[10];
}

// Not damage: the store says why it cannot read or write and leaves the file
// exactly as it is (nothing set aside, nothing written over it).
TEST_F(StoreTest, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
  std::filesystem::create_directory(path);  // reading a folder fails, as any read error does
  {
    KeyValueStore store(path, toLines);
    store.setBoolForKey("isfirstrun", true);
    EXPECT_FALSE(store.flush());
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Cannot read the store file"), std::string::npos) << lines[0];
  EXPECT_TRUE(std::filesystem::is_directory(path));
  std::filesystem::remove(path);

  // A file this program may not read (the test drops to an unprivileged user when it runs as root).
  writeFile(path, "pobblewick-store 1\nb isfirstrun 1\nend 1 00000000\n");
  ::chmod(path.c_str(), 0);
  ::chmod(dir.c_str(), 0777);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    std::vector<std::string> childLines;
    KeyValueStore store(
        path, [&](LogPriority, const std::string&, const std::string& line) { childLines.push_back(line); });
    store.setBoolForKey("isfirstrun", true);
    const bool saved = store.flush();
    const bool told = childLines.size() == 1 && childLines[0].find("Permission denied") != std::string::npos;
    ::_exit(!saved && told && !std::filesystem::exists(path + ".damaged") ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(readFile(path), "pobblewick-store 1\nb isfirstrun 1\nend 1 00000000\n");
}

TEST_F(StoreTest, AFullDiskFailsTheFlushAndLeavesTheLastGoodFile) {
  flushTwoGenerations();
  const std::string intact = readFile(path);
  KeyValueStore store(path, toLines);
  store.setBoolForKey("iscar3Locked", false);
  {
    testing::FileSizeLimit diskAlmostFull(64);
    EXPECT_FALSE(store.flush());
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("File too large"), std::string::npos) << lines[0];
  EXPECT_EQ(readFile(path), intact);
  EXPECT_EQ(temporaryFiles(), std::vector<std::string>{});
  EXPECT_TRUE(store.flush());  // room again
  EXPECT_FALSE(KeyValueStore(path, toLines).getBoolForKey("iscar3Locked", true));
}

TEST_F(StoreTest, AnInterruptedFlushLeavesThePreviousStateReadable) {
  KeyValueStore store(path, toLines);
  store.setBoolForKey("iscar3Locked", false);
  ASSERT_TRUE(store.flush());
  // A crash after writing the temporary file but before the rename.
  std::ofstream(path + ".tmp") << "pobblewick-store 2\nb iscar3Lo";
  EXPECT_FALSE(KeyValueStore(path, toLines).getBoolForKey("iscar3Locked", true));
  store.setBoolForKey("iscar3Locked", true);
  ASSERT_TRUE(store.flush());
  EXPECT_TRUE(KeyValueStore(path, toLines).getBoolForKey("iscar3Locked"));
}

TEST_F(StoreTest, AFlushThatCannotWriteSaysSoAndKeepsTheValues) {
  KeyValueStore store((dir / "missing-folder" / "store").string(), toLines);
  store.setBoolForKey("k", true);
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(store.getBoolForKey("k"));
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("No such file"), std::string::npos) << lines.back();
}

// Something other than a regular file where a store file goes (a FIFO, whose
// open would wait for a writer; a link to another file; a folder) is left
// alone with one line, and the store saves whenever its current file is usable.
TEST_F(StoreTest, AnythingButARegularFileIsLeftAloneWithOneLine) {
  ::alarm(60);  // a FIFO opened the waiting way would hang: the test ends instead
  struct AlarmOff {
    ~AlarmOff() { ::alarm(0); }
  } alarmOff;
  struct Case {
    const char* suffix;
    size_t lines;
    bool saves;
  };
  const Case cases[] = {{"", 1, false}, {".previous", 1, true}, {".tmp", 0, true}, {".lock", 1, true}};
  const std::string victim = (dir / "victim").string();
  using Kind = std::filesystem::file_type;
  for (const Case& c : cases) {
    for (const Kind kind : {Kind::fifo, Kind::symlink, Kind::directory}) {
      const std::string what = std::string("\"") + c.suffix + "\" as a " +
                               (kind == Kind::fifo      ? "FIFO"
                                : kind == Kind::symlink ? "link"
                                                        : "folder");
      for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry);
      writeFile(victim, "someone else's file");
      if (*c.suffix) flushTwoGenerations();
      const std::string hostile = path + c.suffix;
      std::filesystem::remove(hostile);
      if (kind == Kind::fifo) {
        ASSERT_EQ(::mkfifo(hostile.c_str(), 0644), 0);
      }
      if (kind == Kind::symlink) std::filesystem::create_symlink(victim, hostile);
      if (kind == Kind::directory) std::filesystem::create_directory(hostile);
      lines.clear();
      {
        KeyValueStore store(path, toLines);
        store.setBoolForKey("iscar3Locked", false);
        EXPECT_EQ(store.flush(), c.saves) << what;
      }
      EXPECT_EQ(lines.size(), c.lines) << what;
      for (const std::string& line : lines)
        EXPECT_NE(line.find(path), std::string::npos) << what << ": " << line;
      EXPECT_EQ(std::filesystem::symlink_status(hostile).type(), kind) << what;
      EXPECT_EQ(readFile(victim), "someone else's file") << what;
      if (c.saves) {
        EXPECT_FALSE(KeyValueStore(path, toLines).getBoolForKey("iscar3Locked", true)) << what;
      }
    }
  }
}

// Two programs on one data folder: each flush merges with what the other
// flushed, so neither undoes the other's unlocks, whichever flushes last.
TEST_F(StoreTest, ASecondProgramOnTheFolderNeverUndoesTheFirstOnesUnlocks) {
  auto first = std::make_unique<KeyValueStore>(path, toLines);
  KeyValueStore second(path, toLines);
  for (KeyValueStore* store : {first.get(), &second}) {
    store->keepOneWay("iscar2Locked", false);
    store->keepOneWay("iscar3Locked", false);
    // Both start as a first run.
    store->setBoolForKey("iscar2Locked", true);
    store->setBoolForKey("iscar3Locked", true);
  }
  first->setBoolForKey("iscar2Locked", false);
  ASSERT_TRUE(first->flush());
  second.setBoolForKey("iscar3Locked", false);
  second.setFloatForKey("adScaleRatio", 0.5f);
  EXPECT_TRUE(second.flush());
  EXPECT_FALSE(KeyValueStore(path, toLines).getBoolForKey("iscar2Locked", true));
  first->setBoolForKey("iscar3Locked", true);  // a first run's default written late
  EXPECT_TRUE(first->flush());
  first.reset();
  KeyValueStore reloaded(path, toLines);
  EXPECT_FALSE(reloaded.getBoolForKey("iscar2Locked", true));
  EXPECT_FALSE(reloaded.getBoolForKey("iscar3Locked", true));
  EXPECT_EQ(reloaded.getFloatForKey("adScaleRatio"), 0.5f);
  EXPECT_FALSE(second.getBoolForKey("iscar2Locked", true));  // what the first one unlocked shows here too
  EXPECT_TRUE(lines.empty());
}

// Background writes: each reaches the file in order, the next flush waits for
// the one in flight, and a failed one is logged then and keeps its keys ours,
// so a merge with what another program wrote meanwhile does not undo them.
TEST_F(StoreTest, BackgroundWritesLandInOrderAndAFailedOneKeepsItsKeysOurs) {
  int flushed = 0;
  {
    KeyValueStore store(path, toLines);
    store.setBackgroundWrites(true);
    store.setAfterFlush([&flushed] { ++flushed; });
    store.setIntegerForKey("count", 1);
    store.flushInBackground();
    store.setIntegerForKey("count", 2);
    store.setStringForKey("name", "second");
    store.flushInBackground();
    EXPECT_EQ(flushed, 1);  // the first write ended before the second began
  }
  EXPECT_EQ(flushed, 2);
  EXPECT_EQ(KeyValueStore(path, toLines).getIntegerForKey("count"), 2);
  EXPECT_EQ(KeyValueStore(path + ".previous", toLines).getIntegerForKey("count"), 1);

  // Another program's newer generation, with its own name.
  const std::filesystem::path elsewhere = dir / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  {
    KeyValueStore other((elsewhere / KeyValueStore::kFileName).string(), toLines);
    for (int i = 0; i < 5; ++i) {
      other.setStringForKey("name", "theirs");
      ASSERT_TRUE(other.flush());
    }
  }
  KeyValueStore store(path, toLines);
  store.setBackgroundWrites(true);
  std::filesystem::remove(path + ".previous");
  std::filesystem::create_directory(path + ".previous");  // no file can replace it: the write fails
  // The next flush, on this thread, finds room again.
  const std::thread::id testThread = std::this_thread::get_id();
  store.onEachFileStep([&] {
    if (std::this_thread::get_id() == testThread) std::filesystem::remove(path + ".previous");
  });
  store.setStringForKey("name", "ours");
  store.flushInBackground();
  EXPECT_TRUE(lines.empty());  // told when the write is ended
  // The failed write touches only its temporary files, which it removes.
  std::filesystem::copy_file(elsewhere / KeyValueStore::kFileName, path,
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(store.flush());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Is a directory"), std::string::npos) << lines[0];
  EXPECT_EQ(KeyValueStore(path, toLines).getStringForKey("name"), "ours");
}

}  // namespace
}  // namespace engine
