// Helpers for tests of protected storage and configuration: a device with a fixed id, a recorder of
// logged errors, and forgetting the loaded configuration assets as a new launch would.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/sdk/DeviceInfo.h"

namespace testing_support {

class FakeDevice final : public engine::DeviceInfo {
 public:
  explicit FakeDevice(std::string deviceId = "device-1");
  std::string UniqueIdentifier() override { return id; }
  std::string id;

 private:
  // Chosen for as long as the fake lives; what was chosen before comes back after it.
  engine::ServiceChoice<engine::DeviceInfo> choice{this};
};

// Records every line logged while it lives, with its level.
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;
  bool HasError(const std::string& part) const;
  bool HasWarning(const std::string& part) const;
  // A line of any level that contains `part`; how many lines are exactly `text`.
  bool HasLine(const std::string& part) const;
  size_t CountExactly(const std::string& text) const;
  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  int token;
};

}  // namespace testing_support
