// The page's figures in the browser: time since the navigation began (the page's own clock), the
// WebAssembly memory the page holds (it only grows, so it is the peak too) and the heap in use.
#include <emscripten.h>
#include <emscripten/heap.h>
#include <malloc.h>

#include "platform/app/FrameStats.h"

namespace engine {

double FrameStats::MillisecondsSinceProcessStart() {
  return emscripten_get_now();
}

long FrameStats::PeakMemoryKilobytes() {
  return static_cast<long>(emscripten_get_heap_size() / 1024);
}

long FrameStats::ResidentMemoryKilobytes() {
  return static_cast<long>(emscripten_get_heap_size() / 1024);
}

long FrameStats::HeapInUseKilobytes() {
  const struct mallinfo info = mallinfo();
  return static_cast<long>(info.uordblks / 1024);
}

}  // namespace engine
