// DeviceInfo: what the game may know of the device it runs on. The desktop implementation derives a
// stable identifier per machine without ever exposing the machine's own id; tests install a fake.
#pragma once

#include <string>

namespace engine {

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // A stable identifier of this device, the same on every launch.
  virtual std::string UniqueIdentifier() = 0;

  // The device of the running program (the desktop one unless a test installed another).
  static DeviceInfo& Current();
  static void SetCurrent(DeviceInfo* device);
};

// Desktop: a SHA-256 of the system's machine id with an app-specific prefix, so the raw machine id never
// leaves this class; without a machine id, a random id generated once and kept in the data folder.
class DesktopDeviceInfo final : public DeviceInfo {
 public:
  std::string UniqueIdentifier() override;

 private:
  std::string cached;
};

}  // namespace engine
