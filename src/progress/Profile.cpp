/*
 * Holds the player's record in one static and moves it between memory and storage. A startup hook
 * creates a persistent object before the first scene; its component loads the record and counts
 * the session on Awake, then saves on pause and quit. The earn, spend, add and set calls change
 * memory only, so their effect lasts once SaveLocal has run. StartFirstSession relies on Awake
 * having run, as that raises the flag it consumes.
 */
#include <nlohmann/json.hpp>

#include "progress/Profile.h"

#include <algorithm>
#include <cstdio>

#include "config/CryptoIntCodec.h"
#include "config/KelConfig.h"
#include "frame/PlayerPrefsEx.h"
#include "platform/app/Application.h"
#include "platform/app/Milestones.h"
#include "platform/core/GameObject.h"
#include "platform/core/StartupHooks.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"

namespace Kel {

Profile::Data Profile::data;

ENGINE_DEFINE_TYPE(Profile::Item, "Kel.Profile.Item") {
  type.Field("sku", &Profile::Item::sku);
}

ENGINE_DEFINE_TYPE(Profile::Data, "Kel.Profile.Data") {
  type.Field("sessions", &Profile::Data::sessions)
      .Field("level", &Profile::Data::level)
      .Field("items", &Profile::Data::items)
      .Field("gems", &Profile::Data::gems)
      .Field("keys", &Profile::Data::keys)
      .Field("heroId", &Profile::Data::heroId)
      .Field("boostId", &Profile::Data::boostId)
      .Field("heros", &Profile::Data::heros)
      .Field("boosts", &Profile::Data::boosts)
      .Field("presetPending", &Profile::Data::presetPending);
}

ENGINE_DEFINE_TYPE(Profile::ProfileMono, "Profile.ProfileMono") {}

ENGINE_STARTUP_HOOK(BeforeSceneLoad, Profile::OnRuntimeInitialized);

namespace {

bool Contains(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// The load must precede the count, or it would overwrite the new number. A fresh record goes from
// 0 sessions to 1 and is marked for the preset; on a later launch the count goes from 1 to 2 and
// the stored flag stands.
void Profile::ProfileMono::Awake() {
  LoadLocal();
  ++data.sessions;
  if (IsFirstSession()) data.presetPending = true;
}

void Profile::ProfileMono::OnApplicationPause(bool paused) {
  if (paused) SaveLocal();
}

void Profile::ProfileMono::OnApplicationQuit() {
  SaveLocal();
}

// Zero and negative amounts are ignored, so earning cannot lower the balance.
void Profile::EarnGems(int value) {
  if (value > 0) data.gems += value;
}

// All or nothing: with 50 gems, a price of 80 returns false and leaves 50, while a price of 50
// succeeds and leaves 0.
bool Profile::SpendGems(int value) {
  if (data.gems < value) return false;
  data.gems -= value;
  return true;
}

void Profile::EarnKeys(int value) {
  if (value > 0) data.keys += value;
}

bool Profile::SpendKeys(int value) {
  if (data.keys < value) return false;
  data.keys -= value;
  return true;
}

bool Profile::HasHero(int id) {
  return Contains(data.heros, id);
}

bool Profile::HasBoost(int id) {
  return Contains(data.boosts, id);
}

// Keeps each id at most once. Owning a hero does not select it; that is SetHero's part.
void Profile::AddHero(int id) {
  if (!HasHero(id)) data.heros.push_back(id);
}

void Profile::AddBoost(int id) {
  if (!HasBoost(id)) data.boosts.push_back(id);
}

void Profile::StartFirstSession() {
  if (!data.presetPending) return;
  // Cleared before granting, so a second call adds nothing. The flag and the grants share one
  // record and reach storage together at the next save.
  data.presetPending = false;
  const auto preset = KelConfig::ProfilePreset();
  // A seeded player begins at level 0, unlike the record's default of 1.
  SetLevel(0);
  EarnGems(preset->gems);
  EarnKeys(preset->keys);
  SetHero(preset->heroId);
  AddHero(preset->heroId);
  SetBoost(preset->boostId);
  AddBoost(preset->boostId);
}

// Goes back to the record's default level and leaves everything owned as it was.
void Profile::ResetLevels() {
  SetLevel(1);
  SaveLocal();
}

bool Profile::SaveLocal() {
  const bool saved = Brimel::PlayerPrefsEx::SetObject(kKey, data);
  // With --stats each save tells what is now on disk, so a run killed at any moment can be checked
  // against what it last wrote.
  if (saved && engine::Milestones::Enabled()) {
    std::printf("stats: profile saved: %s\n", Describe().c_str());
    // Output sent to a pipe or file is buffered in blocks, and a killed process would lose the
    // line.
    std::fflush(stdout);
  }
  return saved;
}

std::string Profile::Describe() {
  std::string text = "level " + data.level.ToString() + ", gems " + data.gems.ToString() + ", keys " +
                     data.keys.ToString() + ", hero " + data.heroId.ToString() + ", boost " +
                     data.boostId.ToString() + ", heroes";
  for (const int id : data.heros) text += " " + std::to_string(id);
  text += ", boosts";
  for (const int id : data.boosts) text += " " + std::to_string(id);
  return text;
}

void Profile::LoadLocal() {
  data = Brimel::PlayerPrefsEx::GetObject(kKey, data);
}

// Quit is only a request here, as the wipe follows it. The record in memory has to be reset too,
// because the save on quit would otherwise write the old profile back. With sessions at 0 again,
// the next launch counts as a first session.
void Profile::Reset() {
  engine::Application::Quit();
  engine::Prefs::DeleteAll();
  Brimel::PlayerPrefsEx::ClearData();
  data = Data{};
  SaveLocal();
}

void Profile::Display() {
  engine::Log::Info("Profile: {}", engine::ToJson(data).dump(2));
}

// The object must outlive scene changes, since its component receives the pause and quit calls
// that save the profile.
void Profile::OnRuntimeInitialized() {
  engine::GameObject* object = engine::GameObject::Create("Profile");
  object->AddComponent<ProfileMono>();
  object->DontDestroyOnLoad();
}

}  // namespace Kel
