/*
 * Sends vibration requests to the device's vibrator once its presence and the stored switch allow
 * them. What the vibrator can do is read on first use and kept in one static state until
 * ForgetLaunch clears it, while the switch is read from the preferences on each request.
 */
#include "frame/Vibration.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/sdk/Vibrator.h"
#include "platform/storage/Preferences.h"

namespace Brimel {

namespace {

constexpr const char* kEnabledKey = "Vibration.Enabled";

struct State {
  bool initialised = false;
  bool hasVibrator = false;
  bool hasAmplitude = false;
};

// Gives the state without querying the vibrator, so ForgetLaunch can reset it without setting off
// a lookup.
State& Raw() {
  static State state;
  return state;
}

State& Get() {
  State& state = Raw();
  if (!state.initialised) {
    engine::Vibrator& vibrator = engine::Service<engine::Vibrator>();
    state.hasVibrator = vibrator.HasVibrator();
    state.hasAmplitude = state.hasVibrator && vibrator.HasAmplitudeControl();
    state.initialised = true;
    // The game itself never turns the device switch on; without this a phone would stay silent
    // whatever the player chose. Only a switch that was never written is set.
    if (state.hasVibrator && !engine::Prefs::HasKey(kEnabledKey)) engine::Prefs::SetInt(kEnabledKey, 1);
  }
  return state;
}

}  // namespace

bool Vibration::HasVibrator() {
  return Get().hasVibrator;
}

bool Vibration::HasAmplfire() {
  return Get().hasAmplitude;
}

bool Vibration::Enabled() {
  // Called for its side effect: on first use it may write the switch's default, which the read
  // below would otherwise miss and take as 0.
  Get();
  return engine::Prefs::GetInt(kEnabledKey, 0) > 0;
}

void Vibration::SetEnabled(bool enabled) {
  engine::Prefs::SetInt(kEnabledKey, enabled ? 1 : 0);
}

void Vibration::Vibrate(int64_t milliseconds, int amplitude, bool cancel) {
  if (!HasVibrator() || !Enabled()) return;
  engine::Vibrator& vibrator = engine::Service<engine::Vibrator>();
  if (cancel) vibrator.Cancel();
  // An amplitude of 300 is sent as 255; 0, or a device without amplitude control, takes the plain
  // call.
  if (amplitude >= 1 && HasAmplfire()) {
    vibrator.Vibrate(milliseconds, std::clamp(amplitude, 1, 255));
  } else {
    vibrator.Vibrate(milliseconds);
  }
}

void Vibration::Cancel() {
  if (HasVibrator()) engine::Service<engine::Vibrator>().Cancel();
}

void Vibration::ForgetLaunch() {
  Raw() = State{};
}

}  // namespace Brimel
