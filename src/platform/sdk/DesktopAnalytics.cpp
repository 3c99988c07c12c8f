/*
 * Turns each reported event into one line of JSON appended to the analytics file, and serves
 * remote values read from a second file. An event method calls BeginLine, then AddField for its
 * fields in order, then EndLine; they share the `line` buffer and the `fieldsInLine` count, so one
 * event has to be finished before the next is begun. Initialize has to come first, because EndLine
 * drops events until `initialized` is set. Poll re-reads the remote values when their file changes
 * and is the one place that invokes the updated notice, by way of `noticePending`.
 */
#include "platform/sdk/DesktopAnalytics.h"

#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <filesystem>

#include "platform/app/Application.h"
#include "platform/core/Time.h"
#include "platform/core/Utf8.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"

namespace engine {

namespace {

// How often, in real seconds, the remote-values file is looked at for changes.
constexpr double kRemoteCheckSeconds = 1.0;
// A few keys of A/B values: anything larger is not such a file.
constexpr size_t kRemoteValuesLimit = size_t{1024} * 1024;

// "2026-12-24T06:30:00.123Z"
void AppendUtcNow(std::string& out) {
  const auto now = std::chrono::system_clock::now();
  // Seconds and milliseconds are split from this one count, so they cannot disagree: 1123 ms after
  // the epoch gives 1 and 123, written as 1970-01-01T00:00:01.123Z.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  out.append(text, length);
  fmt::format_to(std::back_inserter(out), ".{:03}Z", static_cast<int>(millis % 1000));
}

// A JSON string: quotes, backslashes and control characters escaped, malformed UTF-8 replaced, so
// every line stays readable by any JSON reader.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  size_t i = 0;
  while (i < text.size()) {
    const char32_t c = Utf8::Next(text, i);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20) {
      fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
    } else {
      Utf8::Append(out, c);
    }
  }
  out += '"';
}

bool SameStamp(const std::timespec& a, const std::timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

void DesktopAnalytics::Initialize() {
  std::string error;
  const std::string file = Paths::AnalyticsFile();
  // A folder, a pipe or a device where the file belongs is kept aside like a broken save.
  if (const Files::Entry entry = Files::Inspect(file);
      entry.kind != Files::Kind::Missing && entry.kind != Files::Kind::File) {
    if (const auto kept = Files::SetAside(file, &error)) {
      Log::Error("DesktopAnalytics: {} was {}; kept as '{}', and a fresh file started", file, entry.what,
                 std::filesystem::path(*kept).filename().string());
    }
  }
  const bool opened = events.Open(file, &error);
  if (opened) {
    Log::Info("DesktopAnalytics: events go to {}", file);
  } else {
    Log::Error("DesktopAnalytics: cannot open {}: {}; events are dropped", file, error);
  }
  // Set before the session line is built, since EndLine would otherwise drop it as an event before
  // Initialize.
  initialized = true;
  // A file that did not open is said once, above, not again at the first event.
  writeFailing = !opened;
  BeginLine("session");
  AddField("version", Application::Version());
  EndLine();

  remoteFile = Paths::RemoteValuesFile();
  // No file has a size of -1, so a remote-values file that first appears after launch is seen as
  // changed by RemoteFileChanged.
  remoteSize = -1;
  remoteStamp = {};
  nextRemoteCheck = Time::RealtimeSinceStartup() + kRemoteCheckSeconds;
  // Like the service's own download, the values are ready at once here but announced a frame later,
  // once every handler has had the chance to subscribe.
  if (LoadRemoteValues(true)) noticePending = true;
}

void DesktopAnalytics::SetCustomDimension01(const std::string& value) {
  BeginLine("dimension");
  AddField("index", 1);
  AddField("value", value);
  EndLine();
}

void DesktopAnalytics::SetCustomDimension02(const std::string& value) {
  BeginLine("dimension");
  AddField("index", 2);
  AddField("value", value);
  EndLine();
}

void DesktopAnalytics::NewResourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                                        const std::string& itemType, const std::string& itemId) {
  BeginLine("resource");
  AddField("flow", AnalyticsName(flow));
  AddField("currency", currency);
  AddField("amount", amount);
  AddField("itemType", itemType);
  AddField("itemId", itemId);
  EndLine();
}

void DesktopAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                           const std::string& progression02, const std::string& progression03,
                                           int score) {
  BeginLine("progression");
  AddField("status", AnalyticsName(status));
  AddField("progression01", progression01);
  AddField("progression02", progression02);
  AddField("progression03", progression03);
  AddField("score", score);
  EndLine();
}

void DesktopAnalytics::NewAdEvent(AdAction action, AdType type, const std::string& network,
                                  const std::string& placement) {
  BeginLine("ad");
  AddField("action", AnalyticsName(action));
  AddField("type", AnalyticsName(type));
  AddField("network", network);
  AddField("placement", placement);
  EndLine();
}

void DesktopAnalytics::NewDesignEvent(const std::string& eventId, float value) {
  BeginLine("design");
  AddField("id", eventId);
  AddField("value", value);
  EndLine();
}

std::string DesktopAnalytics::GetRemoteConfigsValueAsString(const std::string& key,
                                                            const std::string& defaultValue) {
  if (!ready) return defaultValue;
  const auto found = remote.find(key);
  if (found == remote.end() || found->is_null()) return defaultValue;
  // A string comes back without its JSON quotes; another type comes back as its JSON text, so the
  // number 5 gives "5" and the boolean true gives "true".
  return found->is_string() ? found->get<std::string>() : found->dump();
}

std::string DesktopAnalytics::GetRemoteConfigsContentAsString() {
  // Empty until a file has been read, which differs from the {} that a file without keys gives.
  return ready ? remote.dump() : std::string();
}

void DesktopAnalytics::Poll() {
  if (!initialized) return;
  if (Time::RealtimeSinceStartup() >= nextRemoteCheck) {
    // Counted from now, not from the time that was due, so a long stall leads to one check and not
    // a burst of them.
    nextRemoteCheck = Time::RealtimeSinceStartup() + kRemoteCheckSeconds;
    if (RemoteFileChanged() && LoadRemoteValues(false)) noticePending = true;
  }
  if (noticePending) {
    // Cleared before the handlers run, so a handler that reaches Poll again does not announce the
    // same values twice.
    noticePending = false;
    onRemoteConfigsUpdated.Invoke();
  }
}

void DesktopAnalytics::OnPause(bool paused) {
  // Appended lines are already safe from a crash of the game; a paused phone app may lose its whole
  // device next, so this is the moment to have them on the disk.
  if (paused) events.Sync();
}

void DesktopAnalytics::Close() {
  // Synced while the file is still open. With `initialized` cleared afterwards, Poll does nothing
  // and EndLine drops later events with a warning.
  events.Sync();
  events.Close();
  initialized = false;
}

// Leaves the line open inside the "fields" object, so AddField can follow at once and EndLine has
// two braces to close.
void DesktopAnalytics::BeginLine(const char* kind) {
  line.clear();
  line += "{\"time\":\"";
  AppendUtcNow(line);
  line += "\",\"kind\":";
  AppendJsonString(line, kind);
  line += ",\"fields\":{";
  fieldsInLine = 0;
}

void DesktopAnalytics::AddField(const char* name, std::string_view value) {
  // The count is tested before it grows, so the first field gets no comma and each later one does.
  if (fieldsInLine++ > 0) line += ',';
  AppendJsonString(line, name);
  line += ':';
  AppendJsonString(line, value);
}

void DesktopAnalytics::AddField(const char* name, int value) {
  if (fieldsInLine++ > 0) line += ',';
  AppendJsonString(line, name);
  fmt::format_to(std::back_inserter(line), ":{}", value);
}

void DesktopAnalytics::AddField(const char* name, float value) {
  if (fieldsInLine++ > 0) line += ',';
  AppendJsonString(line, name);
  line += ':';
  // The shortest text that reads back as the same float (1 stays "1", 0.8 stays "0.8").
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  line.append(text, result.ptr);
}

void DesktopAnalytics::EndLine() {
  line += "}}\n";
  if (!initialized) {
    Log::Warning("DesktopAnalytics: an event before Initialize was dropped: {}",
                 line.substr(0, line.size() - 1));
    return;
  }
  std::string error;
  if (events.Append(line, &error)) {
    // A success rearms the message below, so a later run of failures is reported again.
    writeFailing = false;
  } else if (!writeFailing) {
    // Said once per run of failures, not once per event.
    writeFailing = true;
    Log::Error("DesktopAnalytics: cannot write to {}: {}; events are dropped until it can", events.Path(),
               error);
  }
}

bool DesktopAnalytics::RemoteFileChanged() {
  struct stat info {};
  // A file that was deleted or cannot be examined counts as unchanged, so the values read before
  // stay in use.
  if (::stat(remoteFile.c_str(), &info) != 0) return false;
  // A difference in either direction counts, not just a later time, so a file with an older stamp
  // put in place of the current one is picked up too.
  return !SameStamp(info.st_mtim, remoteStamp) || static_cast<long long>(info.st_size) != remoteSize;
}

bool DesktopAnalytics::LoadRemoteValues(bool logMissing) {
  struct stat info {};
  // Stamp and size are taken before the text is read, so a write that lands in between shows up as
  // a change at the next check. They are kept even when the content is then refused, so a broken
  // file is reported once per change and not every second.
  if (::stat(remoteFile.c_str(), &info) == 0) {
    remoteStamp = info.st_mtim;
    remoteSize = static_cast<long long>(info.st_size);
  }
  const Files::Entry entry = Files::Inspect(remoteFile);
  if (entry.kind == Files::Kind::Missing) {
    if (logMissing)
      Log::Info("DesktopAnalytics: no remote values ({}: no such file); every value is its default",
                remoteFile);
    return false;
  }
  std::string error;
  const std::optional<std::string> text = Files::ReadRegularText(remoteFile, kRemoteValuesLimit, &error);
  if (!text) {
    Log::Error("DesktopAnalytics: the remote values are ignored ({}); {}", error,
               ready ? "the values read before stay" : "every value is its default");
    return false;
  }
  // With exceptions turned off, malformed text gives a discarded value, which is not an object;
  // the test below thus refuses broken JSON as well as valid JSON such as [1].
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (!parsed.is_object()) {
    Log::Error("DesktopAnalytics: {} is not a JSON object of remote values; {}", remoteFile,
               ready ? "the values read before stay" : "every value is its default");
    return false;
  }
  // The whole object is replaced, not merged, so a key taken out of the file goes back to the
  // caller's default.
  remote = std::move(parsed);
  ready = true;
  Log::Info("DesktopAnalytics: {} remote value(s) read from {}", remote.size(), remoteFile);
  return true;
}

}  // namespace engine
