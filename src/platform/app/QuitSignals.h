// QuitSignals: a desktop logout (SIGHUP), `kill` (SIGTERM) and Ctrl-C (SIGINT) end the run the way
// closing the window does, so the session is saved. The handler only records the signal; the frame
// loop sees it within a frame (or within a paused window's event wait). A second signal of the same
// kind ends the program at once, for a save that hangs.
#pragma once

namespace engine {

class QuitSignals {
 public:
  // Call before SDL starts, so SDL leaves these signals to us.
  static void Install();
  // The first quit signal received, or 0.
  static int Received();
};

}  // namespace engine
