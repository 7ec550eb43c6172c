// The real program at its edges, started as a user would start it: a stop
// signal ends a headless run with the store saved, no display without
// --headless is an error, a screenshot the disk cannot hold is a failure
// that leaves no file, and so is a store write past the file size limit; a
// FIFO where the store goes is left alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "tests/engine/file_size_limit.h"

extern char** environ;

namespace host::desktop {
namespace {

namespace fs = std::filesystem;

// One run of the program with its standard error read through a pipe.
class ProgramRun {
 public:
  // Starts POBBLEWICK_PROGRAM with these arguments, without these variables,
  // under this file size limit (with SIGXFSZ as a process starts with it).
  ProgramRun(const std::vector<std::string>& args, const std::set<std::string>& unset = {},
             rlim_t fileSizeLimit = RLIM_INFINITY) {
    std::vector<std::string> argStore = {POBBLEWICK_PROGRAM};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
      if (!unset.count(std::string(*e, std::strcspn(*e, "=")))) envp.push_back(*e);
    envp.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      if (fileSizeLimit != RLIM_INFINITY) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = fileSizeLimit;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_DFL);
      }
      ::alarm(60);  // kept across execve: a program that hangs is ended (SIGALRM), not the test
      ::dup2(pipeFds[1], STDERR_FILENO);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(pipeFds[1]);
    err_ = pipeFds[0];
  }
  ~ProgramRun() {
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      finish();
    }
  }

  bool started() const { return pid_ > 0 && err_ >= 0; }
  // Reads standard error until a line holds text (true) or the program closes it.
  bool waitForLine(const std::string& text) {
    for (;;) {
      const size_t at = stderr_.find(text);
      if (at != std::string::npos && stderr_.find('\n', at) != std::string::npos) return true;
      if (!readSome()) return false;
    }
  }
  void signal(int number) const { ::kill(pid_, number); }
  // Reads the rest of standard error and waits for the end; the wait status.
  int finish() {
    while (readSome()) {
    }
    if (status_ < 0) ::waitpid(pid_, &status_, 0);
    return status_;
  }
  const std::string& stderrText() const { return stderr_; }

 private:
  bool readSome() {
    char buffer[4096];
    ssize_t n;
    do n = ::read(err_, buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    stderr_.append(buffer, size_t(n));
    return true;
  }

  pid_t pid_ = -1;
  int err_ = -1;
  int status_ = -1;
  std::string stderr_;
};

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
    ASSERT_TRUE(run.waitForLine("Services stand-in: set-up")) << run.stderrText();
    run.signal(number);
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + number);
    EXPECT_NE(run.stderrText().find("Stopping on"), std::string::npos) << run.stderrText();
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
  EXPECT_NE(run.stderrText().find("No display"), std::string::npos) << run.stderrText();
  EXPECT_NE(run.stderrText().find("--headless runs the game without a display"), std::string::npos);
}

TEST_F(ProgramEdgesTest, AScreenshotTheDiskCannotHoldFailsAndLeavesNoFile) {
  const fs::path shots = dir / "shots";
  fs::create_directories(shots);
  int status = 0;
  std::string text;
  {
    // Room for the store's few lines, not for a 1024 x 768 picture.
    engine::testing::FileSizeLimit diskAlmostFull(4096);
    ProgramRun run({"--headless", "--frames", "2", "--screenshot", (shots / "shot.png").string(),
                    "--data-dir", (dir / "data").string()});
    ASSERT_TRUE(run.started());
    status = run.finish();
    text = run.stderrText();
  }
  ASSERT_TRUE(WIFEXITED(status)) << text;
  EXPECT_EQ(WEXITSTATUS(status), 1) << text;
  EXPECT_NE(text.find("Cannot save the screenshot"), std::string::npos) << text;
  EXPECT_EQ(text.find("Screenshot saved"), std::string::npos) << text;
  EXPECT_TRUE(fs::is_empty(shots)) << "a cut or empty picture was left behind";
}

// Two frames headless on this data folder; the standard error of a run that
// ended as it should (status 0), or "" after a failure.
std::string playTwoFrames(const fs::path& data, rlim_t fileSizeLimit = RLIM_INFINITY) {
  ProgramRun run(
      {"--headless", "--frames", "2", "--width", "64", "--height", "48", "--data-dir", data.string()}, {},
      fileSizeLimit);
  EXPECT_TRUE(run.started());
  const int status = run.finish();
  const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  EXPECT_TRUE(ended) << "status " << status << ", signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                     << "\n"
                     << run.stderrText();
  return ended ? run.stderrText() : "";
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
