/*
 * Samples frame times and draw calls during a run and turns them into one summary line, and reads
 * process age and memory figures from Linux and glibc. FrameDone feeds the samples,
 * FirstFrameShown fixes the start-up time, and Summary sorts copies, so it can be called without
 * disturbing the samples.
 */
#include "platform/app/FrameStats.h"

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

FrameStats::FrameStats() {
  // Room for 65,536 frames, about 18 minutes at 60 frames a second, is taken up front so that
  // recording does not reallocate in the middle of a frame.
  frameMs.reserve(1 << 16);
  drawCalls.reserve(1 << 16);
}

void FrameStats::FrameDone(double frameSeconds, int calls) {
  ++frames;
  // Once the reserved room is used up, frames are still counted but no longer sampled, so the
  // median, p99 and maximum describe the earlier part of a long run. One test guards both vectors,
  // which grow together.
  if (frameMs.size() < frameMs.capacity()) {
    frameMs.push_back(static_cast<float>(frameSeconds * 1000.0));
    drawCalls.push_back(calls);
  }
}

void FrameStats::FirstFrameShown() {
  // A negative value means "not shown yet", so only the first call sets the time.
  if (firstFrameMs < 0) firstFrameMs = MillisecondsSinceProcessStart();
}

double FrameStats::MillisecondsSinceProcessStart() {
  // Field 22 of /proc/self/stat is the start time in clock ticks after boot.
  std::ifstream in("/proc/self/stat");
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The second field is the program's name in brackets and may itself contain spaces or brackets,
  // so the last ')' marks its end. Skipping that and the space after it lands on field 3, where
  // the count below starts.
  const size_t close = content.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(content.substr(close + 2));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) startTicks = std::stoull(field);
  timespec now{};
  // CLOCK_BOOTTIME counts from boot, time asleep included, which matches the base of the start
  // time. At 100 ticks a second, 12,345 ticks become 123,450 ms.
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
  const double startMs = startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  return std::max(0.0, nowMs - startMs);
}

long FrameStats::PeakMemoryKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes, so it needs no conversion.
  return usage.ru_maxrss;
}

long FrameStats::ResidentMemoryKilobytes() {
  // The second field of /proc/self/statm is the resident set, in pages.
  std::ifstream in("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(in >> size >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long FrameStats::HeapInUseKilobytes() {
  // Blocks given their own memory mapping are not part of uordblks, so hblkhd is added to count
  // large allocations too.
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

namespace {

template <class T>
T Percentile(std::vector<T> values, double p) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  const size_t index =
      std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5));
  return values[index];
}

}  // namespace

std::string FrameStats::Summary(bool withDrawCalls) const {
  char line[512];
  const float maxMs = frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
  int written =
      std::snprintf(line, sizeof line,
                    "stats: frames %llu, first frame %.1f ms, frame median %.2f ms, p99 %.2f ms, max %.2f ms",
                    static_cast<unsigned long long>(frames), firstFrameMs, Percentile(frameMs, 0.5),
                    Percentile(frameMs, 0.99), maxMs);
  if (withDrawCalls) {
    const int maxCalls = drawCalls.empty() ? 0 : *std::max_element(drawCalls.begin(), drawCalls.end());
    written += std::snprintf(line + written, sizeof line - written, ", draw calls median %d max %d",
                             Percentile(drawCalls, 0.5), maxCalls);
  }
  std::snprintf(line + written, sizeof line - written, ", peak memory %.1f MB",
                PeakMemoryKilobytes() / 1024.0);
  return line;
}

}  // namespace engine
