/*
 * Shows the result of a lost attempt and leads out of it by a single path. Start fills the bar and
 * label from the play model's counts and plays the loss sound and vibration. The button and the
 * back key both end in Click, which closes the popup, runs the handler given to Setup and requests
 * the advert, in that order.
 */
#include "screens/playing/Popup_Lose.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/UiShowHide.h"
#include "frame/Vibration.h"
#include "gameplay/PlayModel.h"
#include "platform/reflect/Fields.h"
#include "progress/Settings.h"
#include "services/AudioManager.h"
#include "services/KelAd.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Popup_Lose, "Popup_Lose") {
  type.Required("button", &Popup_Lose::button)
      .Field("progressFill", &Popup_Lose::progressFill)
      .Field("progressLabel", &Popup_Lose::progressLabel);
}

float Popup_Lose::Progress() {
  const PlayModel::Stats& stats = PlayModel::stats;
  // A level with no obstacles counts as 0 and avoids dividing by zero.
  if (stats.totalObstaclesCount <= 0) return 0;
  return std::clamp(static_cast<float>(stats.killObstacles) / static_cast<float>(stats.totalObstaclesCount),
                    0.0f, 1.0f);
}

// The tap is wired here, not in Start, so before Setup only the back key closes the popup.
Popup_Lose* Popup_Lose::Setup(std::function<void()> handler) {
  onClose = std::move(handler);
  const engine::Handle<Popup_Lose> self(this);
  if (button)
    button->onClick.Add([self] {
      if (self) self->Click();
    });
  return this;
}

void Popup_Lose::Start() {
  const float progress = Progress();
  if (progressFill) progressFill->SetFillAmount(progress);
  if (progressLabel)
    progressLabel->SetText(std::to_string(static_cast<int>(std::lround(progress * 100))) + "%");
  Brimel::UiShowHide::ShowAll(transform);
  Brimel::AudioManager::PlaySound(KelFactory::Sounds().lose, 1);
  if (Settings::Vibration()) Brimel::Vibration::Vibrate(KelConfig::StaticData().vibration.lose);
}

void Popup_Lose::Click() {
  // Closes once only: a second tap or back press would otherwise request another advert.
  if (closing) return;
  closing = true;
  if (button) button->interactable = false;
  // Calls the base version by name, because this class's own Back leads to Click again and would
  // stop at the `closing` test.
  Brimel::GameState::Back();
  // The handler may take the screens away: keep what runs after it off this popup.
  const std::function<void()> handler = std::move(onClose);
  if (handler) handler();
  KelAd::Show(KelAd::Place(&Config::AdPlaces::loseInterest));
}

void Popup_Lose::Back() {
  Click();
}

}  // namespace Kel
