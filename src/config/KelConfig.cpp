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
      .Field("apiKeys", &KelConfig::apiKeys)
      .Field("dynamicData", &KelConfig::dynamicData)
      .Field("staticData", &KelConfig::staticData);
}

namespace {

constexpr const char* kDebugModeKey = "GlobalConfigs.DebugMode";
constexpr const char* kGroupKey = "GlobalConfig.Group";

// Every list must hold a variant for the getters to pick from.
bool HasEveryVariant(const Config::DynamicData& data, std::string& error) {
  const std::pair<const char*, size_t> lists[] = {
      {"gameplay", data.gameplay.size()},
      {"difficulty", data.difficulty.size()},
      {"combo", data.combo.size()},
      {"shop", data.shop.size()},
      {"rewards", data.rewards.size()},
      {"advertises", data.advertises.size()},
      {"notification", data.notification.size()},
      {"dailyReward", data.dailyReward.size()},
      {"profilePreset", data.profilePreset.size()},
  };
  for (const auto& [name, size] : lists) {
    if (size == 0) {
      error = std::string("'") + name + "' holds no variant";
      return false;
    }
  }
  return true;
}

}  // namespace

void KelConfig::OnInitialize() {
  Config::DynamicData saved = LoadData(dynamicData);
  std::string error;
  if (HasEveryVariant(saved, error)) {
    dynamicData = std::move(saved);
  } else {
    engine::Log::Error("KelConfig: the saved configuration is unusable ({}); using the asset's", error);
  }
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

void KelConfig::SetGroup(int group) {
  engine::Prefs::SetInt(kGroupKey, group);
}

const Config::ApiKeys& KelConfig::ApiKeys() {
  return Instance().apiKeys;
}
Config::DynamicData& KelConfig::DynamicData() {
  return Instance().dynamicData;
}
const Config::StaticData& KelConfig::StaticData() {
  return Instance().staticData;
}
Config::Update& KelConfig::Update() {
  return DynamicData().update;
}
Config::Socials& KelConfig::Socials() {
  return DynamicData().socials;
}
Config::Gameplay& KelConfig::Gameplay() {
  return Variant(DynamicData().gameplay, Group());
}
Config::Difficulty& KelConfig::Difficulty() {
  return Variant(DynamicData().difficulty, Group());
}
Config::Combo& KelConfig::Combo() {
  return Variant(DynamicData().combo, Group());
}
Config::Shop& KelConfig::Shop() {
  return Variant(DynamicData().shop, Group());
}
Config::Rewards& KelConfig::Rewards() {
  return Variant(DynamicData().rewards, Group());
}
Config::AdPlaces& KelConfig::AdPlaces() {
  return Variant(DynamicData().advertises, Group());
}
Config::ProfilePreset& KelConfig::ProfilePreset() {
  return Variant(DynamicData().profilePreset, Group());
}
Config::Notifications& KelConfig::Notifications() {
  return Variant(DynamicData().notification, Group());
}
Config::DailyReward& KelConfig::DailyReward() {
  return Variant(DynamicData().dailyReward, Group());
}
const Config::AdZones& KelConfig::AdZones() {
  return StaticData().adZones;
}
const Config::MetrixEvents& KelConfig::Metrix() {
  return StaticData().metrix;
}

bool KelConfig::Parse(const std::string& text, Config::DynamicData& out, std::string& error,
                      std::vector<std::string>* unknownKeys) {
  engine::Json json;
  if (!engine::ParseJson(text, json, error)) return false;
  if (!json.is_object()) {
    error = "the configuration is not a JSON object";
    return false;
  }
  Config::DynamicData parsed;
  engine::ReadContext context;
  Config::DynamicData::StaticType().ReadFields(&parsed, json, context);
  if (unknownKeys) *unknownKeys = context.unknownKeys;
  if (context.HasProblems()) {
    error = context.problems.front();
    return false;
  }
  if (!HasEveryVariant(parsed, error)) return false;
  out = std::move(parsed);
  return true;
}

bool KelConfig::SetData(const std::string& json) {
  Config::DynamicData parsed;
  std::string error;
  if (!Parse(json, parsed, error)) {
    engine::Log::Error("KelConfig.SetData: the remote configuration was refused: {}", error);
    return false;
  }
  Instance().dynamicData = std::move(parsed);
  Save();
  return true;
}

void KelConfig::Save() {
  SaveData(Instance().dynamicData);
}

std::string KelConfig::DescribeVariants(Config::DynamicData& data, int group) {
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
