// The heroes and boosts the shop sells, on the real content: the catalog lists them with ids 0, 1, 2 …
// and the free defaults first, priced so that a first skin comes within the first twenty levels; every
// hero plays a level (its bounce leaves its splash, it presses, breaks, bursts and its burst goes away),
// every boost plays at full combo round the ball and stops when the combo ends, and every one of them
// turns into a shop preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/GameObjectEx.h"
#include "frame/SimpleAnimation.h"
#include "gameplay/AutoRotate.h"
#include "gameplay/Boost.h"
#include "gameplay/HeroDecal.h"
#include "gameplay/HeroMovement.h"
#include "gameplay/HeroShadow.h"
#include "gameplay/PlayFixture.h"
#include "gameplay/PlayModel.h"
#include "platform/anim/Animation.h"
#include "platform/assets/Instantiate.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/TrailRenderer.h"

using namespace Kel;
using State = Kel::Hero::StateMode;

namespace play_test {
namespace {

constexpr int kCatalogLevel = 31;
// What a player who wins most levels has earned after twenty of them without watching adverts: the
// starting gems, the level rewards and the chests opened with the keys found on the way.
constexpr int kGemsAfterTwentyLevels = 50 + 600 + 200;

int Count(engine::Transform* parent, const std::string& prefix) {
  int n = 0;
  for (engine::Transform* child : parent->Children())
    if (child->gameObject->name.rfind(prefix, 0) == 0) ++n;
  return n;
}

int SplashesOnTop(Obstacle* top) {
  int n = 0;
  for (const auto& part : top->parts) n += Count(part->transform, "Splash");
  return n;
}

std::vector<engine::ParticleSystem*> SystemsBelow(engine::GameObject* root) {
  std::vector<engine::ParticleSystem*> found;
  root->GetComponentsInChildren(found);
  return found;
}

int ParticlesBelow(engine::GameObject* root) {
  int n = 0;
  for (engine::ParticleSystem* s : SystemsBelow(root)) n += s->ParticleCount();
  return n;
}

template <class T>
T* Below(engine::GameObject* root) {
  return root->GetComponentInChildren<T>(true);
}

using HeroCatalogTest = PlayTest;

TEST_F(HeroCatalogTest, IdsRunFromZeroWithTheFreeDefaultsFirstAndAFirstSkinIsWithinReach) {
  const auto& heroes = KelFactory::Heros::All();
  const auto& boosts = KelFactory::Boosts::All();
  EXPECT_GE(heroes.size(), 12u);
  EXPECT_GE(boosts.size(), 9u);
  // The shop finds an item by its position: the ids are the positions.
  for (size_t i = 0; i < heroes.size(); ++i) EXPECT_EQ(heroes[i].Id(), static_cast<int>(i)) << heroes[i].path;
  for (size_t i = 0; i < boosts.size(); ++i) EXPECT_EQ(boosts[i].Id(), static_cast<int>(i)) << boosts[i].path;

  struct Kind {
    const char* what;
    size_t count;
    Purchasable* (*item)(int);
  } kinds[] = {
      {"hero", heroes.size(),
       [](int id) -> Purchasable* { return KelFactory::Heros::Get(id)->GetComponent<Hero>(); }},
      {"boost", boosts.size(),
       [](int id) -> Purchasable* { return KelFactory::Boosts::Get(id)->GetComponent<Boost>(); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    const Purchasable* first = kind.item(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->type, Purchasable::Type::Gem);
    EXPECT_EQ(first->gemPrice, 0);
    EXPECT_EQ(first->minLevelRequired, 0);
    int adverts = 0, cheapest = 1 << 30;
    std::vector<int> levels;
    for (int id = 1; id < static_cast<int>(kind.count); ++id) {
      const Purchasable* item = kind.item(id);
      ASSERT_NE(item, nullptr) << id;
      if (item->type == Purchasable::Type::Ads) {
        ++adverts;
      } else {
        EXPECT_GT(item->gemPrice, 0) << id;
        cheapest = std::min(cheapest, item->gemPrice);
      }
      levels.push_back(item->minLevelRequired);
    }
    EXPECT_GE(adverts, 2);
    EXPECT_LE(adverts, static_cast<int>(kind.count) / 2);
    EXPECT_LE(cheapest, kGemsAfterTwentyLevels / 2);
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));
    EXPECT_GT(levels.back(), levels.front());
  }
}

TEST_F(HeroCatalogTest, EveryHeroBouncesWithItsSplashPressesBreaksAndBurstsInALevel) {
  const int count = static_cast<int>(KelFactory::Heros::All().size());
  for (int id = 0; id < count; ++id) {
    SCOPED_TRACE("hero " + std::to_string(id));
    PlayModel::heroId = id;
    Load(kFullRingsLevel);
    MakeAll(PartType::Breakable, 0, 1);
    MakeAll(PartType::DeathZone, 1);
    Hero* hero = GetHero();
    ASSERT_EQ(hero->gameObject->name, "Hero_" + std::to_string(id));
    ASSERT_TRUE(hero->visual && hero->collider && hero->explosion && hero->comboParticle);
    auto* clips = hero->visual->gameObject->GetComponent<engine::Animation>();
    ASSERT_NE(clips, nullptr);

    // Resting: the bounce plays and leaves a splash where the ball touches down.
    hero->Idle();
    const int splashes = SplashesOnTop(ObstacleAt(0));
    Frames(40, false);
    EXPECT_TRUE(clips->IsPlaying("Rest"));
    EXPECT_GT(SplashesOnTop(ObstacleAt(0)), splashes);
    EXPECT_FALSE(hero->collider->IsEnabled());

    // Pressing: the pressing clip, and the top ring breaks.
    const int broken = PlayModel::stats.killObstacles;
    Frames(1, true);
    EXPECT_TRUE(clips->IsPlaying("Press"));
    EXPECT_TRUE(hero->collider->IsEnabled());
    PressUntil([&] { return PlayModel::stats.killObstacles > broken; }, 100);
    EXPECT_EQ(PlayModel::stats.killObstacles, broken + 1);

    // The death zone below kills it: its own burst, made with it, flies from the ball's centre, then
    // dies down; nothing is made at the death.
    EXPECT_EQ(Count(hero->transform, "DeathBurst"), 1);
    ASSERT_NE(hero->DeathBurst(), nullptr);
    EXPECT_EQ(hero->DeathBurst()->ParticleCount(), 0) << "it waits for the death";
    PressUntil([&] { return hero->State() == State::Losing; }, 100);
    ASSERT_EQ(hero->State(), State::Losing);
    Frames(1, false);  // it bursts in its next update
    EXPECT_EQ(Count(hero->transform, "DeathBurst"), 1);
    EXPECT_GT(hero->DeathBurst()->ParticleCount(), 20);
    EXPECT_LT(glm::distance(hero->DeathBurst()->transform->Position(), hero->collider->transform->Position()),
              0.01f);
    EXPECT_FALSE(hero->visual->gameObject->ActiveSelf());
    app.StepSeconds(2, kStep);
    EXPECT_EQ(hero->DeathBurst()->ParticleCount(), 0);
  }
}

TEST_F(HeroCatalogTest, EveryBoostPlaysRoundTheBallAtFullComboAndStopsWhenTheComboEnds) {
  Load(kCatalogLevel);
  const float full = static_cast<float>(KelConfig::Combo()->count);
  const int count = static_cast<int>(KelFactory::Boosts::All().size());
  for (int id = 0; id < count; ++id) {
    SCOPED_TRACE("boost " + std::to_string(id));
    PlayModel::boostId = id;
    Ground().ResetHero();
    app.Step(1, kStep);
    Hero* hero = GetHero();
    hero->Idle();
    Boost* boost = hero->comboParticle.Get();
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->gameObject->name, "Boost_" + std::to_string(id));
    EXPECT_EQ(boost->transform->Parent(), hero->comboParticleHolder.Get());
    // At the ball's centre, bouncing with it.
    const engine::Transform* ball = hero->visual->transform->Find("Bounce/Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_LT(glm::distance(hero->comboParticleHolder->Position(), ball->Position()), 1e-4f);
    Frames(10, false);
    EXPECT_EQ(ParticlesBelow(boost->gameObject), 0);  // carried all along, shown only at full combo

    hero->SetCombo(full);
    ASSERT_TRUE(PlayModel::stats.isImortal);
    Frames(20, false);
    for (engine::ParticleSystem* system : SystemsBelow(boost->gameObject)) {
      EXPECT_TRUE(system->IsEmitting()) << system->gameObject->name;
      EXPECT_GT(system->ParticleCount(), 0) << system->gameObject->name;
    }
    std::vector<engine::TrailRenderer*> trails;
    boost->gameObject->GetComponentsInChildren(trails);
    for (engine::TrailRenderer* trail : trails) EXPECT_TRUE(trail->emitting) << trail->gameObject->name;

    hero->SetCombo(0);
    EXPECT_FALSE(PlayModel::stats.isImortal);
    Frames(1, false);
    for (engine::ParticleSystem* system : SystemsBelow(boost->gameObject))
      EXPECT_FALSE(system->IsEmitting()) << system->gameObject->name;
    for (engine::TrailRenderer* trail : trails) EXPECT_FALSE(trail->emitting) << trail->gameObject->name;
    app.StepSeconds(2, kStep);
    EXPECT_EQ(ParticlesBelow(boost->gameObject), 0);
  }
}

TEST_F(HeroCatalogTest, EveryHeroAndBoostTurnsIntoAShopPreview) {
  Load(kCatalogLevel);
  engine::GameObject* slot = engine::GameObject::Create("Slot");
  for (int id = 0; id < static_cast<int>(KelFactory::Heros::All().size()); ++id) {
    SCOPED_TRACE("hero " + std::to_string(id));
    Hero* item = Brimel::GameObjectEx::Clone(KelFactory::Heros::Get(id)->GetComponent<Hero>(),
                                             slot->transform, false, true);
    ASSERT_NE(item, nullptr);
    engine::GameObject* preview = item->gameObject;
    item->SetupForPreview(true, 200);
    app.Step(3, kStep);
    EXPECT_EQ(Below<Hero>(preview), nullptr);
    EXPECT_EQ(Below<HeroMovement>(preview), nullptr);
    EXPECT_EQ(Below<HeroDecal>(preview), nullptr);
    EXPECT_EQ(Below<HeroShadow>(preview), nullptr);
    EXPECT_EQ(Below<engine::Collider>(preview), nullptr);
    EXPECT_EQ(Below<Brimel::SimpleAnimation>(preview), nullptr);
    EXPECT_NE(preview->GetComponent<AutoRotate>(), nullptr);  // an obtainable skin spins
    EXPECT_EQ(preview->transform->LocalPosition(), glm::vec3(0));
    EXPECT_EQ(preview->transform->LocalScale(), glm::vec3(200));
    const engine::Transform* ball = preview->transform->Find("Visual/Bounce/Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->gameObject->GetComponent<engine::MeshRenderer>()->material);
    EXPECT_EQ(ball->LocalPosition(), glm::vec3(0));  // the ball at the slot's centre
    engine::Destroy(preview);
  }
  for (int id = 0; id < static_cast<int>(KelFactory::Boosts::All().size()); ++id) {
    SCOPED_TRACE("boost " + std::to_string(id));
    Boost* item = Brimel::GameObjectEx::Clone(KelFactory::Boosts::Get(id)->GetComponent<Boost>(),
                                              slot->transform, false, true);
    ASSERT_NE(item, nullptr);
    engine::GameObject* preview = item->gameObject;
    item->SetupForPreview(false, 100);
    app.StepSeconds(0.4f, kStep);
    EXPECT_EQ(preview->GetComponent<Boost>(), nullptr);
    EXPECT_EQ(preview->GetComponent<AutoRotate>(), nullptr);
    EXPECT_EQ(Below<engine::TrailRenderer>(preview), nullptr);
    EXPECT_EQ(preview->transform->LocalScale(), glm::vec3(100));
    for (engine::ParticleSystem* system : SystemsBelow(preview)) {
      EXPECT_GT(system->ParticleCount(), 0) << system->gameObject->name;
      EXPECT_NEAR(system->SizeScale(), 100, 1e-2f) << system->gameObject->name;
      EXPECT_EQ(system->gameObject->GetComponent<engine::ParticleSystemRenderer>()->sortingLayerName,
                "ShopEffects")
          << system->gameObject->name;
    }
    engine::Destroy(preview);
  }
}

}  // namespace
}  // namespace play_test
