// StaticConfigBase: the base of the game's single-instance configuration assets. Each keeps one saved
// data object of its own in protected storage, under its class name followed by `version`; raising
// `version` in the asset leaves earlier saved data behind.
#pragma once

#include <string>

#include "platform/assets/Resource.h"

namespace Brimel {

class StaticConfigBase : public engine::Asset {
  ENGINE_ASSET(StaticConfigBase, engine::Asset)

 public:
  int version = 1;

  // Runs once, when the instance is first loaded.
  virtual void OnInitialize() {}

  // Tests: forget every loaded instance, as a new launch would.
  static void ForgetAllInstances();

 protected:
  static void RegisterInstance(void (*forget)());
  static void ReportMissing(const std::string& path);
  static void SaveDataOf(const std::string& key, const engine::TypeInfo& type, const void* data);
  // True when a saved text of at least 6 characters was read into `fresh` without problems.
  static bool LoadDataOf(const std::string& key, const engine::TypeInfo& type, void* fresh);
};

}  // namespace Brimel
