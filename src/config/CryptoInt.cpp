/*
 * Set stores the number XORed with a new mask, along with a check word computed from both; Value
 * undoes the XOR and recomputes the check before trusting the result.
 */
#include "config/CryptoInt.h"

#include <atomic>
#include <chrono>
#include <random>

#include "platform/log/Log.h"

namespace Brimel {

namespace {

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A per-launch secret, so the check word cannot be computed from outside the process.
uint64_t Secret() {
  static const uint64_t secret = [] {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device() ^
           static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }();
  return secret;
}

// The atomic counter gives each call a different input to Mix, also across threads.
uint32_t NextMask() {
  static std::atomic<uint64_t> counter{0};
  return static_cast<uint32_t>(Mix(Secret() ^ ++counter));
}

// Mask and number fill separate halves of the 64-bit input, so changing either one alters what is
// hashed.
uint32_t CheckOf(uint32_t plain, uint32_t mask) {
  return static_cast<uint32_t>(Mix((static_cast<uint64_t>(mask) << 32 | plain) ^ Secret()) >> 16);
}

}  // namespace

void CryptoInt::Set(int value) const {
  const auto plain = static_cast<uint32_t>(value);
  mask = NextMask();
  masked = plain ^ mask;
  check = CheckOf(plain, mask);
}

int CryptoInt::Value() const {
  const uint32_t plain = masked ^ mask;
  if (CheckOf(plain, mask) != check) {
    engine::Log::Error("CryptoInt: a protected value was changed outside the game; it reads as 0");
    // Stores a consistent zero, so the next read passes the check.
    Set(0);
    return 0;
  }
  return static_cast<int>(plain);
}

}  // namespace Brimel
