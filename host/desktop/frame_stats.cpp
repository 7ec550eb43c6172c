/*
 * Turns the recorded frame times into the text reports of a run. The reports sort pointers to the
 * stored frames, so the records themselves keep the order they were made in. The summary and the
 * slow-frame list time only shown frames; the CPU ranking and the decode count also go through the
 * unshown ones, whose updates can be costly too.
 */
#include "host/desktop/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace host::desktop {

std::string FrameStats::summary() const {
  // Has to return before the median is picked: with no frames, size() - 1 would wrap around to a
  // huge index.
  if (frames_.empty()) return "frame stats: no frames shown, " + std::to_string(unchanged_) + " unchanged";
  std::vector<const FrameTime*> sorted;
  for (const FrameTime& f : frames_) sorted.push_back(&f);
  // Sorted by total time for the median below: 4 frames give index (4 - 1) / 2 = 1, the second
  // shortest, and 5 give index 2, the middle one.
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->totalMs() < b->totalMs(); });
  // The lower middle for an even count: a frame that really happened.
  const FrameTime& median = *sorted[(sorted.size() - 1) / 2];
  // The first of equally long frames.
  const FrameTime& longest = *std::max_element(
      frames_.begin(), frames_.end(), [](const auto& a, const auto& b) { return a.totalMs() < b.totalMs(); });
  const auto over = std::count_if(frames_.begin(), frames_.end(),
                                  [](const FrameTime& f) { return f.totalMs() > kBudgetMs; });
  // Counts frames whose CPU time alone is over the budget. A frame of 20 ms wall and 5 ms CPU is
  // in the count above but not here: it mostly waited or lost the processor.
  const auto overInCpu =
      std::count_if(frames_.begin(), frames_.end(), [](const FrameTime& f) { return f.cpuMs > kBudgetMs; });
  char line[400];
  // snprintf cuts the text at the buffer's size, so a very long screen name shortens the line
  // rather than overrunning it.
  std::snprintf(line, sizeof line,
                "frame stats: %zu frames, median %.2f ms (update %.2f, draw %.2f, present %.2f), longest "
                "%.2f ms (update %.2f, draw %.2f, present %.2f) on %s at %.2f s, %ld over the %.1f ms budget "
                "(%ld in main-thread CPU time); %ld unchanged frames not shown",
                frames_.size(), median.totalMs(), median.updateMs, median.drawMs, median.presentMs,
                longest.totalMs(), longest.updateMs, longest.drawMs, longest.presentMs,
                longest.screen.c_str(), longest.gameTime, long(over), kBudgetMs, long(overInCpu), unchanged_);
  return line;
}

std::string FrameStats::slowFrames(size_t count) const {
  std::vector<const FrameTime*> over;
  for (const FrameTime& f : frames_)
    if (f.totalMs() > kBudgetMs) over.push_back(&f);
  // Stable, so equally long frames stay in the order they ran.
  std::stable_sort(over.begin(), over.end(), [](auto* a, auto* b) { return a->totalMs() > b->totalMs(); });
  std::string lines;
  // The smaller of the two bounds lets a caller ask for more frames than there are.
  for (size_t i = 0; i < std::min(count, over.size()); ++i) {
    const FrameTime& f = *over[i];
    char line[200];
    std::snprintf(line, sizeof line,
                  "  slow frame %.2f ms (update %.2f, draw %.2f, present %.2f; cpu %.2f) on %s at %.2f s\n",
                  f.totalMs(), f.updateMs, f.drawMs, f.presentMs, f.cpuMs, f.screen.c_str(), f.gameTime);
    lines += line;
  }
  return lines;
}

std::string FrameStats::costliestFrames(size_t count) const {
  // Shown frames go in first, and the stable sort below keeps them ahead of unshown ones of equal
  // cost.
  std::vector<std::pair<const FrameTime*, bool>> byCpu;  // and whether it was shown
  for (const FrameTime& f : frames_) byCpu.push_back({&f, true});
  for (const FrameTime& f : unshown_) byCpu.push_back({&f, false});
  // Without a thread CPU clock (a web page) every frame's CPU time is 0: wall time ranks them.
  const bool cpuTimed =
      std::any_of(byCpu.begin(), byCpu.end(), [](const auto& f) { return f.first->cpuMs > 0.0; });
  // One measure is chosen for the whole list, so CPU time is never ranked against wall time.
  const auto cost = [cpuTimed](const FrameTime& f) { return cpuTimed ? f.cpuMs : f.totalMs(); };
  std::stable_sort(byCpu.begin(), byCpu.end(),
                   [&cost](const auto& a, const auto& b) { return cost(*a.first) > cost(*b.first); });
  std::string lines = cpuTimed ? "costliest frames in main-thread CPU time:\n"
                               : "costliest frames in wall time (no CPU clock here):\n";
  for (size_t i = 0; i < std::min(count, byCpu.size()); ++i) {
    const auto [frame, shown] = byCpu[i];
    const FrameTime& f = *frame;
    char line[300];
    std::snprintf(
        line, sizeof line,
        "  cpu %.2f ms: update %.2f, draw %.2f (textures %.2f ms, %ld made; %ld picture%s decoded; %ld "
        "cop%s smoothed), present %.2f, wall %.2f ms on %s at %.2f s%s\n",
        f.cpuMs, f.updateMs, f.drawMs, f.textureMs, f.texturesMade, f.pictureDecodes,
        f.pictureDecodes == 1 ? "" : "s", f.copiesSmoothed, f.copiesSmoothed == 1 ? "y" : "ies", f.presentMs,
        f.totalMs(), f.screen.c_str(), f.gameTime, shown ? "" : " (not shown)");
    lines += line;
  }
  return lines;
}

std::string FrameStats::mainThreadDecodes() const {
  long total = 0;
  const FrameTime* first = nullptr;
  for (const auto* list : {&frames_, &unshown_})
    for (const FrameTime& f : *list) {
      total += f.pictureDecodes;
      // The shown and unshown lists are separate, so the earliest decode is found by game time and
      // not by position. On a tie the frame met first stays, which favours the shown list.
      if (f.pictureDecodes > 0 && (!first || f.gameTime < first->gameTime)) first = &f;
    }
  std::string line = "pictures decoded on the main thread in frames: " + std::to_string(total);
  if (first) {
    char where[120];
    std::snprintf(where, sizeof where, " (the first on %s at %.2f s)", first->screen.c_str(),
                  first->gameTime);
    line += where;
  }
  return line;
}

}  // namespace host::desktop
