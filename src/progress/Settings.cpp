#include "progress/Settings.h"

#include "frame/PlayerPrefsEx.h"
#include "platform/reflect/Fields.h"

namespace Kel {

Settings::Data Settings::data;

ENGINE_DEFINE_TYPE(Settings::Data, "Kel.Settings.Data") {
  type.Field("terms", &Settings::Data::terms)
      .Field("termsAgree", &Settings::Data::termsAgree)
      .Field("vibration", &Settings::Data::vibration);
}

ENGINE_DEFINE_TYPE(Settings, "Settings") {
  type.Field("terms", &Settings::terms);
}

void Settings::LoadData() {
  data = Brimel::PlayerPrefsEx::GetObject(kKey, data);
}

bool Settings::SaveData() {
  return Brimel::PlayerPrefsEx::SetObject(kKey, data);
}

void Settings::Awake() {
  LoadData();
  data.terms = terms;
}

// Saved on resume as well as on pause: the choice may have changed on either side of it.
void Settings::OnApplicationPause(bool) {
  SaveData();
}

void Settings::OnApplicationQuit() {
  SaveData();
}

}  // namespace Kel
