// Trigger contacts: enter, stay and exit step by step on both objects, triggers that move, turn and grow
// with their transforms, handlers that destroy or disable things mid-dispatch, colliders leaving and
// entering the world every step, and what a trigger hears when a collider inside it goes away.
#include <glm/gtc/quaternion.hpp>

#include "physics/PhysicsFixture.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/MeshShapes.h"
#include "platform/physics/MeshCollider.h"

using namespace engine;
using physics_test::PhysicsTest;
using Log = std::vector<std::string>;

namespace {

class TriggerTest : public PhysicsTest {};

// The box reaches 0.5 from the origin and the ball's radius adds 0.25, which gives the 0.75 limit.
// Step 4 leaves the ball at -0.8, still outside; step 5 puts it at -0.5 and enters; steps 6 to 9
// (-0.2, 0.1, 0.4, 0.7) stay; step 10 at 1.0 exits. Zone is named first in Objects, so its line
// comes first in each pair.
TEST_F(TriggerTest, EnterStayAndExitComeStepByStepToBothObjectsInOrder) {
  const auto objects = Objects({"Zone", "Ball"});
  GameObject* zone = Box(objects[0], {0, 0, 0}, {1, 1, 1}, true);
  GameObject* ball = Sphere(objects[1], {-2, 0, 0}, 0.25f);
  Listen(zone);
  physics_test::ContactLog* ballLog = Listen(ball);
  // The ball moves 0.3 a step by its transform; it overlaps while |x| < 0.75.
  std::vector<Log> steps;
  for (int i = 1; i <= 11; ++i) {
    // Computed from i rather than added up, so rounding does not build up towards the 0.75
    // boundary.
    ball->transform->SetPosition({-2 + 0.3f * static_cast<float>(i), 0, 0});
    Step();
    // Take empties the log, so each entry of steps holds the contacts of one step alone.
    steps.push_back(Take());
  }
  const Log none;
  const Log enter{"Zone enter Ball", "Ball enter Zone"};
  const Log stay{"Zone stay Ball", "Ball stay Zone"};
  const Log exit{"Zone exit Ball", "Ball exit Zone"};
  EXPECT_EQ(steps, (std::vector<Log>{none, none, none, none, enter, stay, stay, stay, stay, exit, none}));
  // Without this an empty list would let the loop below pass while checking nothing.
  ASSERT_FALSE(ballLog->stayDeltaTimes.empty());
  for (float dt : ballLog->stayDeltaTimes) EXPECT_FLOAT_EQ(dt, 0.02f);  // the fixed step inside stay
}

// Turning by an angle a about y carries a piece from (2, 0, 0) to (2 cos a, 0, -2 sin a), so the
// ball sits on the pieces' circle at 45 degrees. At 40 and 50 degrees Piece_0 is 5 degrees off,
// about 0.17 sideways, and overlaps. At 30 and 60 it is 15 degrees off, about 0.52, more than the
// 0.25 half width plus the 0.2 radius.
TEST_F(TriggerTest, TriggersOnATurningStackReachASphereAtRest) {
  // Four trigger boxes two units out on a pivot turning 10 degrees a step; the sphere has no body.
  GameObject* pivot = GameObject::Create("Pivot");
  for (int i = 0; i < 4; ++i) {
    GameObject* arm = GameObject::Create("Arm");
    arm->transform->SetParent(pivot->transform, false);
    arm->transform->SetLocalEulerAngles({0, 90.0f * static_cast<float>(i), 0});
    GameObject* piece = Box("Piece_" + std::to_string(i), {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    piece->transform->SetParent(arm->transform, false);
    piece->transform->SetLocalPosition({2, 0, 0});
  }
  const float a = glm::radians(45.0f);
  GameObject* ball = Sphere("Ball", {2 * std::cos(a), 0, -2 * std::sin(a)}, 0.2f);
  // Only the ball listens, so the log holds one line per contact instead of a pair.
  Listen(ball);
  std::vector<Log> steps;
  for (int i = 1; i <= 7; ++i) {
    pivot->transform->SetLocalEulerAngles({0, 10.0f * static_cast<float>(i), 0});
    Step();
    steps.push_back(Take());
  }
  // Piece_0 reaches 45 degrees between the steps at 40 and 50 degrees; at 60 it has passed.
  const Log none;
  EXPECT_EQ(
      steps,
      (std::vector<Log>{
          none, none, none, {"Ball enter Piece_0"}, {"Ball stay Piece_0"}, {"Ball exit Piece_0"}, none}));
}

// A unit cube, so the mesh case of GrowingTrigger has the same half width of 0.5 at scale 1 as the
// box case and both can expect one log.
std::shared_ptr<Mesh> CubeMesh() {
  auto mesh = std::make_shared<Mesh>();
  MeshShapes::Box(*mesh, {1, 1, 1});
  mesh->RecalculateBounds();
  return mesh;
}

struct GrowingCase {
  // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  bool mesh;
};

class GrowingTrigger : public PhysicsTest, public ::testing::WithParamInterface<GrowingCase> {};

// The ball's near side is at 1.0 - 0.1 = 0.9. The half widths run 0.5, 0.75, 0.85, 0.95, 1.25 and
// 0.5, so the fourth step enters, the fifth stays and the last, shrunk back, exits.
TEST_P(GrowingTrigger, ReachesWhatItGrowsOver) {
  GameObject* zone = GameObject::Create("Zone");
  Collider* collider = nullptr;
  if (GetParam().mesh) {
    auto* meshCollider = zone->AddComponent<MeshCollider>();
    meshCollider->mesh = CubeMesh();
    collider = meshCollider;
  } else {
    collider = zone->AddComponent<BoxCollider>();
  }
  collider->isTrigger = true;
  Listen(Sphere("Ball", {1.0f, 0, 0}, 0.1f));
  // Only the x scale grows: the ball is reached once the half width passes 0.9.
  std::vector<Log> steps;
  for (float scale : {1.0f, 1.5f, 1.7f, 1.9f, 2.5f, 1.0f}) {
    zone->transform->SetLocalScale({scale, 1, 1});
    Step();
    steps.push_back(Take());
  }
  const Log none;
  EXPECT_EQ(steps, (std::vector<Log>{
                       none, none, none, {"Ball enter Zone"}, {"Ball stay Zone"}, {"Ball exit Zone"}}));
  // The last scale was 1, so the bounds must have shrunk back along with the shape.
  const Bounds bounds = collider->GetBounds();
  EXPECT_NEAR(bounds.Size().x, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GrowingTrigger,
                         ::testing::Values(GrowingCase{"Box", false}, GrowingCase{"ConvexMesh", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same mesh pointer goes to both colliders, and Hull() must return the same hull for both. The
// scale therefore has to be kept per collider: writing it into the shared hull would make one
// object's size show up in the other's bounds.
TEST_F(TriggerTest, ConvexMeshesShareOneHullAndScaleApart) {
  auto mesh = CubeMesh();
  GameObject* wide = GameObject::Create("Wide");
  GameObject* tall = GameObject::Create("Tall");
  wide->AddComponent<MeshCollider>()->mesh = mesh;
  tall->AddComponent<MeshCollider>()->mesh = mesh;
  wide->transform->SetLocalScale({3, 1, 1});
  tall->transform->SetLocalScale({1, 2, 0.5f});
  Step();
  EXPECT_EQ(wide->GetComponent<MeshCollider>()->Hull(), tall->GetComponent<MeshCollider>()->Hull());
  EXPECT_NEAR(wide->GetComponent<MeshCollider>()->GetBounds().Size().x, 3.0f, 0.05f);
  const glm::vec3 tallSize = tall->GetComponent<MeshCollider>()->GetBounds().Size();
  EXPECT_NEAR(tallSize.y, 2.0f, 0.05f);
  EXPECT_NEAR(tallSize.z, 0.5f, 0.05f);
}

// Three overlapping from the start; the zone's handler acts on its first enter.
enum class Act { DestroyOther, DestroyOwn, DisableOther };
struct MidDispatchCase {
  const char* name;
  Act act;
  // The whole log expected from the step in which the handler acts, and from the step after it.
  Log first, second;
};

class MidDispatch : public PhysicsTest, public ::testing::WithParamInterface<MidDispatchCase> {};

// Both balls lie inside the zone, which reaches 1 from the origin, and 0.5 apart from each other.
// Zone has the lowest id, so its handler runs before either ball is told of its own enter; that
// order is what leaves contacts still to be skipped. Creating the objects in another order would
// change the expected logs.
TEST_P(MidDispatch, LaterContactsOfWhatWentAwayAreSkipped) {
  const auto objects = Objects({"Zone", "Ball1", "Ball2"});
  GameObject* zone = Box(objects[0], {0, 0, 0}, {2, 2, 2}, true);
  GameObject* ball1 = Sphere(objects[1], {-0.5f, 0, 0}, 0.25f);
  GameObject* ball2 = Sphere(objects[2], {0.5f, 0, 0}, 0.25f);
  physics_test::ContactLog* zoneLog = Listen(zone);
  Listen(ball1);
  Listen(ball2);
  const Act act = GetParam().act;
  // The handler also runs for Ball2, so the name check limits the act to one contact. The function
  // object lives in the zone's own component, so once DestroyImmediate(zone) returns its captures
  // must not be touched.
  zoneLog->onEnter = [act, zone](Collider* other) {
    if (!other || other->gameObject->name != "Ball1") return;
    switch (act) {
      case Act::DestroyOther:
        DestroyImmediate(other->gameObject);
        break;
      case Act::DestroyOwn:
        DestroyImmediate(zone);  // last: this handler's own component is gone after it
        break;
      case Act::DisableOther:
        other->SetEnabled(false);
        break;
    }
  };
  Step();
  EXPECT_EQ(Take(), GetParam().first);
  Step();
  EXPECT_EQ(Take(), GetParam().second);
}

// Skipping an enter does not cancel the later exit: a ball whose enter was dropped still hears an
// exit on the second step, as Ball1 does when disabled and both balls do when the zone is
// destroyed. Handlers must cope with an exit they saw no enter for.
INSTANTIATE_TEST_SUITE_P(
    Handlers, MidDispatch,
    ::testing::Values(MidDispatchCase{"DestroyTheOtherObject",
                                      Act::DestroyOther,
                                      {"Zone enter Ball1", "Zone enter Ball2", "Ball2 enter Zone"},
                                      {"Zone exit (destroyed)", "Zone stay Ball2", "Ball2 stay Zone"}},
                      MidDispatchCase{"DestroyItsOwnObject",
                                      Act::DestroyOwn,
                                      {"Zone enter Ball1"},
                                      {"Ball1 exit (destroyed)", "Ball2 exit (destroyed)"}},
                      MidDispatchCase{
                          "DisableTheOtherCollider",
                          Act::DisableOther,
                          {"Zone enter Ball1", "Zone enter Ball2", "Ball2 enter Zone"},
                          {"Zone exit Ball1", "Zone stay Ball2", "Ball1 exit Zone", "Ball2 stay Zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Even passes enable and enter, odd ones disable and exit, with no stay between. On the first pass
// the collider is still enabled from its creation, and the enter comes because no step has run
// yet.
TEST_F(TriggerTest, EnablingAndDisablingEveryStepEntersAndExitsEveryStep) {
  const auto objects = Objects({"Zone", "Ball"});
  Listen(Box(objects[0], {0, 0, 0}, {1, 1, 1}, true));
  GameObject* ball = Sphere(objects[1], {0, 0, 0}, 0.25f);
  Listen(ball);
  Collider* collider = ball->GetComponent<Collider>();
  for (int i = 0; i < 6; ++i) {
    const bool on = i % 2 == 0;
    collider->SetEnabled(on);
    // Checked before Step: the collider count changes within SetEnabled itself, while the contacts
    // wait for the next step.
    EXPECT_EQ(World().ColliderCount(), on ? 2u : 1u);
    Step();
    if (on) {
      EXPECT_EQ(Take(), (Log{"Zone enter Ball", "Ball enter Zone"})) << "step " << i;
    } else {
      EXPECT_EQ(Take(), (Log{"Zone exit Ball", "Ball exit Zone"})) << "step " << i;
    }
  }
}

// What a trigger reports when a collider inside it leaves the world: an exit at the next step, to
// both objects while they exist; a destroyed collider is named as none.
enum class Leave { DisableCollider, DeactivateObject, DestroyObject };
struct LeaveCase {
  const char* name;
  Leave leave;
  Log heard;
};

class LeavingTheWorld : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

// The first step sets up an overlap that both sides have heard of, so the next log can only come
// from the way of leaving. The last step must be silent, since the exit is sent once and not
// repeated.
TEST_P(LeavingTheWorld, EndsTheOverlapWithAnExit) {
  const auto objects = Objects({"Zone", "Ball"});
  Listen(Box(objects[0], {0, 0, 0}, {1, 1, 1}, true));
  GameObject* ball = Sphere(objects[1], {0, 0, 0}, 0.25f);
  Listen(ball);
  Step();
  ASSERT_EQ(Take(), (Log{"Zone enter Ball", "Ball enter Zone"}));
  switch (GetParam().leave) {
    case Leave::DisableCollider:
      ball->GetComponent<Collider>()->SetEnabled(false);
      break;
    case Leave::DeactivateObject:
      ball->SetActive(false);
      break;
    case Leave::DestroyObject:
      DestroyImmediate(ball);
      break;
  }
  Step();
  EXPECT_EQ(Take(), GetParam().heard);
  Step();
  EXPECT_EQ(Take(), Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheWorld,
    ::testing::Values(
        LeaveCase{"DisableCollider", Leave::DisableCollider, {"Zone exit Ball", "Ball exit Zone"}},
        // An inactive object's components hear nothing.
        LeaveCase{"DeactivateObject", Leave::DeactivateObject, {"Zone exit Ball"}},
        LeaveCase{"DestroyObject", Leave::DestroyObject, {"Zone exit (destroyed)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The boxes overlap from the start, 0.2 apart and 1 wide, and never move, so only the body can
// bring about the enter. A body on B alone is enough for both to hear it, and disabling that body
// ends the contact although the colliders still overlap.
TEST_F(TriggerTest, TwoTriggersMeetOnlyWhenOneHasARigidBody) {
  const auto objects = Objects({"A", "B"});
  Listen(Box(objects[0], {0, 0, 0}, {1, 1, 1}, true));
  Listen(Box(objects[1], {0.2f, 0, 0}, {1, 1, 1}, true));
  Step(3);
  EXPECT_EQ(Take(), Log{});
  // Kinematic before the first step with the body, so gravity, on by default in Body, does not
  // pull B away.
  Body(objects[1])->isKinematic = true;
  Step();
  EXPECT_EQ(Take(), (Log{"A enter B", "B enter A"}));
  objects[1]->GetComponent<Rigidbody>()->SetEnabled(false);
  Step();
  EXPECT_EQ(Take(), (Log{"A exit B", "B exit A"}));
}

}  // namespace
