#include "gameplay/PlayGround.h"

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "config/ThemeConfig.h"
#include "frame/TransformEx.h"
#include "frame/Vibration.h"
#include "gameplay/AutoRotate.h"
#include "gameplay/DebrisPool.h"
#include "gameplay/ExtensionMethods.h"
#include "gameplay/Hero.h"
#include "gameplay/LevelCreator.h"
#include "gameplay/Obstacle.h"
#include "gameplay/PlayModel.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Material.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RecycledBlocks.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Renderer.h"
#include "progress/Settings.h"
#include "services/AudioManager.h"

namespace Kel {

ENGINE_DEFINE_TYPE(PlayGround, "PlayGround") {}

namespace {
// Blocks of each size kept ready once a level has loaded, and room in the scene's lists of components:
// more than a burst of rings takes at once.
constexpr size_t kReadyBlocks = 256;
}  // namespace

PlayGround* PlayGround::Instance() {
  if (PlayGround* cached = instance.Get()) return cached;
  PlayGround* found = engine::ServiceIfAny<engine::Engine>()->GetScene().FindObjectOfType<PlayGround>();
  if (!found) found = engine::GameObject::Create("PlayGround")->AddComponent<PlayGround>();
  instance = found;
  return found;
}

Hero* PlayGround::GetHero() {
  return hero.Get();
}

// Clears the handle only if it still points here, so a playground going away late does not drop
// its successor.
void PlayGround::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

DebrisPool& PlayGround::Debris() {
  if (DebrisPool* pool = debris.Get()) return *pool;
  engine::GameObject* holder = engine::GameObject::Create("DebrisPool");
  holder->transform->SetParent(transform, false);
  auto* pool = holder->AddComponent<DebrisPool>();
  debris = pool;
  return *pool;
}

void PlayGround::Load() {
  // The debris pool outlives the level: its pivots come back from the last one, and it stands aside
  // while every other child goes.
  DebrisPool& pool = Debris();
  pool.Reclaim();
  pool.transform->SetParent(nullptr, false);
  Brimel::TransformEx::RemoveChildren(transform, 0, -1);
  pool.transform->SetParent(transform, false);
  pool.Fill(DebrisPool::kReady);
  // Room for every pivot flying at once under the playground (and the splashes and bursts beside them).
  transform->ReserveChildren(DebrisPool::kReady + 32);
  topY = 0;
  LoadObstacles();
  ResetHero();
  // One source serves every load.
  if (!audioSource) audioSource = gameObject->AddComponent<engine::AudioSource>();
  // What the level may draw for the first time in play (a burst, a splash, the combo's fire) is made
  // ready now, while it loads.
  if (engine::Renderer* renderer = engine::ServiceIfAny<engine::Renderer>()) renderer->Prepare(*gameObject);
  // The vibrator is asked what it can do now rather than at the first break (the first ask also
  // writes the switch's default), and every size of recycled block play takes has some ready.
  (void)Brimel::Vibration::HasVibrator();
  engine::RecycledBlocks::TopUp(kReadyBlocks);
  engine::LiveScene().ReserveComponentRoom(kReadyBlocks);
}

void PlayGround::LoadObstacles() {
  // The colours go onto the shared level materials, not onto each obstacle. A material that is
  // absent is passed over.
  KelFactory::LevelMaterials& materials = KelFactory::Levels::Materials();
  const LevelModel& level = PlayModel::level;
  if (materials.center) materials.center->SetMainColor(level.centerColor);
  if (materials.deathZonePart) {
    materials.deathZonePart->SetMainColor(level.deathZonePart);
    materials.deathZonePart->SetColor("_ColorDown", level.deathZonePartDown);
  }
  if (materials.breakablePart) {
    materials.breakablePart->SetMainColor(level.breakablePart);
    materials.breakablePart->SetColor("_ColorDown", level.breakablePartDown);
  }

  engine::GameObject* stack = engine::GameObject::Create("ObstaclesParent");
  stack->transform->SetParent(transform, false);
  // Only what hangs under this object turns. The hero and the end obstacle are placed under the
  // playground and stay still.
  stack->AddComponent<AutoRotate>()->rotation = {0, CalcualteRotationSpeed(), 0};

  const int theme = LevelCreator::ChooseTheme(level.index);
  obstacles = LevelCreator::CreateObstacles(level.index, theme, stack->transform);
  // The end obstacle is not one to break, so 21 entries count as 20. The cylinder below is sized
  // from the same number.
  PlayModel::stats.totalObstaclesCount = static_cast<int>(obstacles.size()) - 1;

  if (!obstacles.empty())
    if (Obstacle* end = obstacles.back().Get()) {
      // This height is known only once the stack has been built, so it is set apart from the
      // colours above.
      const float downY = end->transform->Position().y;
      if (materials.breakablePart) materials.breakablePart->SetFloat("_DownY", downY);
      if (materials.deathZonePart) materials.deathZonePart->SetFloat("_DownY", downY);
    }
  (void)LevelCreator::CreateCenteralCylinder(PlayModel::stats.totalObstaclesCount, stack->transform);
  if (!obstacles.empty())
    if (Obstacle* first = obstacles.front().Get()) first->EnableCollider();
}

// The curve's time is the level's whole number within the cycle: with 10 levels per cycle, level
// 23 reads it at 3, not at 0.3 as the difficulty curve is read. The lower bound of 1 keeps the
// remainder from dividing by zero.
float PlayGround::CalcualteRotationSpeed() const {
  const int cycle = std::max(1, KelConfig::Difficulty()->numberOfLevels);
  const float speed =
      KelConfig::Gameplay()->envRotationSpeed.Evaluate(static_cast<float>(PlayModel::level.index % cycle));
  const auto theme = KelFactory::Themes::Get(PlayModel::themeId);
  return speed * (theme ? theme->envRotationSpeedFactor : 1.0f);
}

// Called by the part the hero hit, once it has told the whole obstacle to explode. The front entry
// is removed first, so everything after it sees the next obstacle as the top.
void PlayGround::ObstacleExploded() {
  topY -= LevelCreator::Pitch();
  PlayModel::stats.killObstacles += 1;
  if (!obstacles.empty()) obstacles.erase(obstacles.begin());
  if (!obstacles.empty())
    if (Obstacle* next = obstacles.front().Get()) next->EnableCollider();
  Hero* current = hero.Get();
  // One entry left means only the end obstacle remains. With 20 obstacles, the first explosion
  // reports 19 of 20 to the callback, and the twentieth calls Win and then reports 0 of 20.
  if (obstacles.size() == 1 && current) current->Win();
  if (OnObstacleExplode)
    OnObstacleExplode(static_cast<int>(obstacles.size()) - 1, PlayModel::stats.totalObstaclesCount);
  // The hero is read again because Win or the callback may have replaced or removed it. The sound
  // comes after AddCombo, since its pitch and clip depend on the combo state.
  if ((current = hero.Get())) current->AddCombo();
  PlayBreakingAudio();
  if (Settings::Vibration()) Brimel::Vibration::Vibrate(KelConfig::StaticData().vibration.obstacleExplode);
}

void PlayGround::PlayBreakingAudio() {
  engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  const KelFactory::SoundEffects& sounds = KelFactory::Sounds();
  // The volume setting is a percentage: 70 becomes 0.7.
  source->SetVolume(static_cast<float>(Brimel::AudioManager::SoundVolume()) * 0.01f);
  source->SetPitch(ExtensionMethods::Remap(
      PlayModel::stats.combo, {0, static_cast<float>(KelConfig::Combo()->count)}, sounds.breakingPitchBound));
  source->PlayOneShot(PlayModel::stats.isImortal ? sounds.breakingMortal : sounds.breakingNotMortal);
}

void PlayGround::ResetHero() {
  if (Hero* old = hero.Get()) {
    // Out of play at once (no more contacts or updates), gone at the end of the frame.
    old->gameObject->SetActive(false);
    engine::Destroy(old->gameObject);
  }
  // Cleared before the new hero is made, so a failed creation leaves no hero instead of the old
  // one.
  hero = nullptr;
  engine::GameObject* created = KelFactory::Heros::Create(transform, PlayModel::heroId);
  Hero* made = created ? created->GetComponent<Hero>() : nullptr;
  if (made) {
    // On the level as it stands: a hero taken mid-level rests on the current top.
    glm::vec3 at = made->transform->Position();
    at.y = topY;
    made->transform->SetPosition(at);
    // Setup runs after the move, so it starts from the final height. GetHero still gives null
    // during it, because the handle is set afterwards.
    made->Setup();
  }
  hero = made;
}

}  // namespace Kel
