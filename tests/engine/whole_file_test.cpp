// A file is written whole or not at all: a write cut short (as on a full disk)
// is a failure that leaves no new file, and a replaced file stays as it was.
#include "engine/platform/whole_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/file_size_limit.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder,
    // which TearDown deletes whole.
    dir = fs::temp_directory_path() / ("pobblewick-whole-file-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Counts whatever is in the folder, under any name, so a leftover partial or temporary file is
  // noticed as well.
  size_t filesInDir() const { return size_t(std::distance(fs::directory_iterator(dir), {})); }

  fs::path dir;
  // Far longer than the 4096-byte limit set below, so a write of it under that limit cannot
  // finish.
  const std::string big = std::string(100000, 'p');
};

TEST_F(WholeFileTest, WritesTheWholeFileAndReplacesOrKeepsWhatWasThere) {
  const fs::path file = dir / "picture.png";
  std::string error;
  ASSERT_TRUE(writeWholeFile(file.string(), big.data(), big.size(), ExistingFile::Keep, error)) << error;
  EXPECT_EQ(read(file), big);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0644));

  // Keep must refuse a name already taken, say so in the error, and leave the old bytes alone.
  EXPECT_FALSE(writeWholeFile(file.string(), "new", 3, ExistingFile::Keep, error));
  EXPECT_NE(error.find("exists"), std::string::npos) << error;
  EXPECT_EQ(read(file), big);

  ASSERT_TRUE(writeWholeFile(file.string(), "new", 3, ExistingFile::Replace, error)) << error;
  EXPECT_EQ(read(file), "new");
  // The mode is checked again because replacing a file may put a new one in its place, with
  // permissions of its own.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0644));
  EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(WholeFileTest, AWriteCutShortIsAFailureThatLeavesNoNewFileAndTheOldOneAsItWas) {
  const fs::path kept = dir / "kept.png";
  std::ofstream(kept, std::ios::binary) << "the last good picture";
  for (ExistingFile existing : {ExistingFile::Keep, ExistingFile::Replace}) {
    // Keep needs an unused name, or it would fail because the file exists and never reach the
    // short write. Replace aims at the good picture, which must survive.
    const fs::path file = existing == ExistingFile::Keep ? dir / "new.png" : kept;
    SCOPED_TRACE(file.filename().string());
    std::string error;
    {
      // The inner block ends the limit's lifetime before the checks.
      testing::FileSizeLimit diskAlmostFull(4096);
      EXPECT_FALSE(writeWholeFile(file.string(), big.data(), big.size(), existing, error));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(read(kept), "the last good picture");
    // kept.png alone may remain, in both modes.
    EXPECT_EQ(filesInDir(), 1u);
  }
}

// Both modes must name the failure to create, since neither makes the missing folder.
TEST_F(WholeFileTest, AFolderThatIsNotThereIsReported) {
  std::string error;
  EXPECT_FALSE(writeWholeFile((dir / "none" / "a.png").string(), "x", 1, ExistingFile::Replace, error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_FALSE(writeWholeFile((dir / "none" / "a.png").string(), "x", 1, ExistingFile::Keep, error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
