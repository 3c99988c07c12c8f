// App: `ringfall` itself. Opens the window (SDL2, GL 3.3 core) or runs headless, builds the engine,
// runs the start-up hooks and the first scene, and drives the frame loop until the window closes,
// the game quits or --frames is reached. Focus lost or minimised pauses; regained resumes.
#pragma once

#include "platform/app/AppOptions.h"

namespace engine {

class App {
 public:
  static int Main(int argc, char** argv);
  // The options of this run (defaults in tests).
  static const AppOptions& Options();
  static AppOptions& MutableOptions();
};

}  // namespace engine
