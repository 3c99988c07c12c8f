// KelFactory: the content factory ("Configs/KelFactory"). It knows where the game's content lies in the
// resource store and finds it by id or position: heroes, boosts, themes, designed levels, level colour
// sets, the obstacles and segments of each theme, the end obstacle, the central cylinder and the reward
// templates. Its own asset holds the game's sound effects and the four shared level materials.
//
// Heroes, boosts, obstacles and gems are templates whose components belong to gameplay; the factory
// hands out their template roots and clones, and gameplay takes its components from them. Template
// roots stay valid while the store holds the template: use them within one call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "config/ResourceEx.h"
#include "frame/StaticConfig.h"

namespace engine {
class AudioClip;
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace Kel {

class LevelColorConfig;
class LevelConfig;
class SegmentConfig;
class ThemeConfig;

class KelFactory : public Brimel::StaticConfig<KelFactory> {
  ENGINE_ASSET(KelFactory, Brimel::StaticConfig<KelFactory>)

 public:
  using File = Brimel::ResourceEx::File;

  struct SoundEffects {
    ENGINE_RECORD(SoundEffects)

   public:
    // The sound of the level-end reward, played `delay` seconds after the chest opens.
    struct LevelEndSound {
      ENGINE_RECORD(LevelEndSound)

     public:
      std::shared_ptr<engine::AudioClip> audioClip;
      float delay = 0;
    };

    std::shared_ptr<engine::AudioClip> buttonClick, start, win, lose, contact, ballExplosion, breakingMortal,
        breakingNotMortal, leniency, startCombo, endCombo, unlockHero, unlockChest, getGems,
        levelEndChestOpen;
    LevelEndSound levelEndGem, levelEndKey, levelEndEmpty;
    glm::vec2 breakingPitchBound{1, 1.5f};  // breaking pitch from no combo (x) to a full combo (y)
  };

  // Materials shared by every object that uses them: a level is coloured by changing these.
  struct LevelMaterials {
    ENGINE_RECORD(LevelMaterials)

   public:
    std::shared_ptr<engine::Material> center, deathZonePart, breakablePart, skyBox;
  };

  LevelMaterials levelMaterials;

  static const SoundEffects& Sounds();

  struct Heros {
    static const std::vector<File>& All();
    static bool Exist(int id);
    // The template root of hero `id`, or none.
    [[nodiscard]] static engine::GameObject* Get(int id);
    // A clone of hero `id` (hero 0 for an unknown id) under `parent`.
    static engine::GameObject* Create(engine::Transform* parent, int id);
  };

  struct Boosts {
    static const std::vector<File>& All();
    static bool Exist(int id);
    [[nodiscard]] static engine::GameObject* Get(int id);
    static engine::GameObject* Create(engine::Transform* parent, int id);
  };

  struct Themes {
    static const std::vector<File>& All();
    // The theme at position `id` modulo the number of themes; none when there are none.
    [[nodiscard]] static std::shared_ptr<ThemeConfig> Get(int id);
  };

  struct Levels {
    struct LevelsConfig {
      static const std::vector<File>& All();
      static bool Exist(int id);
      // By position (level modulo the number of designed levels), not by id.
      [[nodiscard]] static std::shared_ptr<LevelConfig> Get(int level);
    };
    struct LevelsColor {
      static const std::vector<File>& All();
      // The colour set that a shuffle seeded with `seed` puts first among the sets at positions of the
      // seed's parity: the same seed, the same colours, and neighbouring levels (seeds) never share a
      // set. The content alternates its kinds of colours by position, so neighbours also look apart.
      [[nodiscard]] static std::shared_ptr<LevelColorConfig> Get(int seed);
    };
    static LevelMaterials& Materials();
    static engine::Transform* CreateCenteralCylinder(engine::Transform* parent);
  };

  struct Obstacles {
    [[nodiscard]] static std::vector<File> GetFilesByTheme(int themeId);
    // The template root of the obstacle at position `obstacleId` modulo the theme's count; none when the
    // theme has no obstacles.
    [[nodiscard]] static engine::GameObject* Get(int themeId, int obstacleId);
    static engine::GameObject* CreateEnd(engine::Transform* parent);
  };

  struct Segments {
    [[nodiscard]] static std::vector<File> GetFilesByDifficulty(int theme, int difficulty);
    // How many GetFilesByDifficulty lists, without copying them.
    [[nodiscard]] static int CountByDifficulty(int theme, int difficulty);
    [[nodiscard]] static std::shared_ptr<SegmentConfig> Get(int theme, int difficulty, int id);
  };

  struct Rewards {
    static engine::Transform* CreateEmpty(engine::Transform* parent);
    static engine::Transform* CreateGemPack(engine::Transform* parent);
    static engine::Transform* CreateKey(engine::Transform* parent);
    // A gem under `parent`, on the "Gem" physics layer.
    static engine::GameObject* CreateGems(engine::Transform* parent);
  };

  // Folders and paths of the content.
  static constexpr const char* kHerosFolder = "Game/Heros/";
  static constexpr const char* kBoostsFolder = "Game/Boosts/";
  static constexpr const char* kThemesFolder = "Game/Themes/";
  static constexpr const char* kLevelsFolder = "Game/Levels/";
  static constexpr const char* kLevelsColorsFolder = "Game/LevelsColors/";
  static constexpr const char* kLevelEnd = "Game/Segments/LevelEnd";
  static constexpr const char* kCenterCylinder = "Game/Segments/LevelCenterCylinder";
  static constexpr const char* kEmptyReward = "Game/Prefabs/Empty";
  static constexpr const char* kGemPackReward = "Game/Prefabs/GemPack";
  static constexpr const char* kKeyReward = "Game/Prefabs/Key";
  static constexpr const char* kGem = "Game/Prefabs/Gem";
  static std::string ObstaclesFolder(int themeId);
  static std::string SegmentsFolder(int theme, int difficulty);

  // Tests: forget the kept lists, as a new launch would.
  static void ForgetKeptLists();

 private:
  SoundEffects soundEffects;
};

}  // namespace Kel
