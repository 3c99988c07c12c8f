// The physics showcase, headless: the pressing ball bursts the top rings into debris that flies outward
// and spins, the ring below each burst one takes over the triggers, and the bouncy ball keeps bouncing
// on the solid ring beside the stack.
#include <gtest/gtest.h>

#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "showcase/ShowcaseSmash.h"
#include "showcase/ShowcaseTower.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

TEST(PhysicsShowcaseScene, BallBurstsRingsIntoDebrisAndTheBouncerKeepsBouncing) {
  testing_support::TestApp app;
  ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/PhysicsShowcase"));
  GameObject* bouncer = app.Find("Bouncer");
  GameObject* pad = app.Find("Pad");
  ASSERT_TRUE(bouncer && pad);
  const float padTop = pad->transform->Position().y + 0.8f * 0.115f;
  float highAfterLanding = -100, lowest = 100;
  bool landed = false;
  for (int frame = 0; frame < 240; ++frame) {
    app.Step(1, 1.0f / 60);
    const float y = bouncer->transform->Position().y - 0.2f;
    lowest = std::min(lowest, y);
    if (y < padTop + 0.05f) landed = true;
    if (landed) highAfterLanding = std::max(highAfterLanding, y);
  }
  EXPECT_TRUE(landed);
  EXPECT_GT(lowest, padTop - 0.1f);            // it never fell through or off
  EXPECT_GT(highAfterLanding, padTop + 0.8f);  // and bounced back up high

  auto* smash = app.Find("Ball")->GetComponent<Brimel::ShowcaseSmash>();
  EXPECT_EQ(smash->Burst(), 5);
  // Five rings' pieces fly (or have flown) as debris; the sixth ring's triggers are on.
  const Transform* tower = app.Find("Tower")->transform;
  for (int ring = 0; ring < 5; ++ring) EXPECT_EQ(tower->GetChild(ring)->ChildCount(), 0) << ring;
  for (Transform* piece : tower->GetChild(5)->Children())
    EXPECT_TRUE(piece->gameObject->GetComponent<Collider>()->IsInWorld());
}

TEST(PhysicsShowcaseScene, ATowerWithItsTopRingActiveHoldsOnlyThatRingInTheWorld) {
  testing_support::TestApp app;
  GameObject* tower = GameObject::Create("Tower");
  tower->SetActive(false);
  auto* build = tower->AddComponent<Brimel::ShowcaseTower>();
  build->pieceMesh = app.Resources().Load<Mesh>("Showcase/Meshes/RingPiece");
  build->colliders = true;
  tower->SetActive(true);
  PhysicsWorld& world = *engine::ServiceIfAny<PhysicsWorld>();
  EXPECT_EQ(world.ColliderCount(), 12u);
  EXPECT_EQ(world.BulletObjectCount(), 12u);
  // Moving the top down a ring keeps it so.
  for (Transform* piece : tower->transform->GetChild(0)->Children())
    piece->gameObject->GetComponent<Collider>()->SetEnabled(false);
  for (Transform* piece : tower->transform->GetChild(1)->Children())
    piece->gameObject->GetComponent<Collider>()->SetEnabled(true);
  EXPECT_EQ(world.ColliderCount(), 12u);
  EXPECT_EQ(world.BulletObjectCount(), 12u);
  // Pieces stand on their layers: (piece + ring) mod 3 = 0 is a death zone.
  EXPECT_EQ(tower->transform->GetChild(1)->GetChild(2)->gameObject->layer, Layers::NameToLayer("DeathZone"));
  EXPECT_EQ(tower->transform->GetChild(1)->GetChild(0)->gameObject->layer, Layers::NameToLayer("Breakable"));
}

}  // namespace
