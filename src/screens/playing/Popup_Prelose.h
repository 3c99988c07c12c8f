// Popup_Prelose: the revive offer made when the hero starts losing late in a level. A ring counts the
// offer down in real time; watching the rewarded advert to its end revives the hero, and the player
// goes on from the ready panel. The countdown running out, the skip button and the back key (before a
// revive) end the attempt as a loss.
#pragma once

#include <functional>

#include "frame/GameState.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kel {

class Popup_Prelose : public Brimel::GameState {
  ENGINE_OBJECT(Popup_Prelose, Brimel::GameState)

 public:
  engine::Handle<engine::GameObject> offerContent;  // the offer: advert button and countdown
  engine::Handle<engine::GameObject> readyContent;  // shown once the revive is granted
  engine::Handle<engine::Image> progress;           // the countdown ring
  engine::Handle<engine::Button> adButton;
  engine::Handle<engine::Text> secondsLabel;      // the whole seconds left, inside the ring
  engine::Handle<engine::Button> skipButton;      // declines the offer
  engine::Handle<engine::Button> continueButton;  // in readyContent: play on after the revive
  float timer = 0;                                // seconds left
  std::function<void(bool)> callbackFunc;         // told whether the hero keeps moving

  Popup_Prelose* Setup(std::function<void(bool)> callback);
  // Ends the offer; `keepmove` tells the callback whether the hero plays on.
  void Close(bool keepmove);
  void Back() override;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void WatchAdvert();
  void Revive();
  void ShowTime();
  bool closing = false;
  bool revived = false;
};

}  // namespace Kel
