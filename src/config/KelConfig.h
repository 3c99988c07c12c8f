// KelConfig: the game configuration ("Configs/KelConfig"). The dynamic data comes from the asset; the
// saved copy of the last remote configuration (at first use) and every remote text that SetData
// accepts are read over the asset's own record, so what a text leaves out keeps the shipped value. Its
// lists hold one variant per A/B group, and the getters pick the player's.
// The getters of the dynamic data hand out shared pointers that keep the data they were taken from
// alive: a record held across a late SetData stays whole (and keeps its values), and asking again gives
// the new one. The static data is the asset's alone and never replaced, so its getters hand out
// references. Debug mode and the group live in the plain preference store.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/records/DynamicData.h"
#include "config/records/StaticData.h"
#include "frame/StaticConfig.h"

namespace Kel {

class KelConfig : public Brimel::StaticConfig<KelConfig> {
  ENGINE_ASSET(KelConfig, Brimel::StaticConfig<KelConfig>)

 public:
  // The configuration server's base address, ending with "/"; empty for none (ringfall --config-url
  // gives one for a run).
  std::string address = "http://127.0.0.1:8080/ringfall/";
  // The store page of a package: the package identifier is appended ("...details?id=" + identifier).
  std::string storePage;
  // The store's review page of a package, the package identifier appended as for the store page.
  std::string reviewPage;
  // The salted MD5 (Core's salt) of the developers' code that turns debug mode on from the settings
  // popup: 32 upper-case hexadecimal digits. Anything else accepts no code.
  std::string developerCodeDigest;

  void OnInitialize() override;

  static bool DebugMode();
  static void SetDebugMode(bool on);
  static int Group();
  static void SetGroup(int group);

  static const Config::ApiKeys& ApiKeys();
  // Read-only: a list resized in place would leave the records held from it dangling.
  [[nodiscard]] static std::shared_ptr<const Config::DynamicData> DynamicData();
  static const Config::StaticData& StaticData();
  [[nodiscard]] static std::shared_ptr<Config::Update> Update();
  [[nodiscard]] static std::shared_ptr<Config::Socials> Socials();
  [[nodiscard]] static std::shared_ptr<Config::Gameplay> Gameplay();
  [[nodiscard]] static std::shared_ptr<Config::Difficulty> Difficulty();
  [[nodiscard]] static std::shared_ptr<Config::Combo> Combo();
  [[nodiscard]] static std::shared_ptr<Config::Shop> Shop();
  [[nodiscard]] static std::shared_ptr<Config::Rewards> Rewards();
  [[nodiscard]] static std::shared_ptr<Config::AdPlaces> AdPlaces();
  [[nodiscard]] static std::shared_ptr<Config::ProfilePreset> ProfilePreset();
  [[nodiscard]] static std::shared_ptr<Config::Notifications> Notifications();
  [[nodiscard]] static std::shared_ptr<Config::DailyReward> DailyReward();
  static const Config::AdZones& AdZones();
  static const Config::MetrixEvents& Metrix();

  // Applies a remote configuration text over the shipped record; false (and nothing changed) when it
  // does not parse.
  static bool SetData(const std::string& json);
  // Writes the saved copy: the members of the remote text in force ("{}" for none), so that what the
  // text left out follows the shipped asset of the build that reads it.
  static void Save();
  // The asset's own dynamic data (every list holding a variant): what remote texts are read over.
  static const Config::DynamicData& Shipped();

  // Reads a remote configuration text as SetData does (a byte-order mark is skipped) over `base`: a
  // member the text leaves out keeps base's value, a record it gives keeps base's value for each field
  // it leaves out. A list of variants the text gives has the text's length; its variant i is written
  // over the variant that group i gets from base's list (its element i modulo its length). Lists
  // inside the variants (reward packs, curve keys, offsets) are values: the text's list replaces
  // base's, each element starting from its construction defaults. On failure `error` says what and
  // where ("line 3, column 7: ..." for syntax errors) and `out` is untouched. Keys no record declares
  // are skipped (a newer server may send more); `unknownKeys` receives them with the nearest field.
  static bool Parse(const std::string& text, const Config::DynamicData& base, Config::DynamicData& out,
                    std::string& error, std::vector<std::string>* unknownKeys = nullptr);
  // The variant of a list for a group (the group modulo the list's length); defaults for an empty list.
  template <class E>
  static const E& Variant(const std::vector<E>& list, int group) {
    static const E none{};
    return list.empty() ? none : list[VariantIndex(list.size(), group)];
  }
  static size_t VariantIndex(size_t count, int group);
  // The effective variant of every list for a group, as indented JSON (`ringfall-cli config check`).
  static std::string DescribeVariants(const Config::DynamicData& data, int group);

  // Switches the debug console; installed by the console, which lives above the configuration.
  static inline std::function<void(bool)> debugConsoleSwitch;

 private:
  // The player's variant of a list of the dynamic data in force, sharing the ownership of that data.
  template <class E>
  static std::shared_ptr<E> PlayersVariant(std::vector<E> Config::DynamicData::*list) {
    std::shared_ptr<Config::DynamicData> data = Instance().inForce;
    std::vector<E>& variants = (*data).*list;
    assert(!variants.empty() && "every list of the data in force holds a variant");
    E& variant = variants[VariantIndex(variants.size(), Group())];
    return std::shared_ptr<E>(std::move(data), &variant);
  }

  Config::ApiKeys apiKeys;
  Config::DynamicData dynamicData;  // as designed in the asset
  Config::StaticData staticData;
  std::shared_ptr<Config::DynamicData> inForce;  // what the getters hand out
  std::string remoteText = "{}";                 // the remote members in force, as saved
};

}  // namespace Kel
