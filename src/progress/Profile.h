// Profile: what the player owns and has reached (sessions, level, gems, keys, heroes, boosts). One
// record lives in memory for the whole run and is kept as a protected object file, loaded at start and
// written when the app pauses or quits, by ResetLevels and Reset, and by the screens that change what
// the player owns (a won level, a chest, a purchase or unlock in the shop) as soon as they change it.
#pragma once

#include <string>
#include <vector>

#include "config/CryptoInt.h"
#include "platform/core/Component.h"

namespace Kel {

class Profile {
 public:
  struct Item {
    ENGINE_RECORD(Item)

   public:
    std::string sku;
  };

  struct Data {
    ENGINE_RECORD(Data)

   public:
    Brimel::CryptoInt sessions = 0;
    Brimel::CryptoInt level = 1;  // the level to play next, from 0
    std::vector<Item> items;
    Brimel::CryptoInt gems = 0;
    Brimel::CryptoInt keys = 0;
    Brimel::CryptoInt heroId = 0;
    Brimel::CryptoInt boostId = 0;
    std::vector<int> heros;   // owned, in the order acquired
    std::vector<int> boosts;  // owned, in the order acquired
    // Set in the first session and cleared once the preset is granted: a first session that ends
    // before the boot sequence seeds the player leaves it set for the next launch.
    bool presetPending = false;
  };

  // Gives the profile its load and save moments.
  class ProfileMono : public engine::Component {
    ENGINE_OBJECT(ProfileMono, engine::Component)

   public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
  };

  static Data data;

  static int Sessions() { return data.sessions; }
  static void SetSessions(int value) { data.sessions = value; }
  static bool IsFirstSession() { return data.sessions == 1; }
  // Whether the new player's preset is still to be granted (by StartFirstSession).
  static bool PresetPending() { return data.presetPending; }
  static int Level() { return data.level; }
  static void SetLevel(int value) { data.level = value; }
  static int Gems() { return data.gems; }
  static void EarnGems(int value);
  static bool SpendGems(int value);
  static int Keys() { return data.keys; }
  static void EarnKeys(int value);
  static bool SpendKeys(int value);
  static int Hero() { return data.heroId; }
  static void SetHero(int id) { data.heroId = id; }
  static int Boost() { return data.boostId; }
  static void SetBoost(int id) { data.boostId = id; }
  static bool HasHero(int id);
  static bool HasBoost(int id);
  static void AddHero(int id);
  static void AddBoost(int id);

  // Seeds a new player from the configuration's preset for their group, once: in the first session, or
  // in the next launch when the first one ended before it ran.
  static void StartFirstSession();
  static void ResetLevels();
  static bool SaveLocal();
  static void LoadLocal();
  // Asks the app to quit and wipes every preference and file, leaving a profile of defaults.
  static void Reset();
  static void Display();
  // "level L, gems G, keys K, hero H, boost B, heroes a b …, boosts x y …", as --stats prints each save.
  static std::string Describe();
  // Creates the persistent "Profile" object; run once per launch before the first scene.
  static void OnRuntimeInitialized();

  static constexpr const char* kKey = "Profile.Data";
};

}  // namespace Kel
