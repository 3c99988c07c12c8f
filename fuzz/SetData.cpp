// Fuzzes the remote configuration reader: any text is either applied whole or refused with the
// configuration left as it was; never a crash.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "config/KelConfig.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/sdk/DesktopServices.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string folder = (std::filesystem::temp_directory_path() / "ringfall-fuzz-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  engine::Paths::Configure(folder);
  static engine::ResourceStore store(RINGFALL_DEFAULT_RESOURCES);
  engine::Services::Get().resources = &store;
  static engine::DesktopServices desktop;
  static engine::PreferenceStore preferences("");  // in memory
  engine::Services::Get().preferences = &preferences;
  engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string before = Kel::KelConfig::DescribeVariants(*Kel::KelConfig::DynamicData(), 1);
  if (!Kel::KelConfig::SetData(text)) {
    if (Kel::KelConfig::DescribeVariants(*Kel::KelConfig::DynamicData(), 1) != before) __builtin_trap();
  }
  // Every getter must answer for any group.
  Kel::KelConfig::SetGroup(static_cast<int>(size) - 7);
  (void)Kel::KelConfig::Combo()->count;
  (void)Kel::KelConfig::Gameplay()->envRotationSpeed.Evaluate(3.5f);
  (void)Kel::KelConfig::Difficulty()->SegmentsCount.Evaluate(17);
  return 0;
}
