// The real program at its edges, started as a user would start it: a stop
// signal ends a headless run with the store saved, no display without
// --headless is an error, a whole play in a tight address space ends well,
// a screenshot the disk cannot hold is a failure of one line that leaves no
// file, and so is a store write past the file size limit; a FIFO where the
// store goes is left alone.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "tests/engine/child_memory.h"
#include "tests/engine/file_size_limit.h"
#include "tests/host/desktop/program_run.h"

namespace host::desktop {
namespace {

namespace fs = std::filesystem;

class ProgramEdgesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pobblewick-edges-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

TEST_F(ProgramEdgesTest, CtrlCOrSigtermEndsAHeadlessRunWithTheStoreSaved) {
  for (int number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(number));
    fs::remove_all(dir);
    // A run that would last half an hour of real time if nothing stopped it.
    ProgramRun run(
        {"--headless", "--frames", "100000", "--width", "64", "--height", "48", "--data-dir", dir.string()});
    ASSERT_TRUE(run.started());
    // The launch has begun: the signal arrives while the game starts.
    ASSERT_TRUE(run.waitForLine("Services stand-in: set-up")) << run.output();
    run.signal(number);
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + number);
    EXPECT_NE(run.output().find("Stopping on"), std::string::npos) << run.output();
    // What the launch wrote is in the file a new process reads.
    engine::KeyValueStore stored((dir / engine::KeyValueStore::kFileName).string());
    EXPECT_TRUE(stored.getBoolForKey("isfirstrun"));
    EXPECT_TRUE(stored.getBoolForKey("iscar1Locked"));
  }
}

TEST_F(ProgramEdgesTest, NoDisplayWithoutHeadlessIsAnErrorThatSaysSo) {
  if (fs::exists("/dev/dri/card0")) GTEST_SKIP() << "a graphics card here is a display SDL can open";
  ProgramRun run({"--frames", "1", "--data-dir", dir.string()},
                 {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  ASSERT_TRUE(run.started());
  const int status = run.finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(run.output().find("No display"), std::string::npos) << run.output();
  EXPECT_NE(run.output().find("--headless runs the game without a display"), std::string::npos);
}

TEST_F(ProgramEdgesTest, AWholePlayInATightAddressSpaceEndsWellNotInAnAbort) {
  if (!engine::testing::kAddressSpaceCanBeLimited)
    GTEST_SKIP() << "no address-space limit under the sanitizers";
  // Most runs at this limit used to die of an uncaught bad_alloc.
  ProgramRun run({"--headless", "--autoplay", "--speed", "0", "--width", "256", "--height", "192",
                  "--data-dir", dir.string()},
                 {}, {.addressSpace = rlim_t(200) << 20});
  ASSERT_TRUE(run.started());
  const int status = run.finish();
  const std::string& text = run.output();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                 << text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << run.output();
}

TEST_F(ProgramEdgesTest, AScreenshotTheDiskCannotHoldFailsWithOneLineAndLeavesNoFile) {
  // Room for the store's few lines, not for a 1024 x 768 picture; then not
  // even for the store.
  for (rlim_t limit : {4096, 300}) {
    SCOPED_TRACE(limit);
    fs::remove_all(dir);
    const fs::path shots = dir / "shots";
    fs::create_directories(shots);
    int status = 0;
    std::string text;
    {
      engine::testing::FileSizeLimit diskAlmostFull(limit);
      ProgramRun run({"--headless", "--frames", "2", "--screenshot", (shots / "shot.png").string(),
                      "--data-dir", (dir / "data").string()});
      ASSERT_TRUE(run.started());
      status = run.finish();
      text = run.output();
    }
    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(WEXITSTATUS(status), 1) << text;
    std::vector<std::string> shotLines;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.find("shot.png") != std::string::npos) shotLines.push_back(line);
    ASSERT_EQ(shotLines.size(), 1u) << text;
    EXPECT_NE(shotLines[0].find("File too large"), std::string::npos) << shotLines[0];
    EXPECT_TRUE(fs::is_empty(shots)) << "a cut or empty picture was left behind";
  }
}

// Two frames headless on this data folder; the standard error of a run that
// ended as it should (status 0), or "" after a failure.
std::string playTwoFrames(const fs::path& data, rlim_t fileSizeLimit = RLIM_INFINITY) {
  ProgramRun run(
      {"--headless", "--frames", "2", "--width", "64", "--height", "48", "--data-dir", data.string()}, {},
      {.fileSize = fileSizeLimit});
  EXPECT_TRUE(run.started());
  const int status = run.finish();
  const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  EXPECT_TRUE(ended) << "status " << status << ", signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                     << "\n"
                     << run.output();
  return ended ? run.output() : "";
}

TEST_F(ProgramEdgesTest, AFifoWhereTheStoreGoesNeitherHangsTheStartNorIsWrittenOver) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  const fs::path store = data / engine::KeyValueStore::kFileName;
  ASSERT_EQ(::mkfifo(store.c_str(), 0644), 0);
  const std::string text = playTwoFrames(data);
  EXPECT_NE(text.find("Cannot read the store file \"" + store.string() + "\": it is not a regular file"),
            std::string::npos)
      << text;
  EXPECT_EQ(fs::symlink_status(store).type(), fs::file_type::fifo);
}

TEST_F(ProgramEdgesTest, AStoreWritePastTheFileSizeLimitIsAFailedSaveThatLeavesNoFile) {
  const fs::path data = dir / "data";
  const std::string text = playTwoFrames(data, 300);  // less than the first run's store
  EXPECT_NE(text.find("Cannot write the store file \"" + (data / engine::KeyValueStore::kFileName).string() +
                      "\": File too large"),
            std::string::npos)
      << text;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename() != "UserDefault.store.lock") left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{}) << "a cut store file was left behind";
}

}  // namespace
}  // namespace host::desktop
