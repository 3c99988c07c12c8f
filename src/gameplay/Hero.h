// Hero: the player's ball. It rests and bounces on the top obstacle while the screen is not touched and
// presses into it while it is, breaking what it may and sinking with the stack's top. Pressing on a
// death zone past the leniency time kills it; quick breaks build a combo whose full value makes it
// immortal until the combo has drained. A small state machine reports each state to one listener.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gameplay/Purchasable.h"
#include "platform/core/Handle.h"
#include "platform/reflect/EnumNames.h"

namespace engine {
class Collider;
class ParticleSystem;
class Prefab;
}  // namespace engine

namespace Brimel {
class SimpleAnimation;
}

namespace Kel {

class Boost;
class HeroMovement;

class Hero : public Purchasable {
  ENGINE_OBJECT(Hero, Purchasable)

 public:
  enum class StateMode { Ready = 0, Idle = 1, Moving = 2, Losing = 3, Losed = 4, Finished = 5 };
  ENGINE_NESTED_ENUM_NAMES(StateMode, Ready, Idle, Moving, Losing, Losed, Finished)

  engine::Handle<HeroMovement> movement;
  engine::Handle<engine::Collider> collider;       // the ball's collider, on a child object
  engine::Handle<Brimel::SimpleAnimation> visual;  // 0: the resting bounce, 1: pressing
  std::shared_ptr<engine::Prefab> explosion;       // the burst shown when the hero dies
  engine::Handle<engine::Transform> comboParticleHolder;
  std::vector<engine::Handle<engine::ParticleSystem>> playInPreviewMode;
  bool previewAutoRotate = true;
  std::function<void(StateMode)> onStateChanged;
  // The splash a death leaves on the piece, as many times the bounce's splash, and for how long.
  float deathSplashScale = 2.6f;
  float deathSplashSeconds = 3;

  StateMode State() const { return state; }
  bool finished = false;     // reached Finished once; never cleared for this hero
  bool audioPlayed = false;  // the danger sound has played for this danger episode
  float destSpeedFactor = 1;
  engine::Handle<Boost> comboParticle;

  bool CanReady() const { return state == StateMode::Ready; }
  bool CanIdle() const { return state != StateMode::Losed && state != StateMode::Finished; }
  bool CanMove() const {
    return state == StateMode::Idle || state == StateMode::Moving || state == StateMode::Finished;
  }
  bool CanRevive() const { return state == StateMode::Losing; }
  bool CanLosing() const { return state == StateMode::Idle || state == StateMode::Moving; }
  bool CanLose() const { return state == StateMode::Losing; }
  bool CanWin() const { return state == StateMode::Idle || state == StateMode::Moving; }
  bool CanAddCombo() const;
  bool ResetCombo() const { return state != StateMode::Idle && state != StateMode::Moving; }

  float InDangerDuration() const { return inDangerDuration; }
  // Swells the top obstacle with the danger, keeps it within the leniency time and sounds the warning
  // once per danger episode.
  void SetInDangerDuration(float value);
  // The death burst, made with the hero (hidden until it plays), or null without an explosion.
  engine::ParticleSystem* DeathBurst() const;

  Hero* Setup();
  void Idle();
  void Move(bool value);
  void Losing();
  void Losed();
  void Win();
  void Revived();
  void AddCombo();
  void SetCombo(float value);

  void Update() override;
  void OnTriggerStay(engine::Collider* other) override;
  void SetupForPreview(bool rotate, float scale) override;

 private:
  void Enter(StateMode next);
  void ChangeState(StateMode stateMode);
  void SetColliderEnabled(bool on);
  void MakeDeathBurst();
  void Burst();

  StateMode state = StateMode::Ready;
  float inDangerDuration = 0;
  engine::Handle<engine::ParticleSystem> deathBurst;
};

}  // namespace Kel
