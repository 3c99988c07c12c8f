/*
 * Keeps one shared set of the writers whose last save failed and logs only when that set stops
 * being empty or becomes empty again.
 */
#include "platform/storage/SaveFailures.h"

#include <set>

#include "platform/log/Log.h"
#include "platform/storage/Paths.h"

namespace engine {

namespace {

// The writers whose last save failed. Saves happen on the main thread only.
std::set<std::string, std::less<>>& Outstanding() {
  static std::set<std::string, std::less<>> writers;
  return writers;
}

}  // namespace

void SaveFailures::Failed(std::string_view writer, const std::string& detail) {
  auto& outstanding = Outstanding();
  // Taken before the insert, which would make the set non-empty. If "preferences" is already
  // outstanding, a failure of "saves" is added silently, and both must succeed before the recovery
  // is logged.
  const bool first = outstanding.empty();
  outstanding.emplace(writer);
  if (!first) return;
  Log::Error("Can't save the file: {}; progress cannot be saved in {} (later failures are not logged)",
             detail, Paths::DataRoot());
}

void SaveFailures::Succeeded(std::string_view writer) {
  auto& outstanding = Outstanding();
  const auto found = outstanding.find(writer);
  if (found == outstanding.end()) return;
  outstanding.erase(found);
  if (outstanding.empty()) Log::Info("Saving works again in {}", Paths::DataRoot());
}

bool SaveFailures::Failing() {
  return !Outstanding().empty();
}

void SaveFailures::Reset() {
  Outstanding().clear();
}

}  // namespace engine
