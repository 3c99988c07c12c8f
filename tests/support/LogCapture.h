// LogCapture: records every log line written while it lives, for tests that check what was logged.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace testing_support {

class LogCapture {
 public:
  LogCapture() {
    token = engine::Log::AddNoticeHandler([this](engine::LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex);
      lines.emplace_back(level, std::string(text));
    });
  }
  ~LogCapture() { engine::Log::RemoveNoticeHandler(token); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::pair<engine::LogLevel, std::string>> Lines() const {
    std::lock_guard lock(mutex);
    return lines;
  }
  // Whether a line of that level (any level when none is given) contains `part`.
  bool Contains(std::string_view part) const {
    std::lock_guard lock(mutex);
    for (const auto& [level, text] : lines)
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
  bool Contains(engine::LogLevel wanted, std::string_view part) const {
    std::lock_guard lock(mutex);
    for (const auto& [level, text] : lines)
      if (level == wanted && text.find(part) != std::string::npos) return true;
    return false;
  }
  // How many lines are exactly `text`.
  size_t CountExactly(std::string_view text) const {
    std::lock_guard lock(mutex);
    size_t count = 0;
    for (const auto& entry : lines)
      if (entry.second == text) ++count;
    return count;
  }

 private:
  mutable std::mutex mutex;
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  int token = 0;
};

}  // namespace testing_support
