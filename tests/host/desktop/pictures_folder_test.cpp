// The pictures folder from the XDG user directories, the dated name, and the
// copy that never overwrites an earlier picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "host/desktop/pictures_folder.h"
#include "tests/engine/file_size_limit.h"

namespace host::desktop {
namespace {

namespace fs = std::filesystem;

// Checks where shared pictures go and how they are copied there, using real files under a
// temporary folder. Lookups get their environment from a map, so the machine's own variables and
// home don't affect the results. Copies report failure through an empty returned path and an error
// text, and the tests check both that and what is left on disk. SetUp builds the tree before a
// test and TearDown removes it.
class PicturesFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("pobblewick-pictures-" + std::to_string(::getpid()));
    fs::create_directories(root / "home" / ".config");
  }
  void TearDown() override { fs::remove_all(root); }

  // Where shared pictures go, with that environment and data folder asked for.
  std::string lookUp(std::map<std::string, std::string> vars, const std::string& askedDataDir = "") const {
    // Stands in for getenv: null for an unset variable, otherwise a pointer into vars, which lives
    // until lookUp returns.
    return sharedPicturesFolder(askedDataDir, [&vars](const char* name) -> const char* {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    });
  }
  // Opening the stream truncates, so a second call for the same folder replaces the earlier
  // entries.
  void writeUserDirs(const fs::path& dir, const std::string& text) const {
    fs::create_directories(dir);
    std::ofstream(dir / "user-dirs.dirs") << text;
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path root;
};

TEST_F(PicturesFolderTest, TheFolderComesFromTheVariableTheUserDirsFileOrTheHome) {
  const std::string home = (root / "home").string();
  EXPECT_EQ(lookUp({{"XDG_PICTURES_DIR", "/data/pics"}, {"HOME", home}}), "/data/pics");
  EXPECT_EQ(lookUp({{"HOME", home}}), home + "/Pictures");
  // Without a home there is nothing to build a default from, so the result is empty.
  EXPECT_EQ(lookUp({}), "");
  // A data folder asked for keeps shared pictures too.
  EXPECT_EQ(lookUp({{"XDG_PICTURES_DIR", "/data/pics"}, {"HOME", home}}, "/tmp/pw"), "/tmp/pw");

  writeUserDirs(root / "home" / ".config",
                "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  // The entry's $HOME is expanded from the environment passed in, and the comment and desktop
  // lines are passed over.
  EXPECT_EQ(lookUp({{"HOME", home}}), home + "/Bilder");

  // XDG_CONFIG_HOME moves the file; a relative entry there is not trusted.
  writeUserDirs(root / "config", "XDG_PICTURES_DIR=\"/srv/photos\"\n");
  EXPECT_EQ(lookUp({{"HOME", home}, {"XDG_CONFIG_HOME", (root / "config").string()}}), "/srv/photos");
  writeUserDirs(root / "config", "XDG_PICTURES_DIR=\"photos\"\n");
  // The result is the default and not Bilder, although the file under .config still says so: with
  // XDG_CONFIG_HOME set, that file is not a second choice.
  EXPECT_EQ(lookUp({{"HOME", home}, {"XDG_CONFIG_HOME", (root / "config").string()}}), home + "/Pictures");
}

TEST_F(PicturesFolderTest, CopiesUnderADatedNameIntoANewFolderWithoutOverwriting) {
  const fs::path shot = root / "ScreenShot.png";
  std::ofstream(shot, std::ios::binary) << "picture one";
  const fs::path folder = root / "home" / "Pictures";
  // Both copies share this one time, so their dated names collide and the second needs another
  // name.
  const std::time_t when = std::time(nullptr);
  const std::string dated = datedPictureName(when);
  // Only the length and the start are compared, because the rest depends on the clock.
  ASSERT_EQ(dated.size(), std::string("Pobblewick 2024-05-01 12-30-05.png").size()) << dated;
  EXPECT_EQ(dated.rfind("Pobblewick 2", 0), 0u) << dated;

  std::string error;
  const std::string first = copyPictureInto(shot.string(), folder.string(), when, error);
  EXPECT_EQ(first, (folder / dated).string()) << error;
  EXPECT_EQ(read(first), "picture one");

  std::ofstream(shot, std::ios::binary) << "picture two";
  const std::string second = copyPictureInto(shot.string(), folder.string(), when, error);
  // Dropping the four characters of ".png" lets the counter go before the extension.
  EXPECT_EQ(second, (folder / (dated.substr(0, dated.size() - 4) + " (2).png")).string()) << error;
  EXPECT_EQ(read(first), "picture one");
  EXPECT_EQ(read(second), "picture two");
}

TEST_F(PicturesFolderTest, AMissingPictureOrAnUnwritableFolderIsReportedNotThrown) {
  std::string error;
  EXPECT_EQ(copyPictureInto((root / "none.png").string(), (root / "out").string(), 0, error), "");
  EXPECT_NE(error.find("cannot copy"), std::string::npos) << error;
  std::ofstream(root / "file") << "x";
  error.clear();
  // The parent is a regular file, so the folder can't be made. The picture is missing too, yet the
  // error names the folder: making it comes first.
  EXPECT_EQ(copyPictureInto((root / "none.png").string(), (root / "file" / "sub").string(), 0, error), "");
  EXPECT_NE(error.find("cannot make"), std::string::npos) << error;
}

TEST_F(PicturesFolderTest, ACopyCutShortByAFullDiskLeavesNoPictureBehind) {
  const fs::path shot = root / "ScreenShot.png";
  std::ofstream(shot, std::ios::binary) << std::string(100000, 'p');
  const fs::path folder = root / "home" / "Pictures";
  // Made beforehand because is_empty throws on a path that doesn't exist.
  fs::create_directories(folder);
  std::string error;
  {
    // The 100,000-byte picture can't fit in 4,096 bytes, so the write fails partway. The block
    // ends the limit's lifetime before the later steps.
    engine::testing::FileSizeLimit diskAlmostFull(4096);
    EXPECT_EQ(copyPictureInto(shot.string(), folder.string(), 0, error), "");
  }
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_empty(folder));

  // An empty screenshot is not a picture to share either.
  std::ofstream(shot, std::ios::binary | std::ios::trunc).flush();
  EXPECT_EQ(copyPictureInto(shot.string(), folder.string(), 0, error), "");
  EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace host::desktop
