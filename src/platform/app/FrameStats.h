// FrameStats: what --stats prints at exit: frames, time to the first frame from process start, frame
// time median / p99 / max (and the max after the first frame), draw calls per frame (median and max) and peak
// memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  FrameStats();
  void FrameDone(double frameSeconds, int drawCalls);
  void FirstFrameShown();
  std::string Summary(bool withDrawCalls) const;
  // Milliseconds since the process started (from the kernel's start time of this process).
  static double MillisecondsSinceProcessStart();
  static long PeakMemoryKilobytes();
  // The memory the process holds in RAM now.
  static long ResidentMemoryKilobytes();
  // The heap the program has allocated and not freed now (the allocator's own count, which pages held
  // for later reuse do not blur).
  static long HeapInUseKilobytes();

 private:
  std::vector<float> frameMs;
  std::vector<int> drawCalls;
  double firstFrameMs = -1;
  uint64_t frames = 0;
};

}  // namespace engine
