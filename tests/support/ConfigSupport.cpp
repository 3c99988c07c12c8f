#include "support/ConfigSupport.h"

#include "config/KelFactory.h"
#include "frame/Core.h"
#include "frame/StaticConfigBase.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"

namespace testing_support {

// The ids Core derives from the device are kept from its first use: each device starts and leaves
// without them, so no test sees the ids of an earlier test's device.
FakeDevice::FakeDevice(std::string deviceId) : id(std::move(deviceId)) {
  ForgetConfigState();
}

FakeDevice::~FakeDevice() {
  ForgetConfigState();
}

LogRecorder::LogRecorder() {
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

size_t LogRecorder::CountExactly(const std::string& text) const {
  size_t count = 0;
  for (const auto& entry : lines)
    if (entry.second == text) ++count;
  return count;
}

void ForgetConfigState() {
  Brimel::Core::ForgetInstance();
  Brimel::StaticConfigBase::ForgetAllInstances();
  Kel::KelFactory::ForgetKeptLists();
  // The store keeps what it loaded, and the first use changed it (Core clears its texts, KelConfig takes
  // the saved copy): release it so the next use reads the files again, as a new process would.
  if (engine::ServiceIfAny<engine::Engine>()) engine::Service<engine::ResourceStore>().UnloadUnused();
}

}  // namespace testing_support
