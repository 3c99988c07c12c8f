// Vibration: vibrates the device through its vibrator, cancelling a running vibration first. It does
// nothing on a device without a vibrator or while the preference "Vibration.Enabled" is not above 0.
// Callers check the player's vibration setting first. The vibrator is looked at once, at first use.
#pragma once

#include <cstdint>

namespace Brimel {

class Vibration {
 public:
  static bool HasVibrator();
  static bool HasAmplfire();  // amplitude control
  // The device-level switch "Vibration.Enabled" > 0. A fresh install with a vibrator starts switched on.
  static bool Enabled();
  static void SetEnabled(bool enabled);

  static void Vibrate(int64_t milliseconds) { Vibrate(milliseconds, 0, true); }
  // With amplitude >= 1 and amplitude control, a one-shot of that strength (clamped to 1..255).
  static void Vibrate(int64_t milliseconds, int amplitude, bool cancel);
  static void Cancel();

  // The end of a launch: forgets what was learnt about the vibrator, so the next launch looks again.
  static void ForgetLaunch();
};

}  // namespace Brimel
