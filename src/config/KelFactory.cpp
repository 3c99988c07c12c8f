/*
 * Finds game resources by folder and turns them into templates, clones in the scene or
 * configuration records. Heroes and boosts are matched by id, whereas themes, levels, colours,
 * obstacles and segments are taken by position in their folder's list. Five lists are kept between
 * calls, and ForgetKeptLists empties them together. A resource that is not found travels through
 * the helpers as null, so callers have to check what they get. Sounds and level materials come
 * from the factory's own asset instead.
 */
#include "config/KelFactory.h"

#include <algorithm>

#include "config/LevelColorConfig.h"
#include "config/LevelConfig.h"
#include "config/SegmentConfig.h"
#include "config/ThemeConfig.h"
#include "frame/GameObjectEx.h"
#include "frame/MonoEx.h"
#include "platform/assets/Material.h"
#include "platform/assets/Prefab.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Layers.h"
#include "platform/core/SeededRandom.h"
#include "platform/core/Services.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(KelFactory::SoundEffects::LevelEndSound, "KelFactory.SoundEffects.LevelEndSound") {
  using S = KelFactory::SoundEffects::LevelEndSound;
  type.Field("audioClip", &S::audioClip).Field("delay", &S::delay);
}

ENGINE_DEFINE_TYPE(KelFactory::SoundEffects, "KelFactory.SoundEffects") {
  using S = KelFactory::SoundEffects;
  type.Field("buttonClick", &S::buttonClick)
      .Field("start", &S::start)
      .Field("win", &S::win)
      .Field("lose", &S::lose)
      .Field("contact", &S::contact)
      .Field("ballExplosion", &S::ballExplosion)
      .Field("breakingMortal", &S::breakingMortal)
      .Field("breakingNotMortal", &S::breakingNotMortal)
      .Field("leniency", &S::leniency)
      .Field("startCombo", &S::startCombo)
      .Field("endCombo", &S::endCombo)
      .Field("unlockHero", &S::unlockHero)
      .Field("unlockChest", &S::unlockChest)
      .Field("getGems", &S::getGems)
      .Field("levelEndChestOpen", &S::levelEndChestOpen)
      .Field("levelEndGem", &S::levelEndGem)
      .Field("levelEndKey", &S::levelEndKey)
      .Field("levelEndEmpty", &S::levelEndEmpty)
      .Field("breakingPitchBound", &S::breakingPitchBound);
}

ENGINE_DEFINE_TYPE(KelFactory::LevelMaterials, "KelFactory.LevelMaterials") {
  using M = KelFactory::LevelMaterials;
  type.Field("center", &M::center)
      .Field("deathZonePart", &M::deathZonePart)
      .Field("breakablePart", &M::breakablePart)
      .Field("skyBox", &M::skyBox);
}

ENGINE_DEFINE_TYPE(KelFactory, "KelFactory") {
  // Only these two groups are read from the asset; the heroes, levels and other files are found
  // through their folders and need no entry here.
  type.Field("soundEffects", &KelFactory::soundEffects).Field("levelMaterials", &KelFactory::levelMaterials);
}

namespace {

using File = KelFactory::File;

// The kept lists: filled at their first non-empty query, then kept for the run.
struct KeptList {
  const char* folder;
  std::vector<File> files;

  const std::vector<File>& All() {
    // Emptiness is the only sign of "not loaded yet", so a folder without files is queried again
    // at every call.
    if (files.empty()) files = Brimel::ResourceEx::LoadAll(folder, false);
    return files;
  }
};

KeptList& HeroList() {
  // A static inside the function is built at the first call, so the list can be used regardless of
  // the order in which other statics are initialised. The other four lists work the same way.
  static KeptList list{KelFactory::kHerosFolder, {}};
  return list;
}
KeptList& BoostList() {
  static KeptList list{KelFactory::kBoostsFolder, {}};
  return list;
}
KeptList& ThemeList() {
  static KeptList list{KelFactory::kThemesFolder, {}};
  return list;
}
KeptList& LevelList() {
  static KeptList list{KelFactory::kLevelsFolder, {}};
  return list;
}
KeptList& ColorList() {
  static KeptList list{KelFactory::kLevelsColorsFolder, {}};
  return list;
}

// The first match wins, and null means no such id. The pointer leads into the given vector, so it
// must not outlive a clearing of that list.
const File* FindById(const std::vector<File>& files, int id) {
  for (const File& file : files)
    if (file.Id() == id) return &file;
  return nullptr;
}

// The file at `position` modulo the list's length, or none for an empty list.
const File* AtPosition(const std::vector<File>& files, int position) {
  // Comes before the remainder, which would divide by zero. In a list of five, position 7 gives
  // file 2, and position -1 gives -1 + 5, file 4.
  if (files.empty()) return nullptr;
  const int n = static_cast<int>(files.size());
  return &files[static_cast<size_t>(((position % n) + n) % n)];
}

// Gives the template's own root, not a clone. The Get methods for heroes, boosts and obstacles
// hand it out as it is, while the Create methods pass it through CloneUnder.
engine::GameObject* TemplateRoot(std::string_view path) {
  auto prefab = engine::Service<engine::ResourceStore>().Load<engine::Prefab>(path);
  return prefab ? prefab->Root() : nullptr;
}

// A clone of a template root under `parent`, named like the template, with the template's local pose.
engine::Transform* CloneUnder(const engine::GameObject* root, engine::Transform* parent) {
  // Callers pass the result of TemplateRoot unchecked, so a template that failed to load ends here
  // instead of at root->transform.
  if (!root) return nullptr;
  return Brimel::GameObjectEx::Clone(root->transform, parent, false, true);
}

engine::GameObject* ObjectOf(engine::Transform* transform) {
  return transform ? transform->gameObject : nullptr;
}

template <class T>
std::shared_ptr<T> LoadFile(const File* file) {
  return file ? Brimel::ResourceEx::Load<T>(file->path) : nullptr;
}

// Unlike CreateById there is no fallback: for an unknown id this returns null where CreateById
// would clone id 0.
engine::GameObject* GetById(const std::vector<File>& files, int id) {
  const File* file = FindById(files, id);
  return file ? TemplateRoot(file->path) : nullptr;
}

engine::GameObject* CreateById(const std::vector<File>& files, engine::Transform* parent, int id) {
  // An unknown id falls back to id 0.
  const File* file = FindById(files, id);
  // The fallback covers a missing id only. If the file is listed but its template does not load,
  // or id 0 is missing too, the result is null.
  if (!file) file = FindById(files, 0);
  return file ? ObjectOf(CloneUnder(TemplateRoot(file->path), parent)) : nullptr;
}

}  // namespace

const KelFactory::SoundEffects& KelFactory::Sounds() {
  return Instance().soundEffects;
}

// Theme 2 gives "Game/Segments/Theme_2/Prefabs/". SegmentsFolder puts the difficulties beside it,
// so theme 2 at difficulty 3 is "Game/Segments/Theme_2/Difficulty_3/".
std::string KelFactory::ObstaclesFolder(int themeId) {
  return "Game/Segments/Theme_" + std::to_string(themeId) + "/Prefabs/";
}

std::string KelFactory::SegmentsFolder(int theme, int difficulty) {
  return "Game/Segments/Theme_" + std::to_string(theme) + "/Difficulty_" + std::to_string(difficulty) + "/";
}

// The next All() of each list queries its folder again. File pointers taken from a list before
// this call dangle afterwards. A new kept list has to be added to the loop, or it would go on
// serving its old files.
void KelFactory::ForgetKeptLists() {
  for (KeptList* list : {&HeroList(), &BoostList(), &ThemeList(), &LevelList(), &ColorList()})
    list->files.clear();
}

// Heroes and boosts.

const std::vector<File>& KelFactory::Heros::All() {
  return HeroList().All();
}
bool KelFactory::Heros::Exist(int id) {
  // Looks at the list only and loads nothing, so true does not promise that the template can be
  // loaded.
  return FindById(All(), id) != nullptr;
}
engine::GameObject* KelFactory::Heros::Get(int id) {
  return GetById(All(), id);
}
engine::GameObject* KelFactory::Heros::Create(engine::Transform* parent, int id) {
  // Substitutes id 0 without telling the caller; ask Exist first where the replacement would
  // matter.
  return CreateById(All(), parent, id);
}

const std::vector<File>& KelFactory::Boosts::All() {
  return BoostList().All();
}
bool KelFactory::Boosts::Exist(int id) {
  return FindById(All(), id) != nullptr;
}
engine::GameObject* KelFactory::Boosts::Get(int id) {
  return GetById(All(), id);
}
engine::GameObject* KelFactory::Boosts::Create(engine::Transform* parent, int id) {
  return CreateById(All(), parent, id);
}

// Themes and levels.

const std::vector<File>& KelFactory::Themes::All() {
  return ThemeList().All();
}
std::shared_ptr<ThemeConfig> KelFactory::Themes::Get(int id) {
  // The number is used as a position, not compared with the files' ids. It wraps, so any value
  // finds a file as long as the list is not empty, but it names the file with that id only where
  // ids and positions coincide.
  return LoadFile<ThemeConfig>(AtPosition(All(), id));
}

const std::vector<File>& KelFactory::Levels::LevelsConfig::All() {
  return LevelList().All();
}
bool KelFactory::Levels::LevelsConfig::Exist(int id) {
  // Compares ids, while Get below takes a wrapped position, so false here does not mean that Get
  // returns null: with ten levels, level 12 gives the file at position 2.
  return FindById(All(), id) != nullptr;
}
std::shared_ptr<LevelConfig> KelFactory::Levels::LevelsConfig::Get(int level) {
  return LoadFile<LevelConfig>(AtPosition(All(), level));
}

const std::vector<File>& KelFactory::Levels::LevelsColor::All() {
  return ColorList().All();
}
std::shared_ptr<LevelColorConfig> KelFactory::Levels::LevelsColor::Get(int seed) {
  const std::vector<File>& files = All();
  // Guards order.front() below, which needs at least one element.
  if (files.empty()) return nullptr;
  std::vector<int> order(files.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // A generator of its own, started from the seed, ties the pick to the seed and the number of
  // files and not to other random draws in the game.
  engine::SeededRandom randomer(seed);
  Brimel::MonoEx::Shuffle(order, &randomer);
  // Any pick from the whole list gives two neighbouring seeds the same set about once in n: the first of
  // the shuffle at a position of the seed's parity never does (a single set is all there is).
  const int parity = seed & 1;
  // For the order 3, 0, 2, 1, seed 6 takes position 0, the first even one, and seed 7 takes
  // position 3, the first odd one. Seeds that differ by one have opposite parity, so they can
  // never meet at the same position.
  const auto pick = std::find_if(order.begin(), order.end(), [parity](int i) { return (i & 1) == parity; });
  // With two or more files both parities occur. The fallback serves a single file, whose only
  // position 0 never suits an odd seed.
  return LoadFile<LevelColorConfig>(&files[static_cast<size_t>(pick != order.end() ? *pick : order.front())]);
}

KelFactory::LevelMaterials& KelFactory::Levels::Materials() {
  // Not a copy and not const: a change made by one caller is seen by all the others.
  return Instance().levelMaterials;
}

engine::Transform* KelFactory::Levels::CreateCenteralCylinder(engine::Transform* parent) {
  return CloneUnder(TemplateRoot(kCenterCylinder), parent);
}

// Obstacles and segments: queried at every call.

std::vector<File> KelFactory::Obstacles::GetFilesByTheme(int themeId) {
  return Brimel::ResourceEx::LoadAll(ObstaclesFolder(themeId), false);
}
engine::GameObject* KelFactory::Obstacles::Get(int themeId, int obstacleId) {
  // The obstacle id is passed on as a position in the theme's folder; it is not looked up among
  // the ids in the file names.
  const File* file = Brimel::ResourceEx::AtPosition(ObstaclesFolder(themeId), false, obstacleId);
  return file ? TemplateRoot(file->path) : nullptr;
}
engine::GameObject* KelFactory::Obstacles::CreateEnd(engine::Transform* parent) {
  return ObjectOf(CloneUnder(TemplateRoot(kLevelEnd), parent));
}

std::vector<File> KelFactory::Segments::GetFilesByDifficulty(int theme, int difficulty) {
  return Brimel::ResourceEx::LoadAll(SegmentsFolder(theme, difficulty), false);
}
int KelFactory::Segments::CountByDifficulty(int theme, int difficulty) {
  // Uses the same folder and flag as GetFilesByDifficulty and Get. Keep the three alike, or the
  // count would no longer fit the list from which Get takes its positions.
  return Brimel::ResourceEx::CountIn(SegmentsFolder(theme, difficulty), false);
}
std::shared_ptr<SegmentConfig> KelFactory::Segments::Get(int theme, int difficulty, int id) {
  return LoadFile<SegmentConfig>(
      Brimel::ResourceEx::AtPosition(SegmentsFolder(theme, difficulty), false, id));
}

// Rewards.

engine::Transform* KelFactory::Rewards::CreateEmpty(engine::Transform* parent) {
  return CloneUnder(TemplateRoot(kEmptyReward), parent);
}
engine::Transform* KelFactory::Rewards::CreateGemPack(engine::Transform* parent) {
  return CloneUnder(TemplateRoot(kGemPackReward), parent);
}
engine::Transform* KelFactory::Rewards::CreateKey(engine::Transform* parent) {
  return CloneUnder(TemplateRoot(kKeyReward), parent);
}
engine::GameObject* KelFactory::Rewards::CreateGems(engine::Transform* parent) {
  engine::GameObject* gem = TemplateRoot(kGem);
  // CloneUnder would accept null, but the layer is written to the template before that call. A
  // negative layer index is not written, and the template then keeps the layer it has.
  if (!gem) return nullptr;
  // Set on the template, so that every clone inherits it.
  if (const int layer = engine::Layers::NameToLayer("Gem"); layer >= 0) gem->layer = layer;
  return ObjectOf(CloneUnder(gem, parent));
}

}  // namespace Kel
