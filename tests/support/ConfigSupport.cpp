/*
 * Gives tests a device with a chosen id and a recorder of log lines. The recorder's constructor
 * registers a notice handler that appends to lines, and its destructor removes it; the queries
 * scan what has gathered so far.
 */
#include "support/ConfigSupport.h"

#include "config/KelFactory.h"
#include "frame/Core.h"
#include "frame/StaticConfigBase.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"

namespace testing_support {

FakeDevice::FakeDevice(std::string deviceId) : id(std::move(deviceId)) {}

LogRecorder::LogRecorder() {
  // The handler captures this, so the recorder must stay at one address; the text is a view and is
  // copied to outlive the call.
  token = engine::Log::AddNoticeHandler([this](engine::LogLevel level, std::string_view text) {
    lines.emplace_back(level, std::string(text));
  });
}

LogRecorder::~LogRecorder() {
  engine::Log::RemoveNoticeHandler(token);
}

bool LogRecorder::HasError(const std::string& part) const {
  for (const auto& [level, text] : lines)
    if (level == engine::LogLevel::Error && text.find(part) != std::string::npos) return true;
  return false;
}

bool LogRecorder::HasWarning(const std::string& part) const {
  for (const auto& [level, text] : lines)
    if (level == engine::LogLevel::Warning && text.find(part) != std::string::npos) return true;
  return false;
}

bool LogRecorder::HasLine(const std::string& part) const {
  for (const auto& entry : lines)
    if (entry.second.find(part) != std::string::npos) return true;
  return false;
}

// Counts repeats and needs the whole line to match, unlike the substring searches above.
size_t LogRecorder::CountExactly(const std::string& text) const {
  size_t count = 0;
  for (const auto& entry : lines)
    if (entry.second == text) ++count;
  return count;
}

}  // namespace testing_support
