// Where the store goes: the folder asked for, the per-user one, or the
// working directory, always with one line naming it and why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "host/desktop/data_folder.h"

namespace host::desktop {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, NamesTheFolderAndWhyEvenWhenItIsTheWorkingDirectory) {
  const fs::path root = fs::temp_directory_path() / ("pobblewick-data-" + std::to_string(::getpid()));
  fs::create_directories(root);
  // A plain file where a parent folder is needed: making "a-file/below" fails with "Not a
  // directory", which the last case expects word for word.
  std::ofstream(root / "a-file") << "not a folder";
  // The fallback is expected with a trailing slash, while a folder that was asked for comes back
  // as it was given.
  const std::string here = fs::current_path().string() + "/";
  struct Case {
    std::string asked, perUser;
    bool home;  // HOME set
    std::string folder, line;
  };
  // An empty per-user folder has two explanations, told apart only by whether HOME is set.
  const Case cases[] = {
      {(root / "asked").string(), "", true, (root / "asked").string(),
       "Data folder " + (root / "asked").string() + " (from --data-dir)"},
      {"", (root / "user").string(), true, (root / "user").string(),
       "Data folder " + (root / "user").string() + " (the per-user data folder)"},
      {"", "", false, here,
       "No per-user data folder (HOME is not set): the store and screenshots go to the working directory " +
           here},
      {"", "", true, here,
       "No per-user data folder (the system could not make one): the store and screenshots go to the working "
       "directory " +
           here},
      {(root / "a-file" / "below").string(), "", true, here,
       "Cannot make the data folder " + (root / "a-file" / "below").string() +
           " (from --data-dir): Not a directory; the store and screenshots go to the working directory " +
           here},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    // The sink writes to this round's list by reference, so it has to be taken out before the list
    // goes out of scope.
    engine::setLogSink(
        [&](engine::LogPriority, const std::string&, const std::string& line) { lines.push_back(line); });
    // Stands in for the environment and answers for HOME alone, so the result does not hang on the
    // machine's own settings.
    const std::string folder = chooseDataFolder(c.asked, c.perUser, [&c](const char* name) -> const char* {
      return c.home && std::string(name) == "HOME" ? "/home/someone" : nullptr;
    });
    engine::setLogSink(nullptr);
    EXPECT_EQ(folder, c.folder);
    // The test never makes "asked" or "user" itself, so this holds only if choosing the folder
    // also creates it.
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    // Compares the whole list, so a second line fails as surely as a wrong one.
    EXPECT_EQ(lines, std::vector<std::string>{c.line});
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace host::desktop
