// Paths: the app's folders. The data root holds the preference store, the log and the desktop analytics
// files; under it, "files" is the persistent-data folder and "cache" the temporary-cache folder.
// Downloaded promotion videos have a folder of their own, "files/videos", that nothing else reads, so
// no download can take the place of a save.
// --data-dir sets the root (tests, several profiles side by side); otherwise it is the platform's
// per-user folder.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Paths {
 public:
  // Sets the data root and creates the folders, setting aside an entry that is no folder in the place
  // of one; an empty root picks the platform's folder. Returns what was set aside, one error line
  // each, for the caller to log once the log file is open; a folder that cannot be made is reported
  // as a failed save (SaveFailures).
  static std::vector<std::string> Configure(const std::string& dataRoot);
  static const std::string& DataRoot();
  static const std::string& PersistentDataPath();
  static const std::string& TemporaryCachePath();
  // Where downloaded promotion videos are kept (made when the first one is).
  static const std::string& VideoCachePath();
  static std::string PreferencesFile();
  static std::string LogFile();
  // The desktop analytics back end's event file (JSON lines) and its remote values (a JSON object).
  static std::string AnalyticsFile();
  static std::string RemoteValuesFile();
};

}  // namespace engine
