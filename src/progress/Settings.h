// Settings: the player's choices (vibration, the terms and their agreement). The component sits on a
// scene object and gives the record its load and save moments; the record itself is static.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Kel {

class Settings : public engine::Component {
  ENGINE_OBJECT(Settings, engine::Component)

 public:
  struct Data {
    ENGINE_RECORD(Data)

   public:
    std::string terms;
    bool termsAgree = false;
    bool vibration = true;
  };

  std::string terms;  // the terms-of-use text, set on the scene object

  static Data data;

  static bool Vibration() { return data.vibration; }
  static void SetVibration(bool on) { data.vibration = on; }
  static bool TermsAgree() { return data.termsAgree; }
  static void SetTermsAgree(bool agreed) { data.termsAgree = agreed; }
  static const std::string& TermsDescription() { return data.terms; }
  static void LoadData();
  static bool SaveData();

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static constexpr const char* kKey = "Settings.Data";
};

}  // namespace Kel
