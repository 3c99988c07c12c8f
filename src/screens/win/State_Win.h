// State_Win: the screen after a won level. The win handler has already added the collected gems to the
// level reward and advanced (and saved) the profile's level. The finish shot plays for three seconds,
// then the screen shows itself with an interstitial, and its reward view counts the gems up (and up
// again after a claim). With gems in the reward and the rewarded-advert level reached it offers to
// multiply them for a rewarded advert ("CLAIM x3"); otherwise, or after the claim, a next button leads on.
// Leaving pays the reward once, saves the profile, reports the reward and goes home to a fresh main screen,
// after a pause when gems were paid, in which the gems fly into the balance and the keys into their slots.
#pragma once

#include "frame/GameState.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Kel {

class UiGemBalance;
class UiKeysView;

class State_Win : public Brimel::GameState {
  ENGINE_OBJECT(State_Win, Brimel::GameState)

 public:
  engine::Handle<engine::GameObject> rewardGemsHolder;  // the gem reward display
  engine::Handle<engine::Button> adButton;              // the claim offer
  engine::Handle<engine::Button> noButton;              // declines the offer and leaves
  engine::Handle<engine::Button> nextButton;            // leaves
  engine::Handle<engine::GameObject> rewardCount;       // counts the reward's gems up once the screen shows
  engine::Handle<engine::Text> keysLabel;               // the reward's keys; hidden without any
  engine::Handle<engine::Text> titleLabel;              // "Level N complete!"
  engine::Handle<UiGemBalance> balance;                 // where paid gems fly
  engine::Handle<UiKeysView> keySlots;                  // where paid keys fly

  static constexpr float kShotSeconds = 3;   // the finish shot before the screen shows
  static constexpr float kHomeDelay = 2.5f;  // after paying gems, before going home

  void Start() override;
  // Pays and leaves, once (the next and no buttons, the back key).
  void Back() override;
  // The claim offer's tap: multiply the gems for a rewarded advert.
  void Claim();

  bool Offered() const { return offered; }

 private:
  engine::Routine Appear();
  void ShowReward();
  static void GoHome();

  bool offered = false;
  bool leaving = false;
};

}  // namespace Kel
