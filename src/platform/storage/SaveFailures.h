// SaveFailures: says once that the data folder refuses what the game saves, and where, instead of an
// error for every file at every save (a read-only folder fails each save, pause and quit of a run).
// Each writer reports under its own name; once every writer that failed has saved again, a later
// failure is said again.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class SaveFailures {
 public:
  // `writer` names what failed ("saves", "preferences"); `detail` is the failure, with its path. The
  // first failure while none is outstanding is logged as an error naming the data folder; the rest
  // are not logged.
  static void Failed(std::string_view writer, const std::string& detail);
  // A save of `writer` worked: when it was the last one failing, that is logged and the next failure
  // is said again.
  static void Succeeded(std::string_view writer);
  // Whether a failure is outstanding.
  static bool Failing();
  // Forgets every failure (a new engine, a new data folder).
  static void Reset();
};

}  // namespace engine
