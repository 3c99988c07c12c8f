/*
 * Lays out a board of chests and keeps its buttons in step with the keys and the number opened.
 * Each chest spends its key and pays by itself, then calls back here, where the count goes up and
 * UpdateButtons chooses what to show. A watched advert adds keys and goes through the same update.
 * Back is the one way out for both leaving buttons and decides whether leaving is allowed.
 */
#include "screens/chests/Popup_OpenChest.h"

#include <string>

#include "config/KelConfig.h"
#include "frame/GameObjectEx.h"
#include "frame/UiShowHide.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Profile.h"
#include "screens/chests/UiChestItem.h"
#include "services/KelAd.h"
#include "services/KelAnalytics.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Popup_OpenChest, "Popup_OpenChest") {
  type.Required("chestPrefab", &Popup_OpenChest::chestPrefab)
      .Required("adButton", &Popup_OpenChest::adButton)
      .Required("noButton", &Popup_OpenChest::noButton)
      .Required("backButton", &Popup_OpenChest::backButton)
      .Field("keysLabel", &Popup_OpenChest::keysLabel)
      .Field("cellSpacing", &Popup_OpenChest::cellSpacing);
}

namespace {

void SetShown(const engine::Handle<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->gameObject->SetActive(shown);
}

void OnClick(const engine::Handle<engine::Button>& button, std::function<void()> action) {
  if (engine::Button* b = button.Get()) b->onClick.Add(std::move(action));
}

}  // namespace

void Popup_OpenChest::Awake() {
  // Both start hidden, which leaves the no button as the visible way to ask for Back until
  // UpdateButtons shows more.
  SetShown(backButton, false);
  SetShown(adButton, false);
  const engine::Handle<Popup_OpenChest> self(this);
  auto back = [self] {
    if (self) self->Back();
  };
  OnClick(backButton, back);
  OnClick(noButton, back);
  OnClick(adButton, [self] {
    if (self) self->OfferAdvert();
  });
}

void Popup_OpenChest::Start() {
  const UiChestItem* prefab = chestPrefab.Get();
  if (prefab) {
    const engine::Handle<Popup_OpenChest> self(this);
    const auto* cell = dynamic_cast<const engine::RectTransform*>(prefab->transform);
    for (int i = 0; i < kChests; ++i) {
      UiChestItem* chest = Brimel::GameObjectEx::Clone(prefab, true, true);
      if (!chest) continue;
      // Row by row from the top left, around the template's place.
      if (auto* rect = dynamic_cast<engine::RectTransform*>(chest->transform); rect && cell) {
        // The middle chest, i = 4, gets step (0, 0) and sits on the template. For i = 5 the step
        // is (1, 0), which at a spacing of 200 is 200 units to its right; i = 0 gives (-1, 1), up
        // and to the left.
        const glm::vec2 step{static_cast<float>(i % kColumns - 1), static_cast<float>(1 - i / kColumns)};
        rect->SetAnchoredPosition(cell->AnchoredPosition() + step * cellSpacing);
      }
      chest->Setup([self] {
        if (!self) return;
        // Counted before UpdateButtons, which compares the count with kChests.
        ++self->openedCount;
        self->UpdateButtons();
      });
    }
    // Hidden only after the loop, since the template is the source of the copies and is not itself
    // a playable chest.
    prefab->gameObject->SetActive(false);
  }
  ShowKeys();
  Brimel::UiShowHide::ShowAll(transform);
}

void Popup_OpenChest::ShowKeys() {
  if (engine::Text* label = keysLabel.Get()) label->SetText(std::to_string(Profile::Keys()));
}

void Popup_OpenChest::UpdateButtons() {
  ShowKeys();
  engine::Button* advert = adButton.Get();
  // Keys won from a chest count too: if the last key opens a chest that pays one, the advert stays
  // hidden.
  if (openedCount >= kChests || Profile::Keys() > 0) {
    SetShown(adButton, false);
  } else if (advert) {
    advert->gameObject->SetActive(true);
    Brimel::UiShowHide::ShowAll(advert->transform);
  }
  SetShown(backButton, openedCount >= kChests);
}

void Popup_OpenChest::OfferAdvert() {
  engine::Button* advert = adButton.Get();
  if (!advert) return;
  // Disabled until the advert reports back, so a second tap cannot ask for another one meanwhile.
  advert->SetInteractable(false);
  const auto place = KelAd::Place(&Config::AdPlaces::chest);
  const std::string placeName = place ? place->name : std::string();
  const engine::Handle<Popup_OpenChest> self(this);
  KelAd::Show(place, [self, placeName](bool rewarded) {
    // Keys are credited and saved before the handle is checked, so the player gets them even if
    // the board has gone by then.
    if (rewarded) {
      Profile::EarnKeys(kAdvertKeys);
      KelAnalytics::SourceKey("ad", kAdvertKeys, placeName);
      Profile::SaveLocal();
    }
    if (!self) return;
    if (engine::Button* button = self->adButton.Get()) button->SetInteractable(true);
    self->UpdateButtons();
  });
}

void Popup_OpenChest::Back() {
  // The board cannot be left while keys remain and a chest is still closed; keys that the last chests
  // gave, with none left to open, stay for the next board.
  if (Profile::Keys() > 0 && openedCount < kChests) return;
  // A count this low is below kChests, so the check above lets it through only when no keys are
  // left.
  if (openedCount <= kInterstitialUpTo) {
    if (engine::Button* no = noButton.Get()) no->SetInteractable(false);
    KelAd::Show(KelAd::Place(&Config::AdPlaces::chestInterest));
  }
  Brimel::GameState::Back();
}

}  // namespace Kel
