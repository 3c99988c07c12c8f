// Helpers for tests of the player's records: a launch of the app as a player has it (start-up hooks; the
// statics of a new process, as every engine's end forgets its launch) on a data folder that survives
// restarts.
#pragma once

#include <string>

#include "support/TestApp.h"

namespace testing_support {

// Runs the start-up hooks of a launch (the persistent "Profile" object among them).
void RunStartupHooks();
// Quits the running app (saving as a quit does) and launches it again on the same data folder.
void Relaunch(TestApp& app);

// The records another program left in `dataDir`, as a new launch finds them: while this lives, an app
// runs on that folder (keeping it) with the profile loaded; its end forgets them again.
class SavedRecords {
 public:
  explicit SavedRecords(const std::string& dataDir);
  ~SavedRecords();
  SavedRecords(const SavedRecords&) = delete;
  SavedRecords& operator=(const SavedRecords&) = delete;

 private:
  TestApp app;
};

}  // namespace testing_support
