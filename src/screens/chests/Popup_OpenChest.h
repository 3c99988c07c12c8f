// Popup_OpenChest: the nine-chest board, opened from the home screen when the player holds three keys or
// more. Each key opens one chest; once the keys are gone and closed chests remain, an advert offers
// three more keys. The board cannot be left while keys remain; a player who opened three chests or
// fewer sees an interstitial advert on the way out.
#pragma once

#include <glm/vec2.hpp>

#include "frame/GameState.h"
#include "platform/core/Handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Kel {

class UiChestItem;

class Popup_OpenChest : public Brimel::GameState {
  ENGINE_OBJECT(Popup_OpenChest, Brimel::GameState)

 public:
  static constexpr int kChests = 9;
  static constexpr int kColumns = 3;
  static constexpr int kAdvertKeys = 3;
  // Leaving after this many chests or fewer shows the interstitial advert.
  static constexpr int kInterstitialUpTo = 3;

  engine::Handle<UiChestItem> chestPrefab;  // the chest cloned nine times, at the board's centre
  engine::Handle<engine::Button> adButton;
  engine::Handle<engine::Button> noButton;
  engine::Handle<engine::Button> backButton;
  engine::Handle<engine::Text> keysLabel;  // may be absent: the keys the player still holds
  glm::vec2 cellSpacing{200, 200};         // from one chest to the next, in both directions
  int openedCount = 0;

  void Awake() override;
  void Start() override;
  void Back() override;

 private:
  void UpdateButtons();
  void ShowKeys();
  void OfferAdvert();
};

}  // namespace Kel
