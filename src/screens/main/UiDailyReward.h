// UiDailyReward: the daily-reward button of the home screen. Every second it shows how long the daily
// chest still takes (or "DAILY REWARD", with its ready animation, once it is due); a tap on a due
// button opens the daily chest popup, and the countdown restarts once that chest has paid; a tap
// before that says it is not ready. The chest popup is opened by its type name through the game manager, so
// the button does not depend on the popup's class; it only needs the popup to be a RewardChest.
#pragma once

#include <string>

#include "frame/Base.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Brimel {
class GameState;
class SimpleAnimation;
}  // namespace Brimel

namespace Kel {

class UiDailyReward : public Brimel::Base {
  ENGINE_OBJECT(UiDailyReward, Brimel::Base)

 public:
  static constexpr const char* kReadyText = "DAILY REWARD";
  static constexpr const char* kNotReadyText = "Not ready yet!";
  static constexpr const char* kPlacement = "dailyreward";

  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> label;
  engine::Handle<Brimel::SimpleAnimation> animator;  // may be absent; its clip 0 plays while ready
  // The type (and template) name of the daily chest popup.
  std::string chestPopup = "Popup_Chest";

  void Start() override;
  // The button's tap.
  void OnClick();

 private:
  engine::Routine Countdown();
  // Shows the countdown or the ready state, now.
  void Refresh();
  void StopReadyAnimation();
  // Opens the chest popup with the daily reward table (logged when it cannot be opened).
  void OpenChest();

  int interval = 0;                             // read once, when the button starts
  engine::Handle<Brimel::GameState> openChest;  // the chest popup this button opened, while it lives
};

}  // namespace Kel
