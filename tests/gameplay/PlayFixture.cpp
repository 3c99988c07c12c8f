/*
 * Drives a loaded level frame by frame for the gameplay tests and bends its stack to suit them.
 * Load has to come first, since the other helpers read the playground, hero and obstacles it sets
 * up; its handlers fill the progress and states lists. LineUp turns the whole stack about the
 * vertical axis rather than moving the ball, and PartUnderHero compares pieces by horizontal
 * distance.
 */
#include "gameplay/PlayFixture.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "gameplay/AutoRotate.h"
#include "gameplay/PlayModel.h"
#include "platform/physics/Collider.h"

namespace play_test {

using namespace Kel;

void PlayTest::Load(int index) {
  PlayModel::level.index = index;
  PlayGround* ground = PlayGround::Instance();
  // Set before the ground loads, so any call made during the load is recorded too.
  ground->OnObstacleExplode = [this](int left, int total) { progress.emplace_back(left, total); };
  ground->Load();
  ASSERT_NE(GetHero(), nullptr);
  GetHero()->onStateChanged = [this](Hero::StateMode state) { states.push_back(state); };
  app.Step(1, kStep);
}

Obstacle* PlayTest::ObstacleAt(size_t i) const {
  auto& list = Ground().Obstacles();
  return i < list.size() ? list[i].Get() : nullptr;
}

void PlayTest::Frames(int count, bool pressed) {
  for (int i = 0; i < count; ++i) {
    if (Hero* hero = GetHero()) hero->Move(pressed);
    app.Step(1, kStep);
  }
}

void PlayTest::MakeAll(PartType type, size_t from, size_t to) {
  auto& list = Ground().Obstacles();
  // The bound i + 1 leaves the last obstacle alone: with ten in the list, the default range
  // changes 0 to 8.
  for (size_t i = from; i < to && i + 1 < list.size(); ++i) {
    for (const auto& handle : list[i]->parts) {
      Part* part = handle.Get();
      part->type = type;
      part->ResetLayer();
      // A collider in the world takes its new layer when it enters again.
      if (engine::Collider* trigger = part->trigger.Get(); trigger && trigger->IsEnabled()) {
        trigger->SetEnabled(false);
        trigger->SetEnabled(true);
      }
    }
  }
}

namespace {

float AngleOf(const glm::vec3& p) {
  return std::atan2(p.z, p.x);
}

float AngleBetween(float a, float b) {
  // The difference is wrapped into half a turn either way: 170 against -170 degrees gives 340,
  // then -20.
  float d = a - b;
  while (d > 3.14159265f) d -= 6.2831853f;
  while (d < -3.14159265f) d += 6.2831853f;
  return d;
}

}  // namespace

void PlayTest::LineUp(Part* part, float offsetDegrees) {
  engine::Transform* stack = ObstacleAt(0)->transform->Parent();
  stack->gameObject->GetComponent<AutoRotate>()->rotation = glm::vec3(0);
  const float want = AngleOf(GetHero()->transform->Position()) + glm::radians(offsetDegrees);
  const float error = AngleBetween(AngleOf(part->VisualCenter()), want);
  // An error of 30 degrees becomes 0 if this turn goes the right way and 60 if not; the limit of
  // 15 tells the two apart, and turning by -60 then ends at 0.
  stack->Rotate({0, glm::degrees(error), 0});
  // The engine's sense of turning decides the sign: turn back twice as far when it went the wrong way.
  if (std::fabs(AngleBetween(AngleOf(part->VisualCenter()), want)) > std::fabs(error) * 0.5f)
    stack->Rotate({0, -2 * glm::degrees(error), 0});
  app.Step(1, kStep);  // the colliders follow at the next step
}

Part* PlayTest::PartUnderHero() const {
  const glm::vec3 ball = GetHero()->transform->Position();
  Part* best = nullptr;
  float bestDistance = 1e9f;
  for (const auto& handle : ObstacleAt(0)->parts) {
    Part* part = handle.Get();
    glm::vec3 c = part->VisualCenter();
    c.y = ball.y;
    const float d = glm::distance(c, ball);
    if (d < bestDistance) bestDistance = d, best = part;
  }
  return best;
}

}  // namespace play_test
