// Queries: ray casts and sphere overlaps with layer masks and with or without triggers; the layer
// settings asset (names, a symmetric matrix, and refusals of names it does not know).
#include "physics/PhysicsFixture.h"
#include "platform/core/Layers.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/render/DebugLines.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class QueryTest : public PhysicsTest {
 protected:
  // A column of three things below the origin: a trigger, a breakable box, a floor on Default.
  void SetUp() override {
    trigger = Box("Trigger", {0, -1, 0}, {1, 0.2f, 1}, true);
    trigger->layer = Layers::NameToLayer("Breakable");
    breakable = Box("Breakable", {0, -2, 0}, {1, 0.2f, 1});
    breakable->layer = Layers::NameToLayer("Breakable");
    floor = Box("Floor", {0, -3, 0}, {1, 0.2f, 1});
    debris = Box("Debris", {0, -0.5f, 0}, {1, 0.2f, 1});
    debris->layer = Layers::NameToLayer("Derbis");
    Step();  // layers and trigger flags set after the colliders entered the world apply at a step
  }
  GameObject *trigger = nullptr, *breakable = nullptr, *floor = nullptr, *debris = nullptr;
};

struct RayCase {
  const char* name;
  uint32_t mask;
  bool triggers;
  const char* hit;  // nullptr: nothing
  float distance;
};

class RayCast : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCast, FindsTheNearestColliderTheMaskAllows) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool found = World().Raycast({0, 0, 0}, {0, -1, 0}, 10, hit, c.mask, c.triggers);
  if (!c.hit) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->gameObject->name, c.hit);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.y, -c.distance, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

// The debris box is nearest of all, but its layer collides with nothing: queries never see it.
INSTANTIATE_TEST_SUITE_P(
    Masks, RayCast,
    ::testing::Values(RayCase{"Everything", PhysicsWorld::kAllLayers, true, "Trigger", 0.9f},
                      RayCase{"NoTriggers", PhysicsWorld::kAllLayers, false, "Breakable", 1.9f},
                      RayCase{"DefaultOnly", 1u, true, "Floor", 2.9f},
                      RayCase{"DebrisOnly", PhysicsWorld::Mask({"Derbis"}), true, nullptr, 0},
                      RayCase{"NoLayer", 0u, true, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, ARayStopsAtItsLength) {
  RaycastHit hit;
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, -1, 0}, 0.5f, hit));
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 1, 0}, 10, hit));
}

TEST_F(QueryTest, SphereOverlapListsWhatItTouchesThatTheMaskAllows) {
  std::vector<Collider*> found;
  auto names = [&found] {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject->name);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(World().OverlapSphere({0, -1.5f, 0}, 0.45f, found), 2u);
  EXPECT_EQ(names(), (std::vector<std::string>{"Breakable", "Trigger"}));
  World().OverlapSphere({0, -1.5f, 0}, 0.45f, found, PhysicsWorld::kAllLayers, false);
  EXPECT_EQ(names(), (std::vector<std::string>{"Breakable"}));
  World().OverlapSphere({0, -1.5f, 0}, 0.45f, found, 1u);
  EXPECT_TRUE(found.empty());
  World().OverlapSphere({0, -1.5f, 0}, 0.3f, found);  // reaches neither box
  EXPECT_TRUE(found.empty());
  // A collider that left the world is not found; one that came back is.
  breakable->GetComponent<Collider>()->SetEnabled(false);
  World().OverlapSphere({0, -1.5f, 0}, 0.45f, found);
  EXPECT_EQ(names(), (std::vector<std::string>{"Trigger"}));
  breakable->GetComponent<Collider>()->SetEnabled(true);
  World().OverlapSphere({0, -1.5f, 0}, 0.45f, found);
  EXPECT_EQ(names(), (std::vector<std::string>{"Breakable", "Trigger"}));
}

TEST(PhysicsSettingsTest, NamesTheLayersAndKeepsTheMatrixSymmetric) {
  testing_support::TestApp app;
  PhysicsSettings settings;
  settings.layers = {{20, "Wall"}, {21, "Ghost"}, {40, "TooFar"}};
  settings.collisions = {{"Ghost", {"Wall", "Nowhere"}}, {"Wall", {"Wall"}}, {"Unknown", {}}};
  std::vector<std::string> problems;
  const LayerMasks masks = settings.Apply(problems);
  EXPECT_EQ(problems, (std::vector<std::string>{"layer 40 named 'TooFar': layers are 0 to 31 with a name",
                                                "'Ghost' collides with the unknown layer 'Nowhere'",
                                                "collisions of the unknown layer 'Unknown'"}));
  EXPECT_EQ(Layers::NameToLayer("Wall"), 20);
  EXPECT_EQ(Layers::NameToLayer("Ghost"), 21);
  EXPECT_EQ(Layers::NameToLayer("TooFar"), -1);
  // Wall only allows Wall, so Ghost and Wall do not collide although Ghost allows Wall.
  EXPECT_EQ(masks[20], 1u << 20);
  EXPECT_EQ(masks[21], 0u);
  EXPECT_EQ(masks[0] >> 21 & 1u, 0u);
  for (int a = 0; a < Layers::kCount; ++a)
    for (int b = 0; b < Layers::kCount; ++b)
      EXPECT_EQ(masks[a] >> b & 1u, masks[b] >> a & 1u) << a << "," << b;
}

TEST(PhysicsSettingsTest, TheProjectNamesTheGameLayersAndDebrisCollidesWithNothing) {
  testing_support::TestApp app;
  for (const char* name : {"Hero", "Gem", "Key", "Derbis", "Breakable", "DeathZone"})
    EXPECT_GE(Layers::NameToLayer(name), 0) << name;
  PhysicsWorld& world = *engine::ServiceIfAny<PhysicsWorld>();
  const int debris = Layers::NameToLayer("Derbis");
  for (int layer = 0; layer < Layers::kCount; ++layer) EXPECT_FALSE(world.LayersCollide(debris, layer));
  EXPECT_TRUE(world.LayersCollide(Layers::NameToLayer("Hero"), Layers::NameToLayer("DeathZone")));
}

}  // namespace

namespace {

TEST_F(QueryTest, F2TogglesTheColliderOutlines) {
  EXPECT_EQ(DebugLines::Count(), 0u);
  for (bool expected : {true, false}) {
    Input::PressKey(Key::F2);
    Step();
    Input::ReleaseKey(Key::F2);
    EXPECT_EQ(World().DebugDrawing(), expected);
    // Four boxes of 12 edges: every collider in the world, the debris box outside Bullet too.
    EXPECT_EQ(DebugLines::Count(), expected ? 48u : 0u);
  }
}

}  // namespace
