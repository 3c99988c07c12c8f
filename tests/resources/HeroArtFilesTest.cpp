// The ball skins and combo effects in the resource tree, as the hero and boost templates use them: each
// skin's visual bounces (touching down where it raises the splash event) and squashes while pressing,
// its death burst plays once and ends, its splash is a decal; each effect waits to be played, plays in
// every part, grows with what carries it, ends when stopped, and no two look alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "frame/SimpleAnimation.h"
#include "platform/anim/Animation.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Material.h"
#include "platform/assets/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

// Each name is a folder under Game/HeroArt that must hold Visual, DeathBurst and SplashDecal. The
// length of this list is also the number of distinct looks and splats expected, so a name entered
// twice fails those checks: 12 entries would then give 11 looks.
const char* const kHeroSkins[] = {"Classic", "Beach", "Football",  "Smiley", "Saturn",     "Earth",
                                  "Neon",    "Lava",  "Bubblegum", "Disco",  "Peppermint", "EightBall"};
// Each name is a folder under Game/BoostArt with an Effect template, and the length is the number
// of distinct looks expected.
const char* const kBoostEffects[] = {"Fire",   "Sparkles", "Rainbow", "SmokeRings", "Lightning",
                                     "Hearts", "Stars",    "Snow",    "Bubbles"};

// Makes a colour usable as part of a set key. Three decimals are kept, so colours that differ by
// less than that can count as the same look.
std::string ColorText(const Color& c) {
  return fmt::format("{:.3f},{:.3f},{:.3f},{:.3f}", c.r, c.g, c.b, c.a);
}

// Shared by every listener in the scene, so a test sets it to zero before each stretch it wants to
// count.
int touchDowns = 0;

// Stands in for whatever answers the splash event in the game: it registers a message named
// "Instantiate", and each one that arrives adds to touchDowns.
class TouchDownListener : public Component {
  ENGINE_OBJECT(TouchDownListener, Component)

 public:
  void Instantiate() { ++touchDowns; }
};
ENGINE_DEFINE_TYPE(TouchDownListener, "HeroArtTestTouchDownListener") {
  type.Message("Instantiate", &TouchDownListener::Instantiate);
}

// Gives null when the prefab does not load or has no root, which callers must assert on. The clone
// is theirs to destroy.
GameObject* CloneTemplate(testing_support::TestApp& app, const std::string& path) {
  auto prefab = app.Resources().Load<Prefab>(path);
  if (!prefab || !prefab->Root()) return nullptr;
  return engine::Instantiate(prefab->Root());
}

// Walks the tree with its own stack, root included and a parent before its children. The order is
// fixed for a given hierarchy, which matters where a look is built by joining the parts.
std::vector<ParticleSystem*> SystemsBelow(GameObject* root) {
  std::vector<ParticleSystem*> out;
  std::vector<Transform*> open = {root->transform};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    if (auto* s = t->gameObject->GetComponent<ParticleSystem>()) out.push_back(s);
    for (Transform* c : t->Children()) open.push_back(c);
  }
  return out;
}

int ParticlesBelow(GameObject* root) {
  int n = 0;
  for (ParticleSystem* s : SystemsBelow(root)) n += s->ParticleCount();
  return n;
}

// Clip 0 is the bounce and clip 1 the press. An ASSERT that fails returns from the whole test, so
// the skins after it go unchecked.
TEST(HeroArtFiles, EverySkinBouncesTouchingDownAtTheSplashEventAndSquashesWhilePressing) {
  testing_support::TestApp app;
  std::set<std::string> looks;
  for (const char* skin : kHeroSkins) {
    SCOPED_TRACE(skin);
    GameObject* visual = CloneTemplate(app, fmt::format("Game/HeroArt/{}/Visual", skin));
    ASSERT_NE(visual, nullptr);
    visual->AddComponent<TouchDownListener>();
    auto* player = visual->GetComponent<Brimel::SimpleAnimation>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->target.Get(), visual->GetComponent<Animation>());
    Transform* bounce = visual->transform->Find("Bounce");
    ASSERT_NE(bounce, nullptr);

    touchDowns = 0;
    ASSERT_NE(player->PlayById(0), nullptr);
    float highest = 0;
    int downs = 0;
    // 80 frames at 60 a second is about 1.33 seconds, in which at least two touchdowns must fall.
    for (int frame = 0; frame < 80; ++frame) {
      app.Step(1, 1.0f / 60);
      const float y = bounce->LocalPosition().y;
      highest = std::max(highest, y);
      // A count above the last one seen means the event came during this step, so the height and
      // scale just read belong to the frame of the touchdown.
      if (touchDowns > downs) {
        downs = touchDowns;
        EXPECT_LT(y, 0.08f) << "frame " << frame;  // the event comes as the ball meets the ring
        EXPECT_LT(bounce->LocalScale().y, 0.95f);  // squashed against it
      }
    }
    EXPECT_GE(touchDowns, 2);
    EXPECT_GT(highest, 0.4f);

    ASSERT_NE(player->PlayById(1), nullptr);
    // Cleared after the switch of clips, so the bounce's touchdowns do not count against the
    // press.
    touchDowns = 0;
    for (int frame = 0; frame < 30; ++frame) {
      app.Step(1, 1.0f / 60);
      // Checked from the first step on: whatever height the bounce had reached, one frame of the
      // press must already bring the ball down.
      EXPECT_LT(bounce->LocalPosition().y, 0.01f);
      EXPECT_LT(bounce->LocalScale().y, 1.0f);
    }
    EXPECT_EQ(touchDowns, 0);  // pressing leaves no splashes of its own

    const Transform* ball = visual->transform->Find("Bounce/Ball");
    ASSERT_NE(ball, nullptr);
    const auto* renderer = ball->gameObject->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->material);
    const Material& m = *renderer->material;
    // A skin may have no texture and then differs by its colour alone. With one, the width is
    // twice the height, such as 256 by 128.
    if (auto texture = m.MainTexture()) {
      EXPECT_EQ(texture->width, 2 * texture->height);  // wraps the sphere
      EXPECT_LE(texture->width, 256);
    }
    // Skins may share a colour if their textures differ, or a texture if their colours do.
    looks.insert(
        fmt::format("{}|{}", ColorText(m.GetMainColor()), m.MainTexture() ? m.MainTexture()->Path() : ""));
    Destroy(visual);
    app.Step(1);
  }
  EXPECT_EQ(looks.size(), std::size(kHeroSkins));  // no two skins alike
}

// The hero makes its burst with the level, so a clone waits; played, it bursts once and ends.
TEST(HeroArtFiles, EveryDeathBurstWaitsWhenClonedThenPlaysOnceAndEnds) {
  testing_support::TestApp app;
  for (const char* skin : kHeroSkins) {
    SCOPED_TRACE(skin);
    GameObject* burst = CloneTemplate(app, fmt::format("Game/HeroArt/{}/DeathBurst", skin));
    ASSERT_NE(burst, nullptr);
    auto* system = burst->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->main.loop);
    app.Step(3, 1.0f / 60);
    EXPECT_EQ(ParticlesBelow(burst), 0);
    system->Play(true);
    app.Step(3, 1.0f / 60);
    EXPECT_GT(ParticlesBelow(burst), 30);
    app.StepSeconds(1.5f);
    EXPECT_FALSE(system->IsAlive(true));
    Destroy(burst);
  }
}

TEST(HeroArtFiles, EverySplashIsADecalWithItsOwnSplat) {
  testing_support::TestApp app;
  std::set<std::string> splats;
  for (const char* skin : kHeroSkins) {
    SCOPED_TRACE(skin);
    // The prefab's own root is inspected without cloning, as nothing has to run.
    auto prefab = app.Resources().Load<Prefab>(fmt::format("Game/HeroArt/{}/SplashDecal", skin));
    ASSERT_TRUE(prefab && prefab->Root());
    const auto* renderer = prefab->Root()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->material);
    EXPECT_EQ(renderer->material->shader, "Decal");
    auto texture = renderer->material->MainTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_LE(texture->width, 128);
    // Keyed by path, so two skins using the same splat file leave the set one short.
    splats.insert(texture->Path());
  }
  EXPECT_EQ(splats.size(), std::size(kHeroSkins));
}

TEST(HeroArtFiles, EveryEffectWaitsToBePlayedPlaysInEveryPartAndEndsWhenStopped) {
  testing_support::TestApp app;
  std::set<std::string> looks;
  for (const char* name : kBoostEffects) {
    SCOPED_TRACE(name);
    GameObject* effect = CloneTemplate(app, fmt::format("Game/BoostArt/{}/Effect", name));
    ASSERT_NE(effect, nullptr);
    auto* root = effect->GetComponent<ParticleSystem>();
    ASSERT_NE(root, nullptr);
    // The hero carries its effect all the time and plays it only at full combo.
    app.StepSeconds(0.3f);
    // Still empty after 0.3 seconds, which shows that no part starts by itself.
    EXPECT_EQ(ParticlesBelow(effect), 0);

    // Only the root is told to play, yet the loop below expects live particles in every system
    // under it.
    root->Play(true);
    app.StepSeconds(0.4f);
    std::string look;
    for (ParticleSystem* s : SystemsBelow(effect)) {
      EXPECT_GT(s->ParticleCount(), 0) << s->gameObject->name;
      const auto* renderer = s->gameObject->GetComponent<ParticleSystemRenderer>();
      ASSERT_TRUE(renderer && renderer->material) << s->gameObject->name;
      // Joins material and start colour of every part, so effects may share some parts as long as
      // the whole differs.
      look += renderer->material->Path() + ColorText(s->main.startColor.color) + ";";
    }
    looks.insert(look);
    // A preview shows the effect scaled up: every part of it grows, not only the root.
    effect->transform->SetLocalScale({2, 2, 2});
    // Only the root's scale was set, so a part reports 2 only if it takes in the scale of its
    // parents.
    for (ParticleSystem* s : SystemsBelow(effect))
      EXPECT_NEAR(s->SizeScale(), 2, 1e-4) << s->gameObject->name;

    root->Stop(true);
    // Leaves two seconds for particles already in the air to run out before the effect must be
    // dead.
    app.StepSeconds(2.0f);
    EXPECT_FALSE(root->IsAlive(true));
    Destroy(effect);
    app.Step(1);
  }
  EXPECT_EQ(looks.size(), std::size(kBoostEffects));
}

}  // namespace
