// Popup_Chest: the daily chest. The player taps it once: it plays its opening, rolls its reward table,
// pays the roll (the rewards popup shows it) and closes itself a second later. The daily-reward button
// opens it by name and sets it up as a RewardChest.
#pragma once

#include <functional>
#include <string>

#include "config/records/Rewards.h"
#include "frame/GameState.h"
#include "platform/core/Handle.h"
#include "progress/RewardChest.h"

namespace engine {
class Button;
}

namespace Brimel {
class SimpleAnimation;
}

namespace Kel {

class Popup_Chest : public Brimel::GameState, public RewardChest {
  ENGINE_OBJECT(Popup_Chest, Brimel::GameState)

 public:
  static constexpr int kOpenClip = 1;
  static constexpr float kCloseDelay = 1;

  engine::Handle<engine::Button> button;  // the chest
  engine::Handle<Brimel::SimpleAnimation> animator;

  // Wires the chest to roll `reward`, reporting its gems under `placement`; returns the popup.
  Popup_Chest* Setup(const Config::RewardData& reward, const std::string& placement);
  void SetupChest(const Config::RewardData& reward, const std::string& placement,
                  std::function<void()> onPaid) override;

  void Start() override;

 private:
  void Open();

  Config::RewardData table;
  std::string itemId;
  std::function<void()> paid;
};

}  // namespace Kel
