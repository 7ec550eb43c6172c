// The real program at its edges, started as a user would start it: a stop
// signal ends a headless run with the store saved, no display without
// --headless is an error, and a screenshot the disk cannot hold is a failure
// of one line that leaves no file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "tests/engine/child_memory.h"
#include "tests/engine/file_size_limit.h"

extern char** environ;

namespace host::desktop {
namespace {

namespace fs = std::filesystem;

// One run of the program with its standard error read through a pipe.
class ProgramRun {
 public:
  // Starts POBBLEWICK_PROGRAM with these arguments, without these variables,
  // and with at most so many bytes of address space when given.
  ProgramRun(const std::vector<std::string>& args, const std::set<std::string>& unset = {},
             rlim_t addressSpace = 0) {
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
      const rlimit limit{addressSpace, addressSpace};
      if (addressSpace) ::setrlimit(RLIMIT_AS, &limit);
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

TEST_F(ProgramEdgesTest, AWholePlayInATightAddressSpaceEndsWellNotInAnAbort) {
  if (!engine::testing::kAddressSpaceCanBeLimited)
    GTEST_SKIP() << "no address-space limit under the sanitizers";
  // Most runs at this limit used to die of an uncaught bad_alloc.
  ProgramRun run({"--headless", "--autoplay", "--speed", "0", "--width", "256", "--height", "192",
                  "--data-dir", dir.string()},
                 {}, rlim_t(200) << 20);
  ASSERT_TRUE(run.started());
  const int status = run.finish();
  const std::string& text = run.stderrText();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                 << text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << run.stderrText();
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
      text = run.stderrText();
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

}  // namespace
}  // namespace host::desktop
