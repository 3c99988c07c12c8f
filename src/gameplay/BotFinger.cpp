#include "gameplay/BotFinger.h"

#include <cmath>
#include <cstdint>

#include <glm/trigonometric.hpp>

#include "gameplay/BotPerson.h"
#include "gameplay/Hero.h"
#include "gameplay/PhysicsLayer.h"
#include "gameplay/PlayGround.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Kel {

namespace {

// Seconds ahead the ball is looked under: now, a moment on either way the stack may turn, and a little
// further, so the finger lifts before the death zone arrives rather than when it is there.
constexpr float kLookAhead[] = {0.0f, 0.1f, -0.1f, 0.2f};
// The ray starts a little above the top ring and reaches just through it.
constexpr float kRayAbove = 0.4f;
constexpr float kRayLength = 0.8f;

}  // namespace

BotFinger::BotFinger(BotSkill botSkill, uint32_t seed) : skill(botSkill) {
  if (skill.kind == BotSkill::Kind::Person) person = std::make_unique<BotPerson>(skill.Traits(), seed);
}

BotFinger::~BotFinger() = default;
BotFinger::BotFinger(BotFinger&&) noexcept = default;
BotFinger& BotFinger::operator=(BotFinger&&) noexcept = default;

void BotFinger::NewAttempt() {
  if (person) person->Reset();
}

bool BotFinger::Decide(const Hero& hero, double now) {
  switch (skill.kind) {
    case BotSkill::Kind::Holder:
      return true;
    case BotSkill::Kind::Person:
      return person->Decide(hero, now);
    case BotSkill::Kind::Perfect:
      break;
  }
  return WantsPress(hero);
}

bool BotFinger::WantsPress(const Hero& hero) {
  engine::PhysicsWorld* world = engine::ServiceIfAny<engine::PhysicsWorld>();
  PlayGround* ground = PlayGround::Instance();
  if (!world || !ground) return false;
  const float speed = ground->CalcualteRotationSpeed();
  const glm::vec3 ball = hero.transform->Position();
  const uint32_t pieces = (1u << PhysicsLayer::Part::Breakable) | (1u << PhysicsLayer::Part::DeathZone);
  for (const float ahead : kLookAhead) {
    const float a = glm::radians(speed * ahead);
    const glm::vec3 at(ball.x * std::cos(a) + ball.z * std::sin(a), ground->TopY() + kRayAbove,
                       -ball.x * std::sin(a) + ball.z * std::cos(a));
    engine::RaycastHit hit;
    if (world->Raycast(at, {0, -1, 0}, kRayLength, hit, pieces) && hit.collider &&
        hit.collider->gameObject->layer == PhysicsLayer::Part::DeathZone)
      return false;
  }
  return true;
}

uint32_t RunBotSeed(const std::optional<uint32_t>& botSeed) {
  if (!botSeed) return engine::Random::NextUInt();
  // The game's stream is kept apart from the bot's own.
  engine::Random::InitState(*botSeed ^ 0x85EBCA6Bu);
  return *botSeed;
}

}  // namespace Kel
