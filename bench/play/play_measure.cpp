// Measures whole headless plays of the real game: each frame's cost (the
// player's fingers, the clear, update and draw into the software renderer),
// where the longest frames were, memory after each play (and the growth of the
// heap in use from the second play on) and the play's speed against real time.
// The ten frames that cost the main thread the most, with their update, draw,
// texture making and pictures decoded there. With --peaks, also the busiest frame of each screen and of each
// transition (most quads plus particles drawn), the moments the busiest-moment benchmark draws, in a play
// like its own (pictures decoded on the frames). The CPU the other threads
// (decoders, the drawing device's helpers, sound) used, over the play and in
// the costliest frames, shows what a frame handed to them. With --real-time,
// each frame is given its whole 1/60 s, as a window would.
//   play_measure [--plays N] [--cars 1..5] [--no-draw] [--portrait] [--peaks] [--real-time]
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/cpu_time.h"
#include "bench/play/busiest_frames.h"
#include "bench/play/headless_play.h"
#include "engine/platform/large_blocks.h"
#include "engine/scene/director.h"
#include "host/desktop/frame_timer.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

struct Frame {
  double ms;
  std::string screen;
  double gameTime;
  double cpuMs;        // the main thread's CPU time: the cost without other programs' turns
  double othersCpuMs;  // the other threads' CPU time over the frame
};

double threadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double residentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Bytes handed out by malloc and not freed (glibc's count), the big blocks
// mapped on their own included.
double heapInUseMegabytes() {
  const struct mallinfo2 info = ::mallinfo2();
  return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double peakResidentMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// Flat out, the decoding threads would get a sliver of the time a real-time
// play gives them between frames, and screens would be built before their
// pictures are ready. While pictures are decoding, the rest of each frame's
// 1/60 s is waited out between frames (counted in no frame and not in the speed).
double giveDecodersTheRestOfTheFrame(const engine::TextureCache& textures, double frameMs, bool realTime) {
  if ((!realTime && textures.backgroundLoadsPending() == 0) || frameMs >= kBudgetMs) return 0.0;
  const auto before = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kBudgetMs - frameMs));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
}

// The frames that cost the main thread the most, with their wall time and
// what the other threads spent meanwhile.
void reportOtherThreads(std::vector<Frame> frames, double playMainMs, double playOthersMs) {
  double mainMs = 0.0, othersMs = 0.0;
  for (const Frame& f : frames) {
    mainMs += f.cpuMs;
    othersMs += f.othersCpuMs;
  }
  std::printf(
      "CPU over the frames: main thread %.2f s, other threads %.2f s; over the whole play (waits between "
      "frames too): %.2f s, %.2f s\n",
      mainMs / 1e3, othersMs / 1e3, playMainMs / 1e3, playOthersMs / 1e3);
  std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.cpuMs > b.cpuMs; });
  std::printf("other threads in the costliest frames by main-thread CPU:\n");
  for (size_t i = 0; i < std::min<size_t>(10, frames.size()); ++i)
    std::printf("  cpu %.2f ms, wall %.2f ms, other threads %.2f ms: %s at %.2f s\n", frames[i].cpuMs,
                frames[i].ms, frames[i].othersCpuMs, frames[i].screen.c_str(), frames[i].gameTime);
}

void report(int play, std::vector<Frame>& frames, double wallSeconds, double gameSeconds,
            size_t textureBytes) {
  std::vector<double> times;
  for (const Frame& f : frames) times.push_back(f.ms);
  std::sort(times.begin(), times.end());
  const auto longest = std::max_element(frames.begin(), frames.end(),
                                        [](const Frame& a, const Frame& b) { return a.ms < b.ms; });
  const auto over = std::count_if(times.begin(), times.end(), [](double t) { return t > kBudgetMs; });
  const auto overInCpu =
      std::count_if(frames.begin(), frames.end(), [](const Frame& f) { return f.cpuMs > kBudgetMs; });
  std::printf(
      "play %d: %zu frames, median %.2f ms, p99 %.2f ms, longest %.2f ms (%s at %.2f s), %ld over %.1f ms "
      "(%ld in thread CPU time); "
      "%.1f game s in %.2f wall s = %.1fx real time; textures %.1f MB; RSS %.1f MB, peak %.1f MB; "
      "heap in use %.3f MB\n",
      play, frames.size(), times[times.size() / 2], times[times.size() * 99 / 100], longest->ms,
      longest->screen.c_str(), longest->gameTime, long(over), kBudgetMs, long(overInCpu), gameSeconds,
      wallSeconds, gameSeconds / wallSeconds, double(textureBytes) / (1024.0 * 1024.0), residentMegabytes(),
      peakResidentMegabytes(), heapInUseMegabytes());
  std::vector<Frame> worst(frames.begin(), frames.end());
  std::sort(worst.begin(), worst.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
  for (size_t i = 0; i < std::min<size_t>(5, worst.size()); ++i)
    std::printf("  slow frame %.2f ms (cpu %.2f): %s at %.2f s\n", worst[i].ms, worst[i].cpuMs,
                worst[i].screen.c_str(), worst[i].gameTime);
}

void reportPeaks(const bench::BusiestFrames& busiest) {
  std::printf("  busiest frame of each screen (most quads + particles drawn):\n");
  for (const bench::BusyFrame& f : busiest.peaks())
    std::printf(
        "  %-14s at %8.3f s: %4d quads (%4d culled), %3d draw commands, %4d particles (%4d drawn) in %2d "
        "systems, %9.0f px covered = %.2f screens\n",
        f.screen.c_str(), f.gameTime, f.load.quads, f.load.culledQuads, f.load.drawCommands, f.load.particles,
        f.load.particleQuads, f.load.particleSystems, f.load.coveredPixels, f.load.coveredScreens());
  std::printf("  as the busiest-moment benchmark's table:\n");
  for (const bench::BusyFrame& f : busiest.peaks()) {
    std::string name = f.screen;
    if (const size_t arrow = name.find("->"); arrow != std::string::npos) name.replace(arrow, 2, "_to_");
    std::printf("    {\"%s\", \"%s\", %.3f},\n", name.c_str(), f.screen.c_str(), f.gameTime);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // As the desktop program does, so that resident memory is the program's.
  engine::returnLargeBlocksWhenFreed();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int plays = 1;
  bool peaks = false;
  bool realTime = false;
  bench::PlayOptions options;
  options.workerThreads = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--plays") && i + 1 < argc) {
      plays = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--cars") && i + 1 < argc) {
      options.cars = std::clamp(std::atoi(argv[++i]), 1, 5);
    } else if (!std::strcmp(argv[i], "--no-draw")) {
      options.draw = false;
    } else if (!std::strcmp(argv[i], "--portrait")) {
      options.window = {768, 1024};
    } else if (!std::strcmp(argv[i], "--peaks")) {
      // Played as the benchmark plays, pictures decoded on the frames, so the times are its times.
      peaks = true;
      options.workerThreads = false;
    } else if (!std::strcmp(argv[i], "--real-time")) {
      realTime = true;
    } else {
      std::fprintf(stderr,
                   "usage: %s [--plays N] [--cars N] [--no-draw] [--portrait] [--peaks] [--real-time]\n",
                   argv[0]);
      return 2;
    }
  }
  std::printf("before the first play: RSS %.1f MB\n", residentMegabytes());
  int failures = 0;
  // The first play fills what lives for the whole process (caches of parsed
  // files, the font, the decoders); growth is counted from the second on.
  double heapBeforeSecondPlay = 0.0;
  for (int play = 1; play <= plays; ++play) {
    if (play == 2) heapBeforeSecondPlay = heapInUseMegabytes();
    size_t textureBytes = 0;
    std::vector<Frame> frames;
    double wallSeconds = 0.0, gameSeconds = 0.0, playMainMs = 0.0, playOthersMs = 0.0;
    bench::BusiestFrames busiest;
    host::desktop::FrameStats frameStats;
    {
      bench::HeadlessPlay session(options);
      if (!session.ok()) return 1;
      host::desktop::FrameTimer frameTimer(session.engine(), frameStats);
      engine::Director& director = session.engine().director();
      const auto started = std::chrono::steady_clock::now();
      const double mainCpuStarted = threadCpuMs(), processCpuStarted = bench::processCpuMs();
      double waitedSeconds = 0.0;
      while (session.playing()) {
        const auto before = std::chrono::steady_clock::now();
        const double cpuBefore = threadCpuMs();
        const double processCpuBefore = bench::processCpuMs();
        frameTimer.frameBegins();
        session.frame();
        frameTimer.presentBegins();
        frameTimer.frameEnds(true, true);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - before;
        const double cpu = threadCpuMs() - cpuBefore;
        frames.push_back({took.count(), session.showing(), director.getGameTime(), cpu,
                          bench::processCpuMs() - processCpuBefore - cpu});
        textureBytes = std::max(textureBytes, director.getTextureCache().bytesInUse());
        if (peaks)
          busiest.record(frames.back().screen, frames.back().gameTime,
                         bench::frameLoad(director.getRenderQueue(), director.getRunningScene(),
                                          director.getWinSize(), options.window));
        waitedSeconds += giveDecodersTheRestOfTheFrame(director.getTextureCache(), took.count(), realTime);
      }
      wallSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() - waitedSeconds;
      gameSeconds = director.getGameTime();
      playMainMs = threadCpuMs() - mainCpuStarted;
      playOthersMs = bench::processCpuMs() - processCpuStarted - playMainMs;
      if (session.player().state() != host::autoplay::Autoplayer::State::Finished) {
        std::printf("play %d stuck at: %s\n", play, session.player().failedStep().c_str());
        ++failures;
      }
    }
    report(play, frames, wallSeconds, gameSeconds, textureBytes);
    std::printf("%s%s\n", frameStats.costliestFrames(10).c_str(), frameStats.mainThreadDecodes().c_str());
    reportOtherThreads(frames, playMainMs, playOthersMs);
    if (peaks) reportPeaks(busiest);
  }
  if (plays >= 2)
    std::printf("heap in use grew %.3f MB from before play 2 to after play %d\n",
                heapInUseMegabytes() - heapBeforeSecondPlay, plays);
  return failures == 0 ? 0 : 1;
}
