// The real program's answer to a command line: its exit status and the first
// words it prints. What it cannot do is refused with exit 2 and one line
// naming the fault, whatever else is on the line; --help alone asks nothing
// of the other options.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/host/desktop/program_run.h"

namespace host::desktop {
namespace {

namespace fs = std::filesystem;

struct CommandLine {
  std::vector<std::string> args;
  int exitStatus;
  std::string firstWords;
};

TEST(CommandLine, ExitStatusAndFirstWords) {
  const fs::path data = fs::temp_directory_path() / ("pobblewick-command-line-" + std::to_string(::getpid()));
  const std::vector<CommandLine> cases = {
      {{"--help"}, 0, "Usage: pobblewick [options]"},
      {{"-h"}, 0, "Usage: pobblewick [options]"},
      {{"--help", "--speed", "0"}, 0, "Usage: pobblewick [options]"},
      {{"--help", "--foo"}, 2, "pobblewick: unknown option --foo\n"},
      {{"--foo", "--help"}, 2, "pobblewick: unknown option --foo\n"},
      {{"--headless", "--frames", "1", "--nosuch"}, 2, "pobblewick: unknown option --nosuch\n"},
      {{"--help", "--width", "0"}, 2, "pobblewick: --width needs a number of pixels"},
      {{"--headless", "--frames", "1", "--data-dir", ""},
       2,
       "pobblewick: --data-dir needs a path that is not empty\n"},
      {{"--data-dir"}, 2, "pobblewick: --data-dir needs a path that is not empty\n"},
      {{"--headless", "--frames", "1", "--screenshot", ""},
       2,
       "pobblewick: --screenshot needs a path that is not empty\n"},
      {{"--screenshot", "a.png"}, 2, "pobblewick: --screenshot needs --frames\n"},
      {{"--headless", "--frames", "1", "--width", "64", "--height", "48", "--data-dir", data.string()},
       0,
       "Assets from "},
  };
  for (const CommandLine& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " '" + a + "'";
    SCOPED_TRACE(line);
    ProgramRun run(c.args);
    ASSERT_TRUE(run.started());
    const int status = run.finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitStatus);
    EXPECT_EQ(run.output().substr(0, c.firstWords.size()), c.firstWords) << run.output();
  }
  fs::remove_all(data);
}

}  // namespace
}  // namespace host::desktop
