// Log: the engine's log with three levels (message, warning, error), written to stderr and to a file in
// the data folder. Other code subscribes to the log notice, which is raised on the thread that logged.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Message = 0, Warning = 1, Error = 2 };

class Log {
 public:
  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Message, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }
  static void Write(LogLevel level, std::string_view text);

  // Sends the log to this file as well (truncated at open); an empty path stops file logging.
  static void OpenFile(const std::string& path);
  // Whether lines go to stderr (tests keep it on; benchmarks may turn it off).
  static void SetConsole(bool enabled);
  static void Flush();

  // The log notice: handlers run on the logging thread, so they must be thread-safe themselves.
  using NoticeHandler = std::function<void(LogLevel, std::string_view)>;
  static int AddNoticeHandler(NoticeHandler handler);
  static void RemoveNoticeHandler(int token);
};

}  // namespace engine
