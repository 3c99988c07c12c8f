/*
 * Collects a time and a draw-call count for each frame and turns them into one line of text on
 * request. FrameDone feeds both lists in step, FirstFrameShown takes its time once, and Summary
 * works on copies or only reads, so asking for it leaves the samples as they were.
 */
#include "platform/app/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace engine {

FrameStats::FrameStats() {
  frameMs.reserve(1 << 16);
  drawCalls.reserve(1 << 16);
}

void FrameStats::FrameDone(double frameSeconds, int calls) {
  ++frames;
  // Samples stop at the reserved capacity, so recording never reallocates in the middle of play.
  // The frame count goes on, so in a longer run the median, p99 and max describe only its earlier
  // part.
  if (frameMs.size() < frameMs.capacity()) {
    frameMs.push_back(static_cast<float>(frameSeconds * 1000.0));
    drawCalls.push_back(calls);
  }
}

void FrameStats::FirstFrameShown() {
  if (firstFrameMs < 0) firstFrameMs = MillisecondsSinceProcessStart();
}

namespace {

// Picks the nearest rank and never averages: of 4 values, p 0.5 gives 0.5 * 3 + 0.5 = 2, the third
// smallest. The list is taken by value because sorting would lose the frame order.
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
  // The first frame compiles and uploads what the loading left; every later one should be play alone.
  const float maxLaterMs = frameMs.size() < 2 ? 0 : *std::max_element(frameMs.begin() + 1, frameMs.end());
  int written = std::snprintf(line, sizeof line,
                              "stats: frames %llu, first frame %.1f ms, frame median %.2f ms, p99 %.2f ms, "
                              "max %.2f ms, max after the "
                              "first %.2f ms",
                              static_cast<unsigned long long>(frames), firstFrameMs, Percentile(frameMs, 0.5),
                              Percentile(frameMs, 0.99), maxMs, maxLaterMs);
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
