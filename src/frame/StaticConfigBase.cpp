/*
 * Shared, untemplated half of the configuration assets: it keeps the list of functions that drop
 * loaded instances, and stores each asset's data object as JSON text in the preferences.
 * StaticConfig<T> registers its forget function here on loading, and its SaveData and LoadData
 * pass a type description and an untyped pointer to the functions below.
 */
#include <nlohmann/json.hpp>

#include "frame/StaticConfigBase.h"

#include <algorithm>
#include <vector>

#include "frame/PlayerPrefsEx.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/reflect/JsonText.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(StaticConfigBase, "StaticConfigBase") {
  type.Field("version", &StaticConfigBase::version);
}

namespace {

std::vector<void (*)()>& Loaded() {
  static std::vector<void (*)()> loaded;
  return loaded;
}

}  // namespace

void StaticConfigBase::RegisterInstance(void (*forget)()) {
  auto& loaded = Loaded();
  // An instance loaded again registers the same function, which must stay in the list once.
  if (std::find(loaded.begin(), loaded.end(), forget) == loaded.end()) loaded.push_back(forget);
}

void StaticConfigBase::ForgetAllInstances() {
  for (auto forget : Loaded()) forget();
  Loaded().clear();
}

void StaticConfigBase::ReportMissing(const std::string& path) {
  engine::Log::Error("StaticConfig: the asset '{}' is missing; using its built-in defaults", path);
}

void StaticConfigBase::SaveDataOf(const std::string& key, const engine::TypeInfo& type, const void* data) {
  engine::WriteContext context;
  engine::Json json = engine::Json::object();
  type.WriteFields(data, json, context);
  PlayerPrefsEx::SetString(key, json.dump());
}

bool StaticConfigBase::LoadDataOf(const std::string& key, const engine::TypeInfo& type, void* fresh) {
  const std::string text = PlayerPrefsEx::GetString(key, "");
  // A missing entry reads as empty text and ends here without an error, as does a bare "{}" of two
  // characters; {"a":1} has seven and goes on to the parser.
  if (text.size() < 6) return false;
  engine::Json json;
  std::string error;
  if (!engine::ParseJson(text, json, error)) {
    engine::Log::Error("StaticConfig.LoadData: the saved data '{}' does not parse ({}); using the default",
                       key, error);
    return false;
  }
  // An array or a number is valid JSON too, but has no named fields to read.
  if (!json.is_object()) {
    engine::Log::Error("StaticConfig.LoadData: the saved data '{}' is not a JSON object; using the default",
                       key);
    return false;
  }
  engine::ReadContext context;
  type.ReadFields(fresh, json, context);
  if (context.HasProblems()) {
    engine::Log::Error("StaticConfig.LoadData: the saved data '{}' does not fit ({}); using the default", key,
                       context.problems.front());
    // Some fields of `fresh` may already be filled at this point, so a caller that gets false must
    // drop the object, as StaticConfig::LoadData does.
    return false;
  }
  return true;
}

}  // namespace Brimel
