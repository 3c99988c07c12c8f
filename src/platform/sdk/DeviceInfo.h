// DeviceInfo: what the game may know of the device it runs on. The desktop implementation derives a
// stable identifier per machine without ever exposing the machine's own id, and reads the memory sizes
// from SDL and the GL context; tests install a fake.
#pragma once

#include <string>

namespace engine {

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // A stable identifier of this device, the same on every launch.
  virtual std::string UniqueIdentifier() = 0;
  // The system's memory and the graphics card's, in MB (0 when the platform does not tell).
  virtual int SystemMemorySize();
  virtual int GraphicsMemorySize();

  // The window records the graphics memory its GL context reports, once the context exists.
  static void SetGraphicsMemorySize(int megabytes);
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
