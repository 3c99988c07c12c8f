/*
 * Each line goes through one spdlog logger to stderr and, once OpenFile has attached one, a file;
 * Write then passes it to the subscribed handlers. The logger and the handler list are
 * function-local statics, built on first use. The handler list has its own mutex, while the sink
 * list is changed without one.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>

#include "platform/storage/Files.h"

namespace engine {

namespace {

struct Notice {
  std::mutex mutex;
  std::vector<std::pair<int, Log::NoticeHandler>> handlers;
  int nextToken = 1;
};

Notice& GetNotice() {
  static Notice notice;
  return notice;
}

// spdlog sinks are swapped only from the main thread at start-up; the logger itself is synchronous so
// the notice sink runs on the thread that logged.
struct Sinks {
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::stderr_sink_mt> console;
  std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
};

Sinks& GetSinks() {
  static Sinks sinks = [] {
    Sinks s;
    s.console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    s.console->set_pattern("[%H:%M:%S.%e] %^%l%$: %v");
    s.logger = std::make_shared<spdlog::logger>("ringfall", s.console);
    s.logger->set_level(spdlog::level::trace);
    // Warnings and errors reach the file at once; plain messages may wait in its buffer until
    // Flush or the next warning.
    s.logger->flush_on(spdlog::level::warn);
    return s;
  }();
  return sinks;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    default:
      return spdlog::level::info;
  }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // The text is passed as an argument, so braces in it are not read as format fields.
  GetSinks().logger->log(ToSpd(level), "{}", text);
  // A handler that logs does not raise the notice again.
  thread_local bool inNotice = false;
  // The nested line is already written by now; going on would lock the mutex this thread holds.
  if (inNotice) return;
  inNotice = true;
  Notice& notice = GetNotice();
  {
    // Held while handlers run, so a handler must not add or remove handlers. In return, once
    // RemoveNoticeHandler returns on another thread, the removed handler is no longer running.
    std::lock_guard lock(notice.mutex);
    for (auto& [token, handler] : notice.handlers) handler(level, text);
  }
  inNotice = false;
}

void Log::Flush() {
  GetSinks().logger->flush();
}

void Log::OpenFile(const std::string& path) {
  Sinks& sinks = GetSinks();
  auto& list = sinks.logger->sinks();
  if (sinks.file) {
    sinks.file->flush();
    // The logger shares ownership of the sink, so the old file closes only when both references
    // are gone.
    list.erase(std::remove(list.begin(), list.end(), sinks.file), list.end());
    sinks.file.reset();
  }
  if (path.empty()) return;
  // Opening a named pipe for writing waits for a reader, for ever: anything but a file in the log's
  // place is kept aside and a fresh log started.
  std::string kept, asideError;
  if (const Files::Entry entry = Files::Inspect(path);
      entry.kind != Files::Kind::Missing && entry.kind != Files::Kind::File) {
    if (auto moved = Files::SetAside(path, &asideError)) {
      kept = fmt::format("Log: {} was {}; kept as '{}', and a fresh log started", path, entry.what,
                         std::filesystem::path(*moved).filename().string());
    } else {
      // The old file is already detached, so this reaches only stderr and the handlers.
      Error("Log: {} is {} and could not be set aside ({}); the log is not kept", path, entry.what,
            asideError);
      return;
    }
  }
  try {
    // If opening throws, the file pointer stays null and logging continues on stderr.
    sinks.file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
    sinks.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l: %v");
    list.push_back(sinks.file);
  } catch (const std::exception& e) {
    sinks.logger->error("Log: cannot open {}: {}", path, e.what());
  }
  // Held back until now so that the fresh file records it too.
  if (!kept.empty()) Write(LogLevel::Error, kept);
}

void Log::SetConsole(bool enabled) {
  Sinks& sinks = GetSinks();
  // Only the stderr sink is silenced; the file and the handlers still get every line.
  sinks.console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

int Log::AddNoticeHandler(NoticeHandler handler) {
  Notice& notice = GetNotice();
  std::lock_guard lock(notice.mutex);
  const int token = notice.nextToken++;
  notice.handlers.emplace_back(token, std::move(handler));
  return token;
}

void Log::RemoveNoticeHandler(int token) {
  Notice& notice = GetNotice();
  std::lock_guard lock(notice.mutex);
  std::erase_if(notice.handlers, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace engine
