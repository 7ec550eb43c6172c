// The --frame-stats summary on a known set of frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/desktop/frame_stats.h"

namespace host::desktop {
namespace {

// Feeds hand-made frames to a FrameStats and compares its text reports with exact strings. A frame
// lists update and draw time, scene, and moment in seconds, then optionally present time, CPU
// time, texture time, textures made, pictures decoded and copies smoothed; fields left out count
// as zero. Wall time is update plus draw plus present, and the reports rank by it or by CPU time.
// The tests build their own FrameStats, so no figures carry over between them.
TEST(FrameStats, SummaryCountsTheMedianTheLongestAndTheFramesOverBudget) {
  FrameStats stats;
  // Totals 2, 3, 17, 4, 30 (then equally long 30 later) ms; the present
  // counts. The 17 ms frame waited in its present: little of it was CPU.
  stats.record({1.0, 1.0, "SplashScene", 0.1});
  stats.record({2.0, 1.0, "Main_screen", 0.2});
  stats.record({1.0, 1.0, "LevelScreen", 0.3, 15.0, 3.0});
  stats.record({1.5, 2.0, "LevelScreen", 0.4, 0.5});
  stats.record({5.0, 25.0, "WashView", 12.25, 0.0, 28.0});
  stats.record({25.0, 5.0, "RepairView", 20.0, 0.0, 20.0});
  stats.recordUnchanged();
  stats.recordUnchanged();
  // Sorted, the totals are 2, 3, 4, 17, 30, 30. With an even count the lower middle one, 4, is the
  // median rather than the mean 10.5, so its breakdown belongs to one real frame. Of the two 30 ms
  // frames the first recorded is named. Three totals exceed the budget, but only CPU times 28 and
  // 20 do.
  EXPECT_EQ(stats.summary(),
            "frame stats: 6 frames, median 4.00 ms (update 1.50, draw 2.00, present 0.50), longest 30.00 ms "
            "(update 5.00, draw 25.00, present 0.00) on WashView at 12.25 s, 3 over the 16.7 ms budget "
            "(2 in main-thread CPU time); 2 unchanged frames not shown");
  EXPECT_EQ(
      stats.slowFrames(2),
      "  slow frame 30.00 ms (update 5.00, draw 25.00, present 0.00; cpu 28.00) on WashView at 12.25 s\n"
      "  slow frame 30.00 ms (update 25.00, draw 5.00, present 0.00; cpu 20.00) on RepairView at 20.00 s\n");
  // Asking for ten yields three lines, since only frames over budget are listed.
  const std::string all = stats.slowFrames(10);
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 3) << all;
  EXPECT_NE(all.find("\n  slow frame 17.00 ms (update 1.00, draw 1.00, present 15.00; cpu 3.00) on "
                     "LevelScreen at 0.30 s\n"),
            std::string::npos)
      << all;
}

TEST(FrameStats, AFrameExactlyOnBudgetIsNotOverAndNoFramesSaySo) {
  FrameStats stats;
  stats.recordUnchanged();
  EXPECT_EQ(stats.summary(), "frame stats: no frames shown, 1 unchanged");
  // The comparison with the budget is strict: a total equal to it is not over.
  stats.record({FrameStats::kBudgetMs, 0.0, "WashView", 1.0});
  EXPECT_NE(stats.summary().find("0 over the 16.7 ms budget"), std::string::npos) << stats.summary();
  EXPECT_EQ(stats.slowFrames(5), "");
}

TEST(FrameStats, CostliestFramesGoByCpuTimeAndTakeInFramesThatShowedNothingNew) {
  FrameStats stats;
  EXPECT_EQ(stats.mainThreadDecodes(), "pictures decoded on the main thread in frames: 0");
  // Long in wall time but little CPU, the costliest, and an unshown frame
  // whose update decoded two pictures.
  stats.record({1.0, 1.0, "SplashScene", 0.5, 30.0, 2.0});
  stats.record({6.0, 3.0, "Main_screen", 3.0, 0.5, 9.0, 1.25, 4, 1, 1});
  // Passing a frame here enters it in the CPU ranking and the decode count, marked as not shown.
  stats.recordUnchanged({5.0, 0.0, "WashView", 12.25, 0.0, 5.5, 0.0, 0, 2});
  stats.record({0.5, 0.5, "WashView", 13.0, 0.0, 1.0});
  // CPU times order the list 9, 5.5, 2, so the 32 ms wall frame comes last and the 1 ms one is
  // cut.
  EXPECT_EQ(
      stats.costliestFrames(3),
      "costliest frames in main-thread CPU time:\n"
      "  cpu 9.00 ms: update 6.00, draw 3.00 (textures 1.25 ms, 4 made; 1 picture decoded; 1 copy smoothed), "
      "present 0.50, wall 9.50 ms on Main_screen at 3.00 s\n"
      "  cpu 5.50 ms: update 5.00, draw 0.00 (textures 0.00 ms, 0 made; 2 pictures decoded; 0 copies "
      "smoothed), present 0.00, wall 5.00 ms on WashView at 12.25 s (not shown)\n"
      "  cpu 2.00 ms: update 1.00, draw 1.00 (textures 0.00 ms, 0 made; 0 pictures decoded; 0 copies "
      "smoothed), present 30.00, wall 32.00 ms on SplashScene at 0.50 s\n");
  // One decode plus two makes three.
  EXPECT_EQ(stats.mainThreadDecodes(),
            "pictures decoded on the main thread in frames: 3 (the first on Main_screen at 3.00 s)");
  // The unshown frame leaves the summary's own figures as they were.
  EXPECT_NE(stats.summary().find("frame stats: 3 frames,"), std::string::npos) << stats.summary();
}

TEST(FrameStats, WithoutACpuClockTheCostliestFramesGoByWallTime) {
  FrameStats stats;
  stats.record({1.0, 1.0, "SplashScene", 0.5});
  stats.record({30.0, 2.0, "LevelScreen", 6.5, 1.0, 0.0, 12.5, 3, 0});
  stats.record({4.0, 1.0, "Main_screen", 3.0});
  // With every CPU time zero, wall time decides: 30 + 2 + 1 = 33 ms, then 5 ms; the 2 ms frame is
  // cut.
  EXPECT_EQ(stats.costliestFrames(2),
            "costliest frames in wall time (no CPU clock here):\n"
            "  cpu 0.00 ms: update 30.00, draw 2.00 (textures 12.50 ms, 3 made; 0 pictures decoded; 0 copies "
            "smoothed), present "
            "1.00, wall 33.00 ms on LevelScreen at 6.50 s\n"
            "  cpu 0.00 ms: update 4.00, draw 1.00 (textures 0.00 ms, 0 made; 0 pictures decoded; 0 copies "
            "smoothed), present 0.00, "
            "wall 5.00 ms on Main_screen at 3.00 s\n");
}

}  // namespace
}  // namespace host::desktop
