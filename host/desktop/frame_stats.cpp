#include "host/desktop/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace host::desktop {

std::string FrameStats::summary() const {
  if (frames_.empty()) return "frame stats: no frames shown, " + std::to_string(unchanged_) + " unchanged";
  std::vector<const FrameTime*> sorted;
  for (const FrameTime& f : frames_) sorted.push_back(&f);
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->totalMs() < b->totalMs(); });
  // The lower middle for an even count: a frame that really happened.
  const FrameTime& median = *sorted[(sorted.size() - 1) / 2];
  // The first of equally long frames.
  const FrameTime& longest = *std::max_element(
      frames_.begin(), frames_.end(), [](const auto& a, const auto& b) { return a.totalMs() < b.totalMs(); });
  const auto over = std::count_if(frames_.begin(), frames_.end(),
                                  [](const FrameTime& f) { return f.totalMs() > kBudgetMs; });
  const auto overInCpu =
      std::count_if(frames_.begin(), frames_.end(), [](const FrameTime& f) { return f.cpuMs > kBudgetMs; });
  char line[400];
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
  std::stable_sort(over.begin(), over.end(), [](auto* a, auto* b) { return a->totalMs() > b->totalMs(); });
  std::string lines;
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

}  // namespace host::desktop
