// Helpers for tests of protected storage and configuration: a device with a fixed id, a recorder of
// logged errors, and forgetting the loaded configuration assets as a new launch would.
#pragma once

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/sdk/DeviceInfo.h"

namespace testing_support {

class FakeDevice final : public engine::DeviceInfo {
 public:
  explicit FakeDevice(std::string deviceId = "device-1");
  ~FakeDevice() override;
  std::string UniqueIdentifier() override { return id; }
  std::string id;
};

// Records every warning and error logged while it lives.
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;
  bool HasError(const std::string& part) const;
  bool HasWarning(const std::string& part) const;
  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  int token;
};

// Forgets Core, every StaticConfig instance and the in-memory game records, as a new launch would.
void ForgetConfigState();

}  // namespace testing_support
