/*
 * Supplies the memory sizes and a 32-digit hexadecimal device identifier. The identifier is a hash
 * of the system's machine id or, failing that, a random one read from or written to the data
 * folder; the first result is cached in the object.
 */
#include "platform/sdk/DeviceInfo.h"

#include <SDL.h>

#include <atomic>
#include <random>

#include "platform/crypto/Digests.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"

namespace engine {

namespace {

// Stays 0 until SetGraphicsMemorySize is called; atomic, so the setter and the reader may be on
// different threads.
std::atomic<int> graphicsMemory{0};

std::string Hex(const unsigned char* bytes, size_t count) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // High half first, so the byte 0xAF becomes "af".
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

std::string Sha256Hex(const std::string& text) {
  const std::array<uint8_t, 32> digest = Digests::Sha256(text);
  return Hex(digest.data(), digest.size());
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string MachineId() {
  // The second place is tried when the first cannot be read or holds nothing but line ends and
  // spaces.
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    if (auto text = Files::ReadText(file)) {
      std::string id = Trimmed(*text);
      if (!id.empty()) return id;
    }
  }
  return {};
}

// A random id kept beside the preference store, for systems without a machine id.
std::string GeneratedId() {
  const std::string file = Paths::DataRoot() + "/device-id";
  if (auto text = Files::ReadRegularText(file, 4096)) {
    std::string id = Trimmed(*text);
    // 16 bytes make 32 digits; a kept text of another length is replaced by a new id.
    if (id.size() == 32) return id;
  }
  std::random_device source;
  unsigned char bytes[16];
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(source());
  std::string id = Hex(bytes, sizeof bytes);
  std::string error;
  if (!Files::WriteAtomic(file, id, &error))
    Log::Error("DeviceInfo: could not keep the device id: {}", error);
  return id;
}

}  // namespace

int DeviceInfo::SystemMemorySize() {
  return SDL_GetSystemRAM();
}

int DeviceInfo::GraphicsMemorySize() {
  return graphicsMemory.load();
}

void DeviceInfo::SetGraphicsMemorySize(int megabytes) {
  graphicsMemory.store(megabytes);
}

std::string DesktopDeviceInfo::UniqueIdentifier() {
  if (cached.empty()) {
    const std::string machine = MachineId();
    // Half of the hash's 64 digits, which matches the length of a generated id. Changing the
    // prefix would change the identifier of every device that has a machine id.
    cached = machine.empty() ? GeneratedId() : Sha256Hex("ringfall-device:" + machine).substr(0, 32);
  }
  return cached;
}

}  // namespace engine
