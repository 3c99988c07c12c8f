/*
 * Keeps the tally of a bot run and prints it. AttemptStarted opens an attempt, AttemptEnded or
 * Stuck closes it, and Finish prints the totals and quits. The inAttempt and finished flags turn
 * repeated calls into no-ops, which matters because screen handlers run every frame.
 */
#include "screens/autoplay/AutoplayReport.h"

#include <cstdio>

#include "platform/app/Application.h"
#include "platform/app/FrameStats.h"

namespace Kel {

AutoplayReport::AutoplayReport(int attemptCount, bool memory) : attempts(attemptCount), withMemory(memory) {}

void AutoplayReport::AttemptStarted(int number, long frame) {
  inAttempt = true;
  level = number;
  startFrame = frame;
}

void AutoplayReport::AttemptEnded(bool win, int broken, int total, long frame) {
  if (!inAttempt) return;
  inAttempt = false;
  ++played;
  ++(win ? won : lost);
  char line[160];
  int length = std::snprintf(line, sizeof line, "level %d: %s, %d/%d obstacles, %ld frames", level,
                             win ? "won" : "lost", broken, total, frame - startFrame);
  // snprintf returns the length the text needed, which can exceed the buffer, so the memory part
  // is appended only when the first part fitted whole.
  if (withMemory && length > 0 && length < static_cast<int>(sizeof line))
    std::snprintf(line + length, sizeof line - length, ", resident %.1f MB, heap %.1f MB",
                  engine::FrameStats::ResidentMemoryKilobytes() / 1024.0,
                  engine::FrameStats::HeapInUseKilobytes() / 1024.0);
  Line(line);
}

void AutoplayReport::Line(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

void AutoplayReport::Stuck(const std::string& what, long frames) {
  if (finished) return;
  // A stuck attempt counts as played but neither won nor lost: 5 played may stand beside 3 won and
  // 1 lost.
  if (inAttempt) ++played;
  inAttempt = false;
  stuck = true;
  Line("autoplay: stuck " + what + " for " + std::to_string(frames) + " frames");
  Finish();
}

void AutoplayReport::Finish() {
  if (finished) return;
  finished = true;
  char line[120];
  std::snprintf(line, sizeof line, "autoplay: %d played, %d won, %d lost", played, won, lost);
  Line(line);
  engine::Application::Quit(stuck ? 1 : 0);
}

}  // namespace Kel
