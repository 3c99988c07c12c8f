// Pickups, the end chest, previews, the rotator and the remap: gems and keys count themselves into the
// attempt, the chest shows the rolled reward and opens once, and a preview keeps only the visuals.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "config/KelFactory.h"
#include "frame/SimpleAnimation.h"
#include "gameplay/AutoRotate.h"
#include "gameplay/Boost.h"
#include "gameplay/ExtensionMethods.h"
#include "gameplay/Gem.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Part.h"
#include "gameplay/PhysicsLayer.h"
#include "gameplay/PlayModel.h"
#include "gameplay/SpawnGem.h"
#include "gameplay/SpawnReward.h"
#include "platform/anim/Animation.h"
#include "platform/assets/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "support/AnimationClips.h"
#include "support/TestApp.h"

using namespace engine;
using namespace Kel;
using testing_support::TestApp;

namespace {

constexpr float kStep = 0.02f;  // one physics step a frame

TEST(RemapTest, MapsLinearlyWithoutClamping) {
  EXPECT_NEAR(ExtensionMethods::Remap(5, {0, 10}, {0.8f, 1.4f}), 1.1f, 1e-6f);
  EXPECT_NEAR(ExtensionMethods::Remap(0, {0, 10}, {1, 1.5f}), 1.0f, 1e-6f);
  // Twice the input range gives twice the output range: 1 + 2 * 0.5 = 2, past the upper bound of
  // 1.5. Callers that need a bounded result must clamp it themselves.
  EXPECT_NEAR(ExtensionMethods::Remap(20, {0, 10}, {1, 1.5f}), 2.0f, 1e-6f);
}

TEST(PickupsTest, AGemOnAPartAndAGemFromASpawnerEachCountTwice) {
  TestApp app;
  GameObject* obstacle = Instantiate(KelFactory::Obstacles::Get(0, 0));
  ASSERT_NE(obstacle, nullptr);
  obstacle->GetComponent<Obstacle>()->EnableGem();
  // Read before the first step, while the total holds just what the pieces added when placing
  // their gems. The step then starts the gems and each adds itself once more.
  const int onParts = PlayModel::stats.totalGems;
  EXPECT_GT(onParts, 0);  // the parts count when they place their gems
  app.Step();
  EXPECT_EQ(PlayModel::stats.totalGems, 2 * onParts);  // and each gem when it starts

  // Clears the obstacle's count so that the 2 below comes from the spawner alone: one for the gem
  // it places and one when that gem starts.
  PlayModel::stats = {};
  GameObject::Create("Spot")->AddComponent<SpawnGem>();
  app.Step();
  EXPECT_EQ(PlayModel::stats.totalGems, 2);
}

TEST(PickupsTest, AGemKeepsItsDesignedSizeOnAWidenedObstacle) {
  TestApp app;
  GameObject* holder = GameObject::Create("Holder");
  // Uneven on purpose: a correction that used one factor for all axes would fail on this holder.
  holder->transform->SetLocalScale({2, 1, 2});
  GameObject* gem = KelFactory::Rewards::CreateGems(holder->transform);
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->layer, PhysicsLayer::Gem);
  // Taken before the first frame, while the gem still has the scale it was created with. The step
  // then offsets the holder's scale, so the size in the world equals this value although the gem
  // remains a child of the holder.
  const glm::vec3 designed = gem->transform->LocalScale();
  app.Step();
  EXPECT_NEAR(glm::length(gem->transform->LossyScale() - designed), 0, 1e-5f);
  EXPECT_EQ(gem->transform->Parent(), holder->transform);
}

TEST(PickupsTest, GrabbedCountsAndMissedDoesNot) {
  TestApp app;
  Gem* gem = GameObject::Create("Gem")->AddComponent<Gem>();
  // A miss must leave the gem active and uncounted, so the same gem can still be grabbed
  // afterwards.
  gem->Missed();
  EXPECT_EQ(PlayModel::stats.grabGems, 0);
  EXPECT_TRUE(gem->gameObject->ActiveSelf());
  gem->Grabbed();
  EXPECT_EQ(PlayModel::stats.grabGems, 1);
  EXPECT_FALSE(gem->gameObject->ActiveSelf());  // collected: gone from the piece
}

TEST(PickupsTest, GemPacksAndKeysCountWhenCreated) {
  TestApp app;
  GameObject* parent = GameObject::Create("Parent");
  ASSERT_NE(KelFactory::Rewards::CreateGemPack(parent->transform), nullptr);
  ASSERT_NE(KelFactory::Rewards::CreateKey(parent->transform), nullptr);
  // No frame has been stepped, so both totals come from the creation itself.
  EXPECT_EQ(PlayModel::stats.totalGems, 1);
  EXPECT_EQ(PlayModel::stats.totalKeys, 1);
}

// An end chest with a trigger and an opening clip, and a hero ball that can drop onto it.
struct ChestTest : ::testing::Test {
  // Runs after all members are built, so the app declared further down is ready for these calls.
  ChestTest() {
    GameObject* root = GameObject::Create("End");
    // The chest is put together while inactive and set going by Start(), so the spawner does not
    // start before its chest is assigned.
    root->SetActive(false);
    spawner = root->AddComponent<SpawnReward>();
    auto* box = root->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // The box lies around the origin. The ball, of radius 0.2, is clear of it at height 3 and
    // overlaps it at height 0, the two places the helpers below move it between.
    box->size = {0.5f, 0.3f, 0.5f};
    Animation* player = testing_support::MakePlayer({testing_support::MakeClip("Open", 0.5f)});
    player->transform->SetParent(root->transform, false);
    // Lifts the chest off the root's origin, so a reward placed at the root instead of at the
    // chest would be noticed.
    player->transform->SetLocalPosition({0, 0.2f, 0});
    auto* chest = player->gameObject->AddComponent<Brimel::SimpleAnimation>();
    chest->target = player;
    // The name must match the clip's, since the tests ask the player for "Open".
    chest->animations = {{"Open", 0, 0, 1}};
    spawner->chest = chest;
    ball = GameObject::Create("Ball");
    ball->layer = PhysicsLayer::Hero;
    ball->transform->SetPosition({0, 3, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.2f;
  }
  // The reward is picked from PlayModel::result when the spawner starts, so a test has to set the
  // result before calling this.
  void Start() {
    spawner->gameObject->SetActive(true);
    app.Step(1, kStep);
  }
  // Moves the ball by hand and runs two physics steps before the test looks. A further contact
  // needs a Leave() in between, as the trigger reacts to a body entering.
  void Touch() {
    ball->transform->SetPosition({0, 0, 0});
    app.Step(2, kStep);
  }
  void Leave() {
    ball->transform->SetPosition({0, 3, 0});
    app.Step(2, kStep);
  }
  TestApp app;
  SpawnReward* spawner = nullptr;
  GameObject* ball = nullptr;
};

TEST_F(ChestTest, AKeyRewardShowsTheKeyEvenWithGemsAndTheChestOpensOnce) {
  // The first number stands for a key and the second for gems. Both are set here and the key wins.
  PlayModel::result = {1, 50, 0, 0};
  Start();
  Transform* reward = spawner->reward.Get();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->gameObject->name, "Key");
  // The reward exists from the start but stays hidden until the hero touches the chest.
  EXPECT_FALSE(reward->gameObject->ActiveSelf());
  EXPECT_NEAR(glm::length(reward->Position() - spawner->chest->transform->Position()), 0, 1e-5f);
  EXPECT_EQ(spawner->endSound.audioClip, KelFactory::Sounds().levelEndKey.audioClip);

  Touch();
  EXPECT_TRUE(spawner->performed);
  EXPECT_TRUE(reward->gameObject->ActiveSelf());
  Animation* player = spawner->chest->target.Get();
  EXPECT_TRUE(player->IsPlaying("Open"));
  // Later contacts change nothing: the display hidden again stays hidden, the clip is not restarted.
  app.StepSeconds(1, kStep);
  // By now the clip has run out, and the display is hidden by hand. If the second touch opened the
  // chest again, it would show the reward or restart the clip, and the checks below would catch
  // either.
  reward->gameObject->SetActive(false);
  Leave();
  Touch();
  EXPECT_FALSE(reward->gameObject->ActiveSelf());
  EXPECT_FALSE(player->IsPlaying("Open"));
}

TEST_F(ChestTest, TheRewardDecidesTheDisplay) {
  struct Case {
    Rewards::Result result;
    const char* display;
  };
  for (const Case& c : {Case{{0, 30, 0, 0}, "GemPack"}, Case{{0, 0, 0, 0}, "Empty"}}) {
    PlayModel::result = c.result;
    // Each case builds a spawner of its own, because the reward is settled at the start and can't
    // be changed afterwards. It has no chest assigned and must still make its display. The
    // fixture's spawner stays inactive throughout.
    GameObject* root = GameObject::Create("End");
    auto* other = root->AddComponent<SpawnReward>();
    app.Step();
    ASSERT_NE(other->reward.Get(), nullptr) << c.display;
    EXPECT_EQ(other->reward->gameObject->name, c.display);
  }
}

TEST_F(ChestTest, OnlyTheHeroOpensIt) {
  Start();
  ball->layer = PhysicsLayer::Gem;
  Touch();
  EXPECT_FALSE(spawner->performed);
  // The ball leaves before its layer changes back, so the second touch is a fresh entry.
  Leave();
  ball->layer = PhysicsLayer::Hero;
  Touch();
  EXPECT_TRUE(spawner->performed);
}

TEST(AutoRotateTest, TurnsAtItsRateAboutItsOwnAxes) {
  TestApp app;
  GameObject* object = GameObject::Create("Spinner");
  object->AddComponent<AutoRotate>()->rotation = {0, 90, 0};
  app.Step(30, 1.0f / 60);
  // Thirty frames of a sixtieth are half a second, and 90 degrees a second for that long gives 45.
  // The tolerance covers rounding summed over the frames.
  EXPECT_NEAR(object->transform->LocalEulerAngles().y, 45, 0.05f);
}

// An item with a child that carries everything a preview removes.
GameObject* MakeItem() {
  GameObject* item = GameObject::Create("Item");
  // Item and child both start away from zero, so the checks that a preview moves them to the
  // origin have something to show.
  item->transform->SetLocalPosition({1, 2, 3});
  GameObject* child = GameObject::Create("Child");
  child->transform->SetParent(item->transform, false);
  child->transform->SetLocalPosition({0.5f, 0, 0});
  child->AddComponent<SphereCollider>();
  child->AddComponent<AutoRotate>();
  child->AddComponent<TrailRenderer>();
  child->AddComponent<Animation>();
  return item;
}

TEST(PreviewTest, APreviewStandsStillAtItsOriginWithoutCollidersAndSpinsWhenAsked) {
  TestApp app;
  GameObject* item = MakeItem();
  auto* purchasable = item->AddComponent<Purchasable>();
  purchasable->SetupForPreview(true, 2.5f);
  app.Step();
  GameObject* child = item->transform->GetChild(0)->gameObject;
  EXPECT_EQ(child->transform->LocalPosition(), glm::vec3(0));
  EXPECT_EQ(item->transform->LocalPosition(), glm::vec3(0));
  EXPECT_EQ(child->GetComponent<Collider>(), nullptr);
  EXPECT_EQ(child->GetComponent<AutoRotate>(), nullptr);
  EXPECT_EQ(child->GetComponent<TrailRenderer>(), nullptr);
  EXPECT_EQ(child->GetComponent<Animation>(), nullptr);
  EXPECT_EQ(item->transform->LocalScale(), glm::vec3(2.5f));
  AutoRotate* spin = item->GetComponent<AutoRotate>();
  ASSERT_NE(spin, nullptr);
  // Only an upper bound is checked, so the axis and exact rate of the spin may vary.
  EXPECT_LE(glm::length(spin->rotation), Purchasable::previewRotationSpeed + 1e-3f);

  GameObject* still = MakeItem();
  still->AddComponent<Purchasable>()->SetupForPreview(false, 1);
  // The child has a rotator from MakeItem, but this looks at the item itself, where a spin would
  // be added.
  EXPECT_EQ(still->GetComponent<AutoRotate>(), nullptr);
}

TEST(PreviewTest, ABoostPreviewKeepsOnlyItsPlayingEffectOverTheShop) {
  TestApp app;
  GameObject* item = GameObject::Create("Boost");
  // Inactive until the effect and the list of extras are assigned, so the boost does not wake half
  // set up.
  item->SetActive(false);
  auto* boost = item->AddComponent<Boost>();
  GameObject* effect = GameObject::Create("Effect");
  effect->transform->SetParent(item->transform, false);
  auto* particle = effect->AddComponent<ParticleSystem>();
  // Switched off here so that the playing effect and the flag checked below can come from the
  // preview setup alone.
  particle->main.playOnAwake = false;
  auto* renderer = effect->AddComponent<ParticleSystemRenderer>();
  GameObject* extra = GameObject::Create("Sparks");
  extra->transform->SetParent(item->transform, false);
  auto* sparks = extra->AddComponent<ParticleSystem>();
  boost->particle = particle;
  boost->notInPreviewMode = {sparks};
  item->SetActive(true);

  // A spin is asked for, yet no rotator may appear. The setup also removes the Boost component, so
  // the boost pointer must not be used after the step; the effect's pointers stay valid.
  boost->SetupForPreview(true, 1.5f);
  app.Step();
  EXPECT_EQ(item->GetComponent<Boost>(), nullptr);
  EXPECT_EQ(item->transform->Find("Sparks"), nullptr);
  EXPECT_TRUE(particle->IsPlaying());
  // With this mode the effect's size follows the scale of its parents, so the 1.5 set on the item
  // reaches the particles.
  EXPECT_EQ(particle->main.scalingMode, ParticleScalingMode::Hierarchy);
  EXPECT_TRUE(particle->main.playOnAwake);
  EXPECT_EQ(renderer->sortingLayerName, "ShopEffects");
  EXPECT_EQ(item->GetComponent<AutoRotate>(), nullptr);  // never spins
  EXPECT_EQ(item->transform->LocalScale(), glm::vec3(1.5f));
}

TEST(BoostTest, PlayRestartsAndStopStopsTheEffect) {
  TestApp app;
  GameObject* item = GameObject::Create("Boost");
  auto* boost = item->AddComponent<Boost>();
  boost->Play();  // without an effect: nothing
  auto* particle = item->AddComponent<ParticleSystem>();
  // Without this the effect could start by itself, and the check after Play() would prove nothing.
  particle->main.playOnAwake = false;
  boost->particle = particle;
  boost->Play();
  EXPECT_TRUE(particle->IsPlaying());
  boost->Stop();
  // Asks about emission and not about playing, since particles already in the air may outlive the
  // stop.
  EXPECT_FALSE(particle->IsEmitting());
}

}  // namespace
