// The hero gallery, headless: every skin and effect comes out of its template, the skins burst and come
// back on the gallery's beat, and the effects play.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "showcase/ShowcaseGallery.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

TEST(HeroGalleryScene, ShowsEverySkinAndEffectAndBurstsTheSkinsInTurn) {
  testing_support::TestApp app;
  ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/HeroGallery"));
  GameObject* root = app.Find("Gallery");
  ASSERT_NE(root, nullptr);
  auto* gallery = root->GetComponent<Brimel::ShowcaseGallery>();
  ASSERT_NE(gallery, nullptr);
  EXPECT_EQ(gallery->BallCount(), 16);
  EXPECT_EQ(gallery->EffectCount(), 12);

  app.StepSeconds(0.5f);
  for (int i = 0; i < gallery->EffectCount(); ++i) {
    GameObject* ball = app.Find("Gallery/Effect_" + std::to_string(i) + "/Ball");
    ASSERT_NE(ball, nullptr) << i;
    ASSERT_EQ(ball->transform->ChildCount(), 1) << i;
    const auto* effect = ball->transform->GetChild(0)->gameObject->GetComponent<ParticleSystem>();
    ASSERT_NE(effect, nullptr) << i;
    EXPECT_TRUE(effect->IsEmitting()) << i;
  }
  GameObject* visual = app.Find("Gallery/Skin_0")->transform->GetChild(2)->gameObject;
  EXPECT_TRUE(visual->ActiveSelf());

  // The first burst comes a second in: the balls hide while their bursts fly, then come back.
  app.StepSeconds(0.6f);
  EXPECT_FALSE(visual->ActiveSelf());
  EXPECT_GT(app.Find("Gallery/Skin_0")->transform->ChildCount(), 3);
  app.StepSeconds(1.0f);
  EXPECT_TRUE(visual->ActiveSelf());
}

}  // namespace
