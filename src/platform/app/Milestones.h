// Milestones: named moments of a run for --stats, such as how long the start-up took to show the home
// screen. The game names a moment (or a measured span) and the app prints one line for each, the first
// time only, as it happens: "stats: <name> <milliseconds> ms". A moment asked for "at the next frame"
// is taken once that frame is on screen, so it counts the drawing too.
#pragma once

#include <string>

namespace engine {

class Milestones {
 public:
  // The app turns printing on for --stats; without it every call below does nothing.
  static void SetEnabled(bool enabled);
  static bool Enabled();
  // A span the game measured itself, in milliseconds.
  static void Span(const std::string& name, double milliseconds);
  // The time from process start to now.
  static void Now(const std::string& name);
  // The time from process start to the end of the next frame shown.
  static void AtNextFrame(const std::string& name);
  // The app: a frame is on screen.
  static void FrameShown();
  // The end of a launch: the next one measures afresh.
  static void ForgetLaunch();
};

}  // namespace engine
