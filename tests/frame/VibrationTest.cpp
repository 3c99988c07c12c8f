// Vibration through the platform vibrator, gated by the device switch.
#include <gtest/gtest.h>

#include "frame/Vibration.h"
#include "platform/core/Services.h"
#include "platform/storage/Preferences.h"
#include "support/FakeVibrator.h"
#include "support/TestApp.h"

using Brimel::Vibration;
using testing_support::FakeVibrator;
using Call = FakeVibrator::Call;

namespace {

class VibrationTest : public ::testing::Test {
 protected:
  testing_support::TestApp app;
};

TEST_F(VibrationTest, VibrateCancelsFirstThenVibrates) {
  FakeVibrator vibrator;
  Vibration::Vibrate(40);
  EXPECT_EQ(vibrator.calls, (std::vector<Call>{{"cancel", 0, 0}, {"vibrate", 40, 0}}));
}

TEST_F(VibrationTest, FreshInstallStartsSwitchedOnAndTheSwitchIsKept) {
  FakeVibrator vibrator;
  EXPECT_TRUE(Vibration::Enabled());
  EXPECT_EQ(engine::Prefs::GetInt("Vibration.Enabled"), 1);
  Vibration::SetEnabled(false);
  app.Restart();  // a later launch does not switch it back on
  EXPECT_FALSE(Vibration::Enabled());
}

TEST_F(VibrationTest, SilentWhileTheSwitchIsOff) {
  FakeVibrator vibrator;
  // Zero and below both mean off, while the 2 set further down still counts as on.
  for (int value : {0, -1}) {
    engine::Prefs::SetInt("Vibration.Enabled", value);
    Vibration::Vibrate(40);
  }
  EXPECT_TRUE(vibrator.calls.empty());
  engine::Prefs::SetInt("Vibration.Enabled", 2);
  Vibration::Vibrate(40);
  // One vibration makes two calls: the cancel, then the vibrate.
  EXPECT_EQ(vibrator.calls.size(), 2u);
}

TEST_F(VibrationTest, SilentWithoutAVibrator) {
  FakeVibrator vibrator(false);
  engine::Prefs::SetInt("Vibration.Enabled", 1);
  Vibration::Vibrate(40);
  Vibration::Cancel();
  EXPECT_FALSE(Vibration::HasVibrator());
  EXPECT_TRUE(vibrator.calls.empty());
}

TEST_F(VibrationTest, AmplitudeNeedsAmplitudeControl) {
  {
    FakeVibrator plain(true, false);
    // Passing false leaves out the cancel, so a single call is recorded. Without amplitude control
    // the requested 128 arrives as 0.
    Vibration::Vibrate(30, 128, false);
    EXPECT_EQ(plain.calls, (std::vector<Call>{{"vibrate", 30, 0}}));
  }
  app.Restart();  // what the vibrator can do is learnt once a launch
  FakeVibrator strong(true, true);
  EXPECT_TRUE(Vibration::HasAmplfire());
  Vibration::Vibrate(30, 128, false);
  // Amplitude is capped at 255, so 999 arrives as 255.
  Vibration::Vibrate(30, 999, false);
  Vibration::Vibrate(30, 0, false);
  EXPECT_EQ(strong.calls,
            (std::vector<Call>{{"vibrate", 30, 128}, {"vibrate", 30, 255}, {"vibrate", 30, 0}}));
}

TEST_F(VibrationTest, DesktopStandInCountsAndLogs) {
  engine::DesktopVibrator desktop;
  const engine::ServiceChoice<engine::Vibrator> chosen(&desktop);
  Vibration::Vibrate(25);
  Vibration::Vibrate(60, 200, true);
  EXPECT_EQ(desktop.GetStats().count, 2);
  // Both vibrations cancel first: the 25 ms one by default, the 60 ms one because it passes true.
  EXPECT_EQ(desktop.GetStats().cancels, 2);
  EXPECT_EQ(desktop.GetStats().lastMilliseconds, 60);
  EXPECT_EQ(desktop.GetStats().lastAmplitude, 200);
}

}  // namespace
