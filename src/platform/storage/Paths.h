// Paths: the app's folders. The data root holds the preference store, the log and the desktop analytics
// files; under it, "files" is the persistent-data folder and "cache" the temporary-cache folder.
// --data-dir sets the root (tests, several profiles side by side); otherwise it is the platform's
// per-user folder.
#pragma once

#include <string>

namespace engine {

class Paths {
 public:
  // Sets the data root and creates the folders; an empty root picks the platform's folder.
  static void Configure(const std::string& dataRoot);
  static const std::string& DataRoot();
  static const std::string& PersistentDataPath();
  static const std::string& TemporaryCachePath();
  static std::string PreferencesFile();
  static std::string LogFile();
  // The desktop analytics back end's event file (JSON lines) and its remote values (a JSON object).
  static std::string AnalyticsFile();
  static std::string RemoteValuesFile();
};

}  // namespace engine
