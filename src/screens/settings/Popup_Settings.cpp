#include "screens/settings/Popup_Settings.h"

#include <string>

#include "config/KelConfig.h"
#include "frame/Core.h"
#include "frame/MonoEx.h"
#include "frame/Popup_Confirm.h"
#include "frame/UiShowHide.h"
#include "frame/Vibration.h"
#include "platform/reflect/Fields.h"
#include "platform/storage/Preferences.h"
#include "progress/Settings.h"
#include "screens/Game.h"
#include "services/AudioManager.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Popup_Settings, "Popup_Settings") {
  type.Required("musicToggle", &Popup_Settings::musicToggle);
  type.Required("soundToggle", &Popup_Settings::soundToggle);
  type.Required("vibraToggle", &Popup_Settings::vibraToggle);
  type.Required("termsButton", &Popup_Settings::termsButton);
  type.Required("codeInput", &Popup_Settings::codeInput);
}

namespace {

// A short buzz when vibration is switched on, so the player feels the choice.
constexpr int kVibrationFeedbackMilliseconds = 40;
constexpr int kFullVolume = 100;

}  // namespace

bool Popup_Settings::IsDeveloperCode(std::string_view code) {
  const std::string& digest = KelConfig::Instance().developerCodeDigest;
  // An empty field is hashed as nothing at all, so no digest can match it.
  const std::string entered =
      code.empty() ? std::string() : Brimel::MonoEx::ComputeMD5(code, Brimel::Core::Salt());
  return !entered.empty() && entered == digest;
}

// Every switch writes its setting to disk at once rather than at the next pause: a crash must not undo
// the player's choice.
void Popup_Settings::Start() {
  using Brimel::AudioManager;
  if (engine::Toggle* music = musicToggle.Get()) {
    music->SetIsOnWithoutNotify(AudioManager::MusicVolume() > 0);
    music->onValueChanged.Add([](bool on) {
      AudioManager::SetMusicVolume(on ? kFullVolume : 0);
      engine::Prefs::Save();
    });
  }
  if (engine::Toggle* sound = soundToggle.Get()) {
    sound->SetIsOnWithoutNotify(AudioManager::SoundVolume() > 0);
    sound->onValueChanged.Add([](bool on) {
      AudioManager::SetSoundVolume(on ? kFullVolume : 0);
      engine::Prefs::Save();
    });
  }
  if (engine::Toggle* vibra = vibraToggle.Get()) {
    vibra->SetIsOnWithoutNotify(Settings::Vibration());
    vibra->onValueChanged.Add([](bool on) {
      Settings::SetVibration(on);
      Settings::SaveData();
      if (on) Brimel::Vibration::Vibrate(kVibrationFeedbackMilliseconds);
    });
  }
  if (engine::Button* terms = termsButton.Get()) {
    const engine::Handle<Popup_Settings> self(this);
    terms->onClick.Add([self] {
      if (Popup_Settings* popup = self.Get()) popup->OnTerms();
    });
  }
  Brimel::UiShowHide::ShowAll(transform);
}

void Popup_Settings::OnTerms() {
  if (Game* game = Game::Instance()) {
    if (Brimel::Popup_Confirm* message = game->OpenPopup<Brimel::Popup_Confirm>())
      message->Setup(Settings::TermsDescription(), true, false, nullptr);
  }
  // Nothing tells the player: the terms show whatever the field holds.
  const engine::InputField* input = codeInput.Get();
  if (input && IsDeveloperCode(input->text)) KelConfig::SetDebugMode(true);
}

}  // namespace Kel
