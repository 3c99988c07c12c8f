/*
 * Prints named times, each name once per launch, from one state shared by the whole process. Span
 * and Now print at once, while AtNextFrame queues a name that FrameShown later prints and clears.
 */
#include "platform/app/Milestones.h"

#include <cstdio>
#include <set>
#include <vector>

#include "platform/app/FrameStats.h"

namespace engine {

namespace {

struct State {
  bool enabled = false;
  std::set<std::string> printed;
  std::vector<std::string> pending;  // named for the next frame shown
};

State& Get() {
  static State state;
  return state;
}

void Print(const std::string& name, double milliseconds) {
  State& s = Get();
  // The insert doubles as the test for a repeat, so a name queued twice before one frame still
  // prints once.
  if (!s.printed.insert(name).second) return;
  std::printf("stats: %s %.1f ms\n", name.c_str(), milliseconds);
  std::fflush(stdout);
}

}  // namespace

void Milestones::SetEnabled(bool enabled) {
  Get().enabled = enabled;
}

bool Milestones::Enabled() {
  return Get().enabled;
}

void Milestones::Span(const std::string& name, double milliseconds) {
  if (Get().enabled) Print(name, milliseconds);
}

void Milestones::Now(const std::string& name) {
  if (Get().enabled) Print(name, FrameStats::MillisecondsSinceProcessStart());
}

void Milestones::AtNextFrame(const std::string& name) {
  State& s = Get();
  if (s.enabled && !s.printed.count(name)) s.pending.push_back(name);
}

void Milestones::FrameShown() {
  State& s = Get();
  if (s.pending.empty()) return;
  // Read once, so all names waiting for this frame get the same time.
  const double now = FrameStats::MillisecondsSinceProcessStart();
  for (const std::string& name : s.pending) Print(name, now);
  s.pending.clear();
}

void Milestones::ForgetLaunch() {
  // Printing goes back to off as well, so SetEnabled has to be called again for the next launch.
  Get() = State{};
}

}  // namespace engine
