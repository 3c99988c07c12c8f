// Rigid bodies and layers: integration of velocity and angular velocity with gravity off and on, for
// bodies Bullet steps and bodies that are only integrated; bounciness and collision reports; the layer
// matrix (debris never touches the ball) and layer changes; frozen game time; the cap on steps a
// frame.
#include <glm/gtc/quaternion.hpp>

#include "physics/PhysicsFixture.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/reflect/Fields.h"

using namespace engine;
using physics_test::PhysicsTest;
using Log = std::vector<std::string>;

namespace {

class BodyTest : public PhysicsTest {};

// How a body is held: by Bullet (its collider on a layer that collides), or only integrated (its layer
// collides with nothing, or it has no collider at all).
enum class Holder { Bullet, DebrisLayer, NoCollider };
struct IntegrationCase {
  const char* name;
  Holder holder;
  bool gravity;
};

class Integration : public PhysicsTest, public ::testing::WithParamInterface<IntegrationCase> {};

TEST_P(Integration, FollowsVelocityAngularVelocityAndGravity) {
  const IntegrationCase& c = GetParam();
  GameObject* object =
      c.holder == Holder::NoCollider ? GameObject::Create("Body") : Sphere("Body", {0, 0, 0}, 0.2f);
  object->transform->SetPosition({1, 2, 3});
  if (c.holder == Holder::DebrisLayer) object->layer = Layers::NameToLayer("Derbis");
  Rigidbody* body = Body(object, c.gravity);
  body->angularDrag = 0;
  const glm::vec3 v0(2, 1, -1), w(0, 3, 0);
  body->velocity = v0;
  body->angularVelocity = w;
  const int n = 50;
  Step(n);
  EXPECT_EQ(World().BulletObjectCount(), c.holder == Holder::Bullet ? 1u : 0u);
  const glm::vec3 g = c.gravity ? World().Gravity() : glm::vec3(0);
  // Semi-implicit Euler: the velocity first, then the position with the new velocity.
  const float dt = kStep, steps = static_cast<float>(n);
  const glm::vec3 expected = glm::vec3(1, 2, 3) + dt * (steps * v0 + g * (dt * steps * (steps + 1) / 2));
  const glm::vec3 at = object->transform->Position();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], expected[i], 2e-3f) << "axis " << i;
  const glm::vec3 v = body->velocity, expectedV = v0 + g * dt * steps;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], expectedV[i], 1e-3f) << "axis " << i;
  // Turned 3 rad/s about y for a second.
  const glm::quat turned = glm::angleAxis(3.0f * dt * steps, glm::vec3(0, 1, 0));
  EXPECT_NEAR(std::abs(glm::dot(object->transform->Rotation(), turned)), 1.0f, 1e-4f);
  EXPECT_NEAR(body->angularVelocity.y, 3.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, Integration,
                         ::testing::Values(IntegrationCase{"BulletGravityOff", Holder::Bullet, false},
                                           IntegrationCase{"BulletGravityOn", Holder::Bullet, true},
                                           IntegrationCase{"DebrisGravityOff", Holder::DebrisLayer, false},
                                           IntegrationCase{"DebrisGravityOn", Holder::DebrisLayer, true},
                                           IntegrationCase{"NoColliderGravityOn", Holder::NoCollider, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BounceCase {
  const char* name;
  float bounciness;
  float lowest, highest;  // of the rebound, dropped from 2 units above the floor
};

class Bounce : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(Bounce, ReboundsAsHighAsItsBouncinessAllows) {
  const auto objects = Objects({"Floor", "Ball"});
  Box(objects[0], {0, -0.5f, 0}, {4, 1, 4});
  GameObject* ball = Sphere(objects[1], {0, 2.25f, 0}, 0.25f);
  auto material = std::make_shared<PhysicsMaterial>();
  material->bounciness = GetParam().bounciness;
  ball->GetComponent<Collider>()->material = material;
  Body(ball);
  Listen(objects[0]);
  physics_test::ContactLog* ballLog = Listen(ball);
  // Falls about 0.64 s to the floor; the rebound's top comes within the next second.
  Step(40);
  ASSERT_EQ(Take(), (Log{"Floor hit Ball", "Ball hit Floor"}));
  float top = -1;
  for (int i = 0; i < 60; ++i) {
    Step();
    top = std::max(top, ball->transform->Position().y - 0.25f);
  }
  EXPECT_GE(top, GetParam().lowest);
  EXPECT_LE(top, GetParam().highest);
  // Hitting at about sqrt(2 g h) = 6.3 m/s downward: seen from the ball, it moves down into the floor.
  ASSERT_GE(ballLog->collisions.size(), 1u);
  const Collision& hit = ballLog->collisions[0];
  EXPECT_NEAR(hit.relativeVelocity.y, -6.3f, 0.4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 0.1f);
  EXPECT_GT(hit.normal.y, 0.9f);  // from the floor toward the ball
}

INSTANTIATE_TEST_SUITE_P(Materials, Bounce,
                         ::testing::Values(BounceCase{"Dead", 0.0f, -1.0f, 0.05f},
                                           BounceCase{"Lively", 0.8f, 0.9f, 1.6f},
                                           BounceCase{"Full", 1.0f, 1.6f, 2.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, DebrisNeverTouchesTheBall) {
  // Debris falls through the resting ball and its trigger; a body on the ball's layer would land.
  const auto objects = Objects({"Ball", "Debris", "Other"});
  GameObject* ball = Sphere(objects[0], {0, 0, 0}, 0.5f);
  ball->layer = Layers::NameToLayer("Hero");
  GameObject* zone = Sphere("Zone", {0, 1.2f, 0}, 0.3f, true);  // on the debris' way, clear of the ball
  zone->layer = Layers::NameToLayer("Hero");
  GameObject* debris = Sphere(objects[1], {0, 2, 0}, 0.2f);
  debris->layer = Layers::NameToLayer("Derbis");
  Body(debris);
  GameObject* other = Sphere(objects[2], {3, 2, 0}, 0.2f);
  Body(other);
  Box("Floor", {3, -0.5f, 0}, {1, 1, 1});
  Listen(ball);
  Listen(zone);
  Listen(debris);
  Step(60);
  EXPECT_EQ(Take(), Log{});
  EXPECT_LT(debris->transform->Position().y, -2.0f);
  EXPECT_NEAR(other->transform->Position().y, 0.2f, 0.05f);
  EXPECT_FALSE(World().LayersCollide(Layers::NameToLayer("Derbis"), Layers::NameToLayer("Hero")));
  EXPECT_TRUE(World().LayersCollide(Layers::NameToLayer("Hero"), Layers::NameToLayer("Breakable")));
}

TEST_F(BodyTest, ALayerChangeTakesEffectAtTheNextStep) {
  const auto objects = Objects({"Zone", "Ball"});
  Listen(Box(objects[0], {0, 0, 0}, {1, 1, 1}, true));
  GameObject* ball = Sphere(objects[1], {0, 0, 0}, 0.25f);
  ball->layer = Layers::NameToLayer("Derbis");
  Step(2);
  EXPECT_EQ(Take(), Log{});
  ball->layer = Layers::NameToLayer("Hero");
  Step();
  EXPECT_EQ(Take(), (Log{"Zone enter Ball"}));
  ball->layer = Layers::NameToLayer("Derbis");
  Step();
  EXPECT_EQ(Take(), (Log{"Zone exit Ball"}));
  // The matrix itself may change too.
  ball->layer = Layers::NameToLayer("Hero");
  World().SetLayersCollide(0, Layers::NameToLayer("Hero"), false);
  Step();
  EXPECT_EQ(Take(), Log{});
}

TEST_F(BodyTest, FrozenGameTimeRunsNoSteps) {
  GameObject* debris = Sphere("Debris", {0, 0, 0}, 0.2f);
  debris->layer = Layers::NameToLayer("Derbis");
  Body(debris)->velocity = {3, 0, 0};
  Step(5);
  const glm::vec3 before = debris->transform->Position();
  Time::SetTimeScale(0);
  app.Step(30, 1.0f / 60);
  EXPECT_EQ(debris->transform->Position(), before);
  Time::SetTimeScale(1);
  Step();
  EXPECT_GT(debris->transform->Position().x, before.x);
}

class StepCounter final : public Component {
  ENGINE_OBJECT(StepCounter, Component)

 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

ENGINE_DEFINE_TYPE(StepCounter, "PhysicsTestStepCounter") {}

TEST_F(BodyTest, ASlowFrameRunsAFewStepsAndDropsTheRest) {
  auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
  app.Step(1, 0.3f);  // 15 steps of game time
  EXPECT_EQ(counter->steps, Time::Current().maximumFixedSteps);
  counter->steps = 0;
  app.Step(1, 0.02f);  // the dropped steps are not owed
  EXPECT_EQ(counter->steps, 1);
}

TEST_F(BodyTest, ABodyMovesWithItsFirstColliderAndItsOtherCollidersFollow) {
  GameObject* object = Sphere("Body", {0, 0, 0}, 0.2f);
  auto* box = object->AddComponent<BoxCollider>();
  box->center = {0, 1, 0};
  Body(object)->velocity = {2, 0, 0};
  Step(24);
  const glm::vec3 before = object->transform->Position();
  Step();
  const glm::vec3 at = object->transform->Position();
  EXPECT_NEAR(at.x, 1.0f, 1e-3f);
  EXPECT_NEAR(object->GetComponent<SphereCollider>()->GetBounds().Center().x, at.x, 1e-3f);
  // The other collider is placed where the transform was when the step began, as every follower is.
  EXPECT_NEAR(box->GetBounds().Center().x, before.x, 1e-3f);
  EXPECT_NEAR(box->GetBounds().Center().y, before.y + 1, 1e-3f);
}

TEST_F(BodyTest, ForcesAndImpulsesMoveBodies) {
  GameObject* a = Sphere("A", {0, 0, 0}, 0.2f);
  Rigidbody* pushed = Body(a, false);
  pushed->mass = 2;
  pushed->AddForce({4, 0, 0});  // 2 m/s² for one step
  Step();
  EXPECT_NEAR(pushed->velocity.x, 2 * kStep, 1e-4f);
  pushed->AddForce({0, 2, 0}, ForceMode::Impulse);  // 1 m/s at once
  Step();
  EXPECT_NEAR(pushed->velocity.y, 1.0f, 1e-4f);
  pushed->AddForce({0, 0, 5}, ForceMode::VelocityChange);
  EXPECT_NEAR(pushed->velocity.z, 5.0f, 1e-6f);
}

}  // namespace
