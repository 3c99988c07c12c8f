/*
 * Keeps two dynamic records: the asset's own, which every text is read over, and the one in force,
 * which the getters serve. OnInitialize builds the second from the asset and the saved text, and
 * SetData replaces it from a remote text, then saves that text's members. Both go through
 * ParseOver, which fills a private copy and hands it out only once all checks have passed. The
 * stored group is looked up whenever a variant is asked for, so changing it needs no rebuild.
 */
#include <nlohmann/json.hpp>

#include "config/KelConfig.h"

#include <nlohmann/json.hpp>

#include "frame/PlayerPrefsEx.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/reflect/JsonText.h"
#include "platform/storage/Preferences.h"

namespace Kel {

// inForce and remoteText are not declared here because they are run-time state: OnInitialize
// derives them, and the asset does not carry them.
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

// The two prefixes differ by one letter. Renaming a key would orphan what players have stored, and
// the reader would fall back to 0: debug mode off, group 0.
constexpr const char* kDebugModeKey = "GlobalConfigs.DebugMode";
constexpr const char* kGroupKey = "GlobalConfig.Group";

// Calls `visit(name, list)` for every list of variants.
template <class Data, class Visit>
void ForEachList(Data& data, Visit visit) {
  // These names are also the JSON keys that ReadOver erases and looks up, so each must match its
  // key in the text. A list left out here would go through the plain field reader and escape the
  // HasEveryVariant check. DescribeVariants names the lists separately and has to be extended as
  // well.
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
  // The empty string doubles as the success result, so a message left by an earlier call has to go
  // first. Later empty lists do not overwrite the first one's message.
  error.clear();
  ForEachList(data, [&](const char* name, const auto& list) {
    if (list.empty() && error.empty()) error = std::string("'") + name + "' holds no variant";
  });
  return error.empty();
}

// Reads a text's list of variants: variant i starts as the one that group i gets from `list` (the
// base's), and the text's fields are written over it.
template <class E>
void ReadVariants(const std::string& location, const engine::Json& json, std::vector<E>& list,
                  engine::ReadContext& context) {
  context.location = location;
  if (!json.is_array()) {
    context.Problem("expected a list");
    return;
  }
  // Built beside the old list, because each element still looks up its starting variant there.
  // With two base variants and three in the text, elements 0, 1 and 2 start from base variants 0,
  // 1 and 0.
  std::vector<E> variants;
  variants.reserve(json.size());
  for (size_t i = 0; i < json.size(); ++i) {
    variants.push_back(list.empty() ? E{} : list[KelConfig::VariantIndex(list.size(), static_cast<int>(i))]);
    context.location = location + "[" + std::to_string(i) + "]";
    // Catching per element lets the remaining variants be read and report their own problems. The
    // text is refused later, in ParseOver.
    try {
      engine::Codec<E>::Read(variants.back(), json[i], context);
    } catch (const std::exception& e) {
      context.Problem(e.what());  // a value of the wrong shape, as the field reader reports it
    }
  }
  context.location.clear();
  list = std::move(variants);
}

// Writes the members of a parsed text over `data`: records field by field, lists of variants as
// ReadVariants does.
void ReadOver(const engine::Json& json, Config::DynamicData& data, engine::ReadContext& context) {
  const std::string& type = Config::DynamicData::StaticType().name;
  // The general field reader gets a copy without the variant lists, so that only ReadVariants
  // fills them, starting from the base's variants. Erasing by key needs a JSON object, which
  // ParseOver has checked before calling.
  engine::Json records = json;
  ForEachList(data, [&](const char* name, auto&) { records.erase(name); });
  Config::DynamicData::StaticType().ReadFields(&data, records, context);
  ForEachList(data, [&](const char* name, auto& list) {
    if (auto it = json.find(name); it != json.end()) ReadVariants(type + "." + name, *it, list, context);
  });
}

// Parse, also giving the text's members as compact JSON (for the saved copy).
bool ParseOver(const std::string& text, const Config::DynamicData& base, Config::DynamicData& out,
               std::string* members, std::string& error, std::vector<std::string>* unknownKeys) {
  engine::Json json;
  if (!engine::ParseJson(text, json, error)) return false;
  if (!json.is_object()) {
    error = "the configuration is not a JSON object";
    return false;
  }
  Config::DynamicData parsed = base;
  engine::ReadContext context;
  ReadOver(json, parsed, context);
  // Handed over before the problem check, so a caller also learns the unknown keys of a text
  // refused for a bad value. After a syntax error the caller's list is left as it was.
  if (unknownKeys) *unknownKeys = context.unknownKeys;
  if (context.HasProblems()) {
    error = context.problems.front();
    return false;
  }
  // A text may hold "shop": [], which reads without a problem but would leave the getters nothing
  // to pick and VariantIndex dividing by zero.
  if (!HasEveryVariant(parsed, error)) return false;
  out = std::move(parsed);
  // Dumps the text's own members, not the merged record; keys that no record declares are kept
  // too, since only the copy in ReadOver loses members.
  if (members) *members = json.dump();
  return true;
}

}  // namespace

// The empty lists must be filled before the saved text is read: ParseOver checks the merged result
// and would refuse a good text over an empty list it never mentions.
void KelConfig::OnInitialize() {
  // An asset list without a variant serves the construction defaults.
  ForEachList(dynamicData, [&](const char* name, auto& list) {
    if (!list.empty()) return;
    engine::Log::Error("KelConfig: the asset's '{}' holds no variant; using the defaults", name);
    list.emplace_back();
  });
  Config::DynamicData data = dynamicData;
  const std::string saved = Brimel::PlayerPrefsEx::GetString(DataKey(), "");
  std::string error;
  // Save writes "{}" when no remote text was accepted; at two characters it is passed over here
  // without an error.
  if (saved.size() >= 6) {
    // Success also fills remoteText, so a later Save writes the same members back. On failure both
    // outputs stay untouched: data is still the asset's copy and remoteText is still "{}".
    if (ParseOver(saved, dynamicData, data, &remoteText, error, nullptr)) {
    } else {
      engine::Log::Error("KelConfig: the saved configuration is unusable ({}); using the asset's", error);
    }
  }
  // Reached on every path, even after an unusable saved text, because the getters dereference
  // inForce without a check.
  inForce = std::make_shared<Config::DynamicData>(std::move(data));
  if (DebugMode() && debugConsoleSwitch) debugConsoleSwitch(true);
}

bool KelConfig::DebugMode() {
  return engine::Prefs::GetInt(kDebugModeKey, 0) > 0;
}

void KelConfig::SetDebugMode(bool on) {
  // Stored before the switch is called, so a console that asks DebugMode from inside the callback
  // sees the new value.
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
std::shared_ptr<const Config::DynamicData> KelConfig::DynamicData() {
  return Instance().inForce;
}
const Config::StaticData& KelConfig::StaticData() {
  return Instance().staticData;
}
std::shared_ptr<Config::Update> KelConfig::Update() {
  auto data = Instance().inForce;
  // The aliasing constructor: the pointer shows one member but co-owns the whole record. The local
  // copy makes owner and address come from the same record.
  return {data, &data->update};
}
std::shared_ptr<Config::Socials> KelConfig::Socials() {
  auto data = Instance().inForce;
  return {data, &data->socials};
}
std::shared_ptr<Config::Gameplay> KelConfig::Gameplay() {
  // The pointer leads into the data in force, not to a copy, so a write through it reaches every
  // holder. A pointer held across SetGroup keeps showing the earlier group's variant. The same
  // goes for the other getters built on PlayersVariant.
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

const Config::DynamicData& KelConfig::Shipped() {
  return Instance().dynamicData;
}

bool KelConfig::Parse(const std::string& text, const Config::DynamicData& base, Config::DynamicData& out,
                      std::string& error, std::vector<std::string>* unknownKeys) {
  // Touches neither the instance nor the preferences, so a text can be checked without being
  // applied.
  return ParseOver(text, base, out, nullptr, error, unknownKeys);
}

bool KelConfig::SetData(const std::string& json) {
  Config::DynamicData parsed;
  std::string members, error;
  // Read over the shipped record rather than the one in force, so remote texts do not add up: if
  // one changes the shop and the next only the combo, the shop returns to its shipped values.
  if (!ParseOver(json, Shipped(), parsed, &members, error, nullptr)) {
    engine::Log::Error("KelConfig.SetData: the remote configuration was refused: {}", error);
    return false;
  }
  KelConfig& config = Instance();
  // Replaced, not overwritten: records handed out earlier keep the data they came from.
  config.inForce = std::make_shared<Config::DynamicData>(std::move(parsed));
  // Must come before Save, which writes remoteText.
  config.remoteText = std::move(members);
  Save();
  return true;
}

void KelConfig::Save() {
  Brimel::PlayerPrefsEx::SetString(DataKey(), Instance().remoteText);
}

size_t KelConfig::VariantIndex(size_t count, int group) {
  const int n = static_cast<int>(count);
  // The remainder of a negative number is negative in C++, hence the second step: group -1 of 3
  // gives -1, then 2. The count must not be 0; callers deal with empty lists first.
  return static_cast<size_t>(((group % n) + n) % n);
}

std::string KelConfig::DescribeVariants(const Config::DynamicData& data, int group) {
  engine::Json json = engine::Json::object();
  // The group is written as given, while each list wraps it by its own length: group 3 shows
  // variant 1 of a list of two and variant 0 of a list of three.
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
