/*
 * Holds the rating and the joy count in the preference store and passes the caller's next task
 * either to the opened popup or straight on.
 */
#include "screens/rateus/Rateus.h"

#include "platform/storage/Preferences.h"
#include "screens/Game.h"
#include "screens/rateus/Popup_Rateus.h"

namespace Kel {

int Rateus::Current() {
  return engine::Prefs::GetInt(kCurrentKey, 0);
}

void Rateus::SetCurrent(int value) {
  engine::Prefs::SetInt(kCurrentKey, value);
}

int Rateus::Joy() {
  return engine::Prefs::GetInt(kJoyKey, 0);
}

void Rateus::SetJoy(int value) {
  engine::Prefs::SetInt(kJoyKey, value);
}

void Rateus::AddJoy(int value, std::function<void()> nextTask) {
  SetJoy(Joy() + value);
  // Never rated, or rated 1 or 2 stars: ask again.
  if (Joy() >= 2 && Current() <= 2) {
    // A count of 2 becomes -2, while a jump to 3 becomes -3 and then needs five more.
    SetJoy(-Joy());
    SetCurrent(0);
    Game* game = Game::Instance();
    if (Popup_Rateus* popup = game ? game->OpenPopup<Popup_Rateus>() : nullptr) {
      popup->Setup(std::move(nextTask));
      return;
    }
  }
  if (nextTask) nextTask();
}

}  // namespace Kel
