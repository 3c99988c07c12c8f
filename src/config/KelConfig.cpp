/*
 * Holds the game configuration in force and hands out its records. OnInitialize chooses between
 * the saved data and the asset's, and SetData later swaps in a remote text that passed Parse. Both
 * keep one rule: every variant list in force has at least one entry, because a group is mapped
 * onto a list by a modulo of its length. Data in force is held by shared pointer, so a swap does
 * not invalidate records already handed out.
 */
#include <nlohmann/json.hpp>

#include "config/KelConfig.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/reflect/JsonText.h"
#include "platform/storage/Preferences.h"

namespace Kel {

ENGINE_DEFINE_TYPE(KelConfig, "KelConfig") {
  type.Field("address", &KelConfig::address)
      .Field("storePage", &KelConfig::storePage)
      .Field("reviewPage", &KelConfig::reviewPage)
      .Field("developerCodeDigest", &KelConfig::developerCodeDigest)
      .Field("apiKeys", &KelConfig::apiKeys)
      .Field("dynamicData", &KelConfig::dynamicData)
      .Field("staticData", &KelConfig::staticData);
}

namespace {

// The prefixes of the two keys differ. Changing either text would orphan the stored value, and
// reads would fall back to 0.
constexpr const char* kDebugModeKey = "GlobalConfigs.DebugMode";
constexpr const char* kGroupKey = "GlobalConfig.Group";

// Calls `visit(name, list)` for every list of variants.
template <class Data, class Visit>
void ForEachList(Data& data, Visit visit) {
  // A new variant list must be added here, or an empty one would pass HasEveryVariant and miss the
  // default filling in OnInitialize. DescribeVariants names its lists separately.
  visit("gameplay", data.gameplay);
  visit("difficulty", data.difficulty);
  visit("combo", data.combo);
  visit("shop", data.shop);
  visit("rewards", data.rewards);
  visit("advertises", data.advertises);
  visit("notification", data.notification);
  visit("dailyReward", data.dailyReward);
  visit("profilePreset", data.profilePreset);
}

// Every list must hold a variant for the getters to pick from.
bool HasEveryVariant(const Config::DynamicData& data, std::string& error) {
  // The error text doubles as the result, so text left from an earlier call must go first. Only
  // the first empty list is named.
  error.clear();
  ForEachList(data, [&](const char* name, const auto& list) {
    if (list.empty() && error.empty()) error = std::string("'") + name + "' holds no variant";
  });
  return error.empty();
}

}  // namespace

void KelConfig::OnInitialize() {
  // Works on a copy, so filling empty lists below leaves the asset's own data unchanged.
  Config::DynamicData data = dynamicData;
  Config::DynamicData saved{};
  std::string error;
  if (LoadDataOf(DataKey(), Config::DynamicData::StaticType(), &saved)) {
    // Saved data is taken whole or not at all; one empty list is enough to fall back to the asset.
    if (HasEveryVariant(saved, error)) {
      data = std::move(saved);
    } else {
      engine::Log::Error("KelConfig: the saved configuration is unusable ({}); using the asset's", error);
    }
  }
  // An asset list without a variant serves the construction defaults.
  ForEachList(data, [&](const char* name, auto& list) {
    if (!list.empty()) return;
    engine::Log::Error("KelConfig: the asset's '{}' holds no variant; using the defaults", name);
    list.emplace_back();
  });
  inForce = std::make_shared<Config::DynamicData>(std::move(data));
  // Passes on a debug mode stored in an earlier launch. When it is off, the switch is not called
  // at all.
  if (DebugMode() && debugConsoleSwitch) debugConsoleSwitch(true);
}

bool KelConfig::DebugMode() {
  return engine::Prefs::GetInt(kDebugModeKey, 0) > 0;
}

void KelConfig::SetDebugMode(bool on) {
  engine::Prefs::SetInt(kDebugModeKey, on ? 1 : 0);
  if (debugConsoleSwitch) debugConsoleSwitch(on);
}

int KelConfig::Group() {
  return engine::Prefs::GetInt(kGroupKey, 0);
}

// Stored without a range check, since lists may differ in length and VariantIndex folds any int
// into each of them.
void KelConfig::SetGroup(int group) {
  engine::Prefs::SetInt(kGroupKey, group);
}

const Config::ApiKeys& KelConfig::ApiKeys() {
  return Instance().apiKeys;
}
std::shared_ptr<const Config::DynamicData> KelConfig::DynamicData() {
  return Instance().inForce;
}
const Config::StaticData& KelConfig::StaticData() {
  return Instance().staticData;
}
// The returned pointer addresses the member but shares ownership of the whole DynamicData, so the
// record stays valid after SetData replaces the configuration.
std::shared_ptr<Config::Update> KelConfig::Update() {
  auto data = Instance().inForce;
  return {data, &data->update};
}
std::shared_ptr<Config::Socials> KelConfig::Socials() {
  auto data = Instance().inForce;
  return {data, &data->socials};
}
std::shared_ptr<Config::Gameplay> KelConfig::Gameplay() {
  return PlayersVariant(&Config::DynamicData::gameplay);
}
std::shared_ptr<Config::Difficulty> KelConfig::Difficulty() {
  return PlayersVariant(&Config::DynamicData::difficulty);
}
std::shared_ptr<Config::Combo> KelConfig::Combo() {
  return PlayersVariant(&Config::DynamicData::combo);
}
std::shared_ptr<Config::Shop> KelConfig::Shop() {
  return PlayersVariant(&Config::DynamicData::shop);
}
std::shared_ptr<Config::Rewards> KelConfig::Rewards() {
  return PlayersVariant(&Config::DynamicData::rewards);
}
std::shared_ptr<Config::AdPlaces> KelConfig::AdPlaces() {
  return PlayersVariant(&Config::DynamicData::advertises);
}
std::shared_ptr<Config::ProfilePreset> KelConfig::ProfilePreset() {
  return PlayersVariant(&Config::DynamicData::profilePreset);
}
std::shared_ptr<Config::Notifications> KelConfig::Notifications() {
  return PlayersVariant(&Config::DynamicData::notification);
}
std::shared_ptr<Config::DailyReward> KelConfig::DailyReward() {
  return PlayersVariant(&Config::DynamicData::dailyReward);
}
const Config::AdZones& KelConfig::AdZones() {
  return StaticData().adZones;
}
const Config::MetrixEvents& KelConfig::Metrix() {
  return StaticData().metrix;
}

// `out` is written only on success. `error` carries the first problem found, not all of them.
bool KelConfig::Parse(const std::string& text, Config::DynamicData& out, std::string& error,
                      std::vector<std::string>* unknownKeys) {
  engine::Json json;
  if (!engine::ParseJson(text, json, error)) return false;
  if (!json.is_object()) {
    error = "the configuration is not a JSON object";
    return false;
  }
  // Reading starts from a newly constructed record, so nothing of the configuration in force
  // carries over into the new one.
  Config::DynamicData parsed;
  engine::ReadContext context;
  Config::DynamicData::StaticType().ReadFields(&parsed, json, context);
  // Filled before the problem check, so a caller gets the unknown keys of a refused object too. If
  // the text is not a JSON object, the list is left untouched.
  if (unknownKeys) *unknownKeys = context.unknownKeys;
  if (context.HasProblems()) {
    error = context.problems.front();
    return false;
  }
  if (!HasEveryVariant(parsed, error)) return false;
  out = std::move(parsed);
  return true;
}

// A refused text returns before anything is replaced or saved, so both the configuration in force
// and the stored one stay as they were.
bool KelConfig::SetData(const std::string& json) {
  Config::DynamicData parsed;
  std::string error;
  if (!Parse(json, parsed, error)) {
    engine::Log::Error("KelConfig.SetData: the remote configuration was refused: {}", error);
    return false;
  }
  // Replaced, not overwritten: records handed out earlier keep the data they came from.
  Instance().inForce = std::make_shared<Config::DynamicData>(std::move(parsed));
  // Must follow the replacement, because Save writes whatever is in force at that moment.
  Save();
  return true;
}

void KelConfig::Save() {
  SaveData(*DynamicData());
}

// Folds any group into 0 to count - 1; count must not be 0. In C++ the remainder of a negative
// number is negative or zero, hence the added n: with 3 variants, group -1 gives -1 + 3 = 2, and
// group 7 gives 1 + 3 = 4, then 1.
size_t KelConfig::VariantIndex(size_t count, int group) {
  const int n = static_cast<int>(count);
  return static_cast<size_t>(((group % n) + n) % n);
}

// Uses the group passed in, not the stored one, so any group can be described without switching
// the player. `update` and `socials` have no variants and are the same for every group.
std::string KelConfig::DescribeVariants(const Config::DynamicData& data, int group) {
  engine::Json json = engine::Json::object();
  json["group"] = group;
  json["update"] = engine::ToJson(data.update);
  json["socials"] = engine::ToJson(data.socials);
  json["gameplay"] = engine::ToJson(Variant(data.gameplay, group));
  json["difficulty"] = engine::ToJson(Variant(data.difficulty, group));
  json["combo"] = engine::ToJson(Variant(data.combo, group));
  json["shop"] = engine::ToJson(Variant(data.shop, group));
  json["rewards"] = engine::ToJson(Variant(data.rewards, group));
  json["advertises"] = engine::ToJson(Variant(data.advertises, group));
  json["notification"] = engine::ToJson(Variant(data.notification, group));
  json["dailyReward"] = engine::ToJson(Variant(data.dailyReward, group));
  json["profilePreset"] = engine::ToJson(Variant(data.profilePreset, group));
  return json.dump(2);
}

}  // namespace Kel
