// Files that arrive while the game runs (the page's later data): a screen
// whose files are on their way waits on the one showing, with the host told,
// and comes once they are in; the music starts when it has come; once no more
// files will come, a missing file is missing and nothing waits.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/framework/arriving_files.h"
#include "game/framework/preloader.h"
#include "game/framework/scene_change.h"
#include "game/framework/screen_table.h"
#include "game/framework/sounds.h"
#include "game/menus/level_screen.h"
#include "game/menus/main_screen.h"
#include "tests/game/game_fixture.h"
#include "tests/game/screen_under_test.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

class ArrivingFilesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    folder_ = fs::temp_directory_path() / ("pobblewick-arriving-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    engine::FileUtils::instance().setSearchPaths({folder_.string()});
    arrive(screenAssets(ScreenId::Main));
    stillArriving = true;
    waits.clear();
    setArrivalHooks({[] { return stillArriving; }, [](bool waiting) { waits.push_back(waiting); }});
  }
  void TearDown() override {
    setArrivalHooks({});
    dropPreloads();
    GameTest::TearDown();
    fs::remove_all(folder_);
  }
  void arrive(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      fs::copy_file(fs::path(POBBLEWICK_ASSET_DIR) / name, folder_ / name, fs::copy_options::skip_existing);
  }
  static inline bool stillArriving = true;
  static inline std::vector<bool> waits;
  fs::path folder_;
};

TEST_F(ArrivingFilesTest, AScreenWaitsVisiblyForItsFilesAndComesWhenTheyAreIn) {
  runScreen<Main_screen>();
  step(2);
  changeScene(ScreenId::CarChoice);
  step(30);
  EXPECT_NE(runningScreen<Main_screen>(), nullptr) << "the car choice showed before its files came";
  EXPECT_EQ(waits, std::vector<bool>{true});

  // Some of the files are not enough.
  std::vector<std::string> names = screenAssets(ScreenId::CarChoice);
  arrive({names.front()});
  filesArrived();
  step(5);
  EXPECT_NE(runningScreen<Main_screen>(), nullptr);

  arrive(names);
  filesArrived();
  step(5);
  EXPECT_NE(runningScreen<LevelScreen>(), nullptr);
  EXPECT_EQ(waits, (std::vector<bool>{true, false}));
}

TEST_F(ArrivingFilesTest, MusicStartsWhenItArrives) {
  playBackgroundMusic();
  step(3);
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  arrive({kBackgroundMusic});
  filesArrived();
  step(1);
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  EXPECT_TRUE(waits.empty()) << "music is awaited without the loading look";
}

TEST_F(ArrivingFilesTest, OnceNothingMoreComesAMissingFileIsMissingAndNothingWaits) {
  runScreen<Main_screen>();
  step(2);
  changeScene(ScreenId::CarChoice);
  step(2);
  ASSERT_NE(runningScreen<Main_screen>(), nullptr);
  stillArriving = false;  // the last data file came without the car choice's files
  filesArrived();
  step(5);
  EXPECT_NE(runningScreen<LevelScreen>(), nullptr);
  EXPECT_EQ(waits, (std::vector<bool>{true, false}));

  // And from then on a scene change is at once.
  changeScene(ScreenId::Main);
  step(2);
  EXPECT_NE(runningScreen<Main_screen>(), nullptr);
}

TEST_F(ArrivingFilesTest, PreloadingLeavesFilesOnTheirWayForLater) {
  Main_screen* screen = runScreen<Main_screen>();
  preloadAhead(screen, ScreenId::CarChoice);
  step(60);
  EXPECT_GT(preloadsWaiting(), 0u) << "the files on their way were taken as missing";
  arrive(screenAssets(ScreenId::CarChoice));
  step(120);
  EXPECT_EQ(preloadsWaiting(), 0u);
  for (const std::string& line : logLines) EXPECT_EQ(line.find("Level_bg.png"), std::string::npos) << line;
}

}  // namespace
}  // namespace game::testing
