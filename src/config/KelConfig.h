// KelConfig: the game configuration ("Configs/KelConfig"). The dynamic data comes from the asset, is
// replaced by the saved copy of the last remote configuration at first use and by every remote text
// that SetData accepts; its lists hold one variant per A/B group, and the getters pick the player's.
// The static data is the asset's alone. Debug mode and the group live in the plain preference store.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/StaticConfig.h"
#include "config/records/DynamicData.h"
#include "config/records/StaticData.h"

namespace Kel {

class KelConfig : public Brimel::StaticConfig<KelConfig> {
  ENGINE_ASSET(KelConfig, Brimel::StaticConfig<KelConfig>)

 public:
  // The configuration server's base address, ending with "/"; empty for none (ringfall --config-url
  // gives one for a run).
  std::string address = "http://127.0.0.1:8080/ringfall/";
  // The store page of a package: the package identifier is appended ("...details?id=" + identifier).
  std::string storePage;

  void OnInitialize() override;

  static bool DebugMode();
  static void SetDebugMode(bool on);
  static int Group();
  static void SetGroup(int group);

  static const Config::ApiKeys& ApiKeys();
  static Config::DynamicData& DynamicData();
  static const Config::StaticData& StaticData();
  static Config::Update& Update();
  static Config::Socials& Socials();
  static Config::Gameplay& Gameplay();
  static Config::Difficulty& Difficulty();
  static Config::Combo& Combo();
  static Config::Shop& Shop();
  static Config::Rewards& Rewards();
  static Config::AdPlaces& AdPlaces();
  static Config::ProfilePreset& ProfilePreset();
  static Config::Notifications& Notifications();
  static Config::DailyReward& DailyReward();
  static const Config::AdZones& AdZones();
  static const Config::MetrixEvents& Metrix();

  // Applies a remote configuration text; false (and nothing changed) when it does not parse.
  static bool SetData(const std::string& json);
  // Writes the dynamic data as the saved copy.
  static void Save();

  // Reads a remote configuration text as SetData does (a byte-order mark is skipped). On failure
  // `error` says what and where ("line 3, column 7: ..." for syntax errors). Keys no record declares are
  // skipped (a newer server may send more); `unknownKeys` receives them with the nearest field name.
  static bool Parse(const std::string& text, Config::DynamicData& out, std::string& error,
                    std::vector<std::string>* unknownKeys = nullptr);
  // The variant of a list for a group (the group modulo the list's length).
  template <class E>
  static E& Variant(std::vector<E>& list, int group) {
    if (list.empty()) return EmptyListFallback<E>();
    const int n = static_cast<int>(list.size());
    return list[static_cast<size_t>(((group % n) + n) % n)];
  }
  // The effective variant of every list for a group, as indented JSON (`ringfall-cli config check`).
  static std::string DescribeVariants(Config::DynamicData& data, int group);

  // Switches the debug console; installed by the console, which lives above the configuration.
  static inline std::function<void(bool)> debugConsoleSwitch;

 private:
  template <class E>
  static E& EmptyListFallback() {
    static E fallback;
    fallback = E{};
    return fallback;
  }

  Config::ApiKeys apiKeys;
  Config::DynamicData dynamicData;
  Config::StaticData staticData;
};

}  // namespace Kel
