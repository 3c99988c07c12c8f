/*
 * Runs the ball's states, its combo, its danger on death zones and its death. Enter records a
 * state and ChangeState carries out what goes with it: the combo reset, the listener, the clip and
 * the collider. Presses arrive through Move and death-zone contact through OnTriggerStay, while
 * Update drains danger and combo with time. Combo and immortality live in the shared
 * PlayModel::stats; danger is kept here and shown on the top ring. Setup comes before play, as it
 * makes the combo effect and the death burst, and a PlayGround instance must exist by the time
 * danger or a death is handled.
 */
#include "gameplay/Hero.h"

#include <algorithm>
#include <cmath>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/SimpleAnimation.h"
#include "frame/Vibration.h"
#include "gameplay/AutoRotate.h"
#include "gameplay/Boost.h"
#include "gameplay/ExtensionMethods.h"
#include "gameplay/HeroContact.h"
#include "gameplay/HeroDecal.h"
#include "gameplay/HeroMovement.h"
#include "gameplay/HeroShadow.h"
#include "gameplay/Obstacle.h"
#include "gameplay/PhysicsLayer.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "gameplay/PooledDecal.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Fields.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "progress/Settings.h"
#include "services/AudioManager.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Hero, "Hero") {
  type.Field("movement", &Hero::movement)
      .Field("collider", &Hero::collider)
      .Field("visual", &Hero::visual)
      .Field("explosion", &Hero::explosion)
      .Field("comboParticleHolder", &Hero::comboParticleHolder)
      .Field("playInPreviewMode", &Hero::playInPreviewMode)
      .Field("previewAutoRotate", &Hero::previewAutoRotate)
      .Field("deathSplashScale", &Hero::deathSplashScale)
      .Field("deathSplashSeconds", &Hero::deathSplashSeconds);
}

namespace {

// The components are listed before the first is destroyed, so destroying cannot disturb the walk
// over the children.
template <class T>
void DestroyActiveBelow(engine::GameObject* root) {
  std::vector<T*> found;
  root->GetComponentsInChildren(found);
  for (T* component : found) engine::DestroyImmediate(component);
}

}  // namespace

// Nothing is added while immortal, so AddCombo cannot stretch the fire: Update drains it to 0, and
// only then can it be filled afresh.
bool Hero::CanAddCombo() const {
  return (state == StateMode::Idle || state == StateMode::Moving) && !PlayModel::stats.isImortal &&
         PlayModel::level.index >= KelConfig::Combo()->minLevel;
}

Hero* Hero::Setup() {
  if (engine::Collider* ball = collider.Get()) {
    ball->gameObject->layer = PhysicsLayer::Hero;
    ball->transform->SetLocalPosition({0, KelConfig::Gameplay()->ballColliderOffset, 0});
    // A collider on another object gets a HeroContact pointing back here; the check keeps a second
    // Setup from adding another.
    if (ball->gameObject != gameObject && !ball->GetComponent<HeroContact>())
      ball->gameObject->AddComponent<HeroContact>()->hero = this;
  }
  engine::Transform* holder = comboParticleHolder ? comboParticleHolder.Get() : transform;
  engine::GameObject* boost = KelFactory::Boosts::Create(holder, PlayModel::boostId);
  comboParticle = boost ? boost->GetComponent<Boost>() : nullptr;
  // The effect rests until SetCombo reaches the full count. It is set up before Enter, whose combo
  // reset may already use it.
  if (Boost* effect = comboParticle.Get()) effect->Stop();
  MakeDeathBurst();
  Enter(StateMode::Ready);
  return this;
}

engine::ParticleSystem* Hero::DeathBurst() const {
  return deathBurst.Get();
}

void Hero::MakeDeathBurst() {
  // One burst is enough: a later Setup keeps it, and Burst can play the same one again after a
  // revival.
  if (deathBurst || !explosion || !explosion->Root()) return;
  // Made with the level, not at the death: the moment of dying allocates nothing. It simulates in the
  // world, so it may hang below the hero.
  engine::GameObject* burst = engine::Instantiate(explosion->Root(), transform, false);
  if (!burst) return;
  burst->SetActive(false);
  deathBurst = burst->GetComponent<engine::ParticleSystem>();
}

// The ball bursts where it is drawn, into its skin's colours, and splashes the piece it died on.
void Hero::Burst() {
  Brimel::SimpleAnimation* model = visual.Get();
  // The ball's centre: the collider sits on it (the hero's own origin is at the bottom of the ball,
  // pressed into the ring).
  const engine::Collider* ball = collider.Get();
  const glm::vec3 centre = ball ? ball->transform->Position() : transform->Position();
  if (engine::ParticleSystem* burst = deathBurst.Get()) {
    burst->gameObject->SetActive(true);
    burst->transform->SetPosition(centre);
    burst->Play(true);
  }
  HeroDecal* splasher = model ? model->GetComponent<HeroDecal>() : nullptr;
  auto& obstacles = PlayGround::Instance()->Obstacles();
  Obstacle* top = obstacles.empty() ? nullptr : obstacles.front().Get();
  if (!splasher || !top) return;
  engine::GameObject* splash = splasher->Take(top->transform);
  if (!splash) return;
  // Only x and z grow, so the splash gets wider but no thicker.
  splash->transform->SetLocalScale(splash->transform->LocalScale() *
                                   glm::vec3(deathSplashScale, 1, deathSplashScale));
  auto* pooled = splash->GetComponent<PooledDecal>();
  // PlaceDecal runs first in the test, so `placedAt` is read only after the splash has been
  // placed, and a failed placement leaves `due` alone.
  if (top->PlaceDecal(splash, centre, false) && pooled) pooled->due = pooled->placedAt + deathSplashSeconds;
}

// The state is set first, so it is right even when no listener is there.
void Hero::Enter(StateMode next) {
  state = next;
  ChangeState(next);
}

void Hero::Idle() {
  if (CanIdle()) Enter(StateMode::Idle);
}

void Hero::Move(bool value) {
  if (HeroMovement* mover = movement.Get()) mover->disabled = !CanMove();
  // Finished is let in so that a won hero still answers the finger; Ready, Losing and Losed ignore
  // it.
  if (state == StateMode::Idle || state == StateMode::Moving || state == StateMode::Finished)
    Enter(value ? StateMode::Moving : StateMode::Idle);
}

void Hero::Losing() {
  // A won hero reports Idle and Moving again as the finger goes up and down, over the end obstacle's
  // death-zone layer: it is never lost.
  if (!CanLosing() || finished) return;
  Enter(StateMode::Losing);
  Brimel::SimpleAnimation* model = visual.Get();
  // The danger is over: the swollen ring settles back, so the splash lies on its top.
  SetInDangerDuration(0);
  Burst();
  Brimel::AudioManager::PlaySound(KelFactory::Sounds().ballExplosion, 1);
  if (Settings::Vibration()) Brimel::Vibration::Vibrate(KelConfig::StaticData().vibration.losing);
  if (model) model->gameObject->SetActive(false);
  SetColliderEnabled(false);
}

void Hero::Losed() {
  if (state == StateMode::Losing) Enter(StateMode::Losed);
}

void Hero::Win() {
  if (CanWin()) Enter(StateMode::Finished);
}

// Only a hero still in Losing comes back; after Losed this does nothing. The collider stays off
// until the hero moves again.
void Hero::Revived() {
  if (state != StateMode::Losing) return;
  if (Brimel::SimpleAnimation* model = visual.Get()) model->gameObject->SetActive(true);
  ChangeState(StateMode::Ready);
}

void Hero::AddCombo() {
  if (CanAddCombo()) SetCombo(PlayModel::stats.combo + 1);
}

// Only a full or an empty combo switches immortality; between them it keeps its last setting. With
// a count of 10, a combo of 9.4 plus 1 is clamped to 10 and lights the fire, which still burns at
// 6 or 0.5 and ends at 0.
void Hero::SetCombo(float value) {
  const auto combo = KelConfig::Combo();
  const float count = static_cast<float>(combo->count);
  PlayModel::stats.combo = std::clamp(value, 0.0f, count);
  const KelFactory::SoundEffects& sounds = KelFactory::Sounds();
  if (ExtensionMethods::Approximately(PlayModel::stats.combo, count)) {
    PlayModel::stats.isImortal = true;
    if (Boost* effect = comboParticle.Get()) effect->Play();
    Brimel::AudioManager::PlaySound(sounds.startCombo, 1);
  } else if (ExtensionMethods::Approximately(PlayModel::stats.combo, 0)) {
    // The end sound belongs to a fire going out; a combo that never filled falls to 0 in silence.
    if (PlayModel::stats.isImortal) Brimel::AudioManager::PlaySound(sounds.endCombo, 1);
    PlayModel::stats.isImortal = false;
    if (Boost* effect = comboParticle.Get()) effect->Stop();
  }
}

void Hero::SetColliderEnabled(bool on) {
  if (engine::Collider* ball = collider.Get())
    if (ball->IsEnabled() != on) ball->SetEnabled(on);
}

void Hero::ChangeState(StateMode stateMode) {
  if (ResetCombo()) SetCombo(0);
  // Nothing here clears this flag, so it still marks the win once the finger has moved the state
  // on from Finished.
  if (stateMode == StateMode::Finished) finished = true;
  if (onStateChanged) {
    // The listener finds the new state already in place. The switch below reads the member again,
    // so if the listener enters another state, that one decides the clip and the collider.
    state = stateMode;
    onStateChanged(stateMode);
  }
  Brimel::SimpleAnimation* model = visual.Get();
  // The running clip goes on when the same state is reported again (every frame while pressing).
  switch (state) {
    case StateMode::Ready:
    case StateMode::Idle:
      if (model) model->PlayById(0, true);
      // Before a win the ball can touch pieces only while it moves, so lifting the finger ends the
      // contact.
      SetColliderEnabled(false);
      break;
    case StateMode::Moving:
      if (!finished) {
        if (model) model->PlayById(1, true);
        SetColliderEnabled(true);
      }
      break;
    case StateMode::Finished:
      if (model) model->PlayById(0, true);
      break;
    default:
      break;
  }
  // Comes last to overrule the switch-off in the Idle case: a won ball stays solid whether pressed
  // or not.
  if (finished) SetColliderEnabled(true);
}

// The ring is given the value as it comes, which Update can push below 0; only the stored danger
// is clamped. The warning sounds once when danger passes a fifth of the leniency, and is armed
// again when it falls back to that or less.
void Hero::SetInDangerDuration(float value) {
  auto& obstacles = PlayGround::Instance()->Obstacles();
  if (!obstacles.empty())
    if (Obstacle* top = obstacles.front().Get()) top->SetObstacleScale(value);
  const float leniency = KelConfig::Gameplay()->leniencyDuration;
  inDangerDuration = std::clamp(value, 0.0f, leniency);
  if (inDangerDuration > 0.2f * leniency) {
    if (!audioPlayed) Brimel::AudioManager::PlaySound(KelFactory::Sounds().leniency, 1);
    audioPlayed = true;
  } else {
    audioPlayed = false;
  }
}

void Hero::Update() {
  const float dt = engine::Time::DeltaTime();
  // Danger drains only while the hero is not moving; during a press it keeps what has built up.
  if (state != StateMode::Moving) SetInDangerDuration(inDangerDuration - dt);
  // The factor changes by two a second, so going from 1 to 0 takes half a second.
  if (HeroMovement* mover = movement.Get())
    mover->SpeedFactor = ExtensionMethods::MoveTowards(mover->SpeedFactor, destSpeedFactor, 2 * dt);
  if (!ExtensionMethods::Approximately(PlayModel::stats.combo, 0)) {
    const auto combo = KelConfig::Combo();
    const float speed =
        PlayModel::stats.isImortal ? combo->decreaseSpeedIsMortal : combo->decreaseSpeedNormal;
    // MoveTowards returns the target itself on its last step, so the combo lands on exactly 0. The
    // Approximately tests need that, as their tolerance near zero is only about 9.4e-38.
    SetCombo(ExtensionMethods::MoveTowards(PlayModel::stats.combo, 0, speed * dt));
  }
}

void Hero::OnTriggerStay(engine::Collider* other) {
  if (PlayModel::stats.isImortal || finished) return;
  if (!other || other->gameObject->layer != PhysicsLayer::Part::DeathZone) return;
  // Each death-zone piece the ball stays in adds the step's time: over the seam of two pieces the
  // danger grows twice as fast.
  SetInDangerDuration(inDangerDuration + engine::Time::DeltaTime());
  // With a leniency of 0.25 and steps of 0.02, one piece brings the danger from 0 to 0.22 in
  // eleven steps and to 0.24 in twelve, past the limit of 0.225. Over a seam six steps are enough.
  if (inDangerDuration > 0.9f * KelConfig::Gameplay()->leniencyDuration) Losing();
}

// The object stays but this component does not outlive the call, so a caller must drop its Hero
// pointer afterwards.
void Hero::SetupForPreview(bool rotate, float scale) {
  engine::GameObject* item = gameObject;
  DestroyActiveBelow<HeroDecal>(item);
  // The shadow lies on the ring in play; a preview stands on nothing.
  std::vector<HeroShadow*> shadows;
  item->GetComponentsInChildren(shadows);
  for (HeroShadow* shadow : shadows) engine::DestroyImmediate(shadow->gameObject);
  std::vector<engine::ParticleSystem*> systems;
  // Listed once the shadows are gone, so no system that hung on them is in the list.
  item->GetComponentsInChildren(systems);
  for (engine::ParticleSystem* system : systems) {
    const bool kept = std::any_of(playInPreviewMode.begin(), playInPreviewMode.end(),
                                  [system](const auto& handle) { return handle.Get() == system; });
    if (kept) {
      system->Play(true);
      system->main.scalingMode = engine::ParticleScalingMode::Hierarchy;
    } else {
      engine::DestroyImmediate(system);
    }
  }
  const bool spin = rotate && previewAutoRotate;
  // With `rotate` false and previewAutoRotate set, the base is told not to spin the item, yet the
  // item's own AutoRotate parts stay.
  const bool keepRotators = previewAutoRotate;
  if (HeroMovement* mover = movement.Get()) engine::DestroyImmediate(mover);
  Purchasable::SetupForPreview(spin, scale);
  item->transform->SetLocalPosition({0, 0, 0});
  if (!keepRotators) DestroyActiveBelow<AutoRotate>(item);
  std::vector<engine::ParticleSystemRenderer*> renderers;
  item->GetComponentsInChildren(renderers, true);
  for (engine::ParticleSystemRenderer* renderer : renderers) renderer->SetSortingLayerName("ShopEffects");
  // Last, as nothing of this component is used after it.
  engine::DestroyImmediate(this);
}

}  // namespace Kel
