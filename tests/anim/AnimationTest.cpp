// The clip player: curves on child properties, events once per pass, wrap modes, cross-fades.
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/TestApp.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// Collects what the clip events deliver, in order. It outlives each fixture, hence the clearing in
// SetUp.
std::vector<std::string> heard;

// Receives clip events by message name: the "message" values in the JSON clips below must match
// the names registered for this type.
class Listener : public Component {
  ENGINE_OBJECT(Listener, Component)

 public:
  void Hit(const std::string& argument) { heard.push_back(argument); }
  // Stops the player from inside its own event delivery, the case
  // AnEventThatStopsThePlayerEndsTheStep needs.
  void StopIt() {
    heard.push_back("stop");
    GetComponent<Animation>()->Stop();
  }
};
ENGINE_DEFINE_TYPE(Listener, "AnimationTestListener") {
  type.Message("Hit", &Listener::Hit);
  type.Message("StopIt", &Listener::StopIt);
}

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { heard.clear(); }

  // `json` holds only the members of the clip; the type and the outer braces are added here. The
  // tests then play the clip by the last part of its path, "Rise" for "Test/Rise".
  std::shared_ptr<AnimationClip> Clip(const std::string& name, const std::string& json) {
    auto clip = std::dynamic_pointer_cast<AnimationClip>(
        app.Resources().LoadJsonText("Test/" + name, R"({"$type": "AnimationClip", )" + json + "}"));
    // EXPECT rather than ASSERT, because ASSERT macros can only be used in functions that return
    // void; a clip that fails to load is returned as null.
    EXPECT_NE(clip, nullptr) << json;
    if (clip) clip->SetPath("Test/" + name);
    return clip;
  }
  // An object with a child "Arm/Hand", a player and a listener for events.
  Animation* MakePlayer(std::initializer_list<std::shared_ptr<AnimationClip>> clips) {
    GameObject* root = GameObject::Create("Root");
    GameObject* arm = GameObject::Create("Arm");
    arm->transform->SetParent(root->transform, false);
    GameObject* hand = GameObject::Create("Hand");
    hand->transform->SetParent(arm->transform, false);
    root->AddComponent<Listener>();
    auto* player = root->AddComponent<Animation>();
    for (const auto& c : clips) player->AddClip(c);
    return player;
  }
  Transform* Hand(Animation* player) { return player->transform->Find("Arm/Hand"); }

  TestApp app;
};

// Both tangents equal the slope between the keys, (2 - 0) / (1 - 0) = 2, so the curve is the
// straight line y = 2t and the expected heights can be read off the time.
constexpr const char* kRise =
    R"("curves": [{"path": "Arm/Hand", "property": "localPosition.y",
                   "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 2, "inTangent": 2}]}}])";

TEST_F(AnimationTest, CurvesDriveTheNamedChildProperty) {
  Animation* player = MakePlayer({Clip("Rise", std::string(kRise) + R"(, "wrapMode": 3)")});
  Hand(player)->SetLocalPosition({5, 0, 7});
  auto state = player->Play("Rise");
  ASSERT_NE(state, nullptr);
  // The clip gives no "length", so the 1 second comes from its last key.
  EXPECT_FLOAT_EQ(state->Length(), 1.0f);
  // 30 steps of 1/60 make 0.5 seconds, so y = 2 * 0.5 = 1. The 60 steps further down lead to 1.5
  // seconds, past the end, where y stays at 2.
  app.Step(30, 1.0f / 60);
  EXPECT_NEAR(Hand(player)->LocalPosition().y, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Hand(player)->LocalPosition().x, 5.0f);  // axes the clip leaves alone stay
  EXPECT_FLOAT_EQ(Hand(player)->LocalPosition().z, 7.0f);
  app.Step(60, 1.0f / 60);
  EXPECT_FLOAT_EQ(Hand(player)->LocalPosition().y, 2.0f);
  EXPECT_TRUE(state->IsPlaying());  // clamp forever holds the end and goes on playing
}

TEST_F(AnimationTest, LoopEventsFireOncePerPassWhateverTheFrameStep) {
  const std::string events =
      R"("length": 1, "wrapMode": 1, "events": [{"time": 0, "message": "Hit", "argument": "start"},
         {"time": 0.3, "message": "Hit", "argument": "a"}, {"time": 0.9, "message": "Hit", "argument": "b"}])";
  Animation* player = MakePlayer({Clip("Loop", events)});
  // The steps range from fine to coarse; at 0.3 a single step crosses the loop edge, going from
  // 0.9 to 1.2, and must still deliver "start".
  for (float dt : {1.0f / 60, 0.1f, 0.3f}) {
    heard.clear();
    // The clip is still looping from the round before, yet each round expects "start" first, so
    // Play has to begin it anew.
    player->Play("Loop");
    app.StepSeconds(2.4f, dt);
    // 2.4 seconds hold two full passes and 0.4 of a third: "start" at 0, 1 and 2, "a" at 0.3, 1.3
    // and 2.3, "b" at 0.9 and 1.9, eight events in all.
    const std::vector<std::string> expected = {"start", "a", "b", "start", "a", "b", "start", "a"};
    EXPECT_EQ(heard, expected) << "dt " << dt;
  }
}

TEST_F(AnimationTest, AOnceClipFiresItsLastEventAndStopsOnItsEndPose) {
  Animation* player = MakePlayer({Clip(
      "Rise", std::string(kRise) + R"(, "events": [{"time": 1, "message": "Hit", "argument": "end"}])")});
  auto state = player->Play("Rise");
  // Stops just short of the event at 1, so nothing may have been heard yet.
  app.StepSeconds(0.9f, 0.1f);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(player->IsPlaying());
  // Runs well past the end: the event on the very last instant must fire exactly once, and the
  // hand must keep the end height of 2.
  app.StepSeconds(1.0f, 0.1f);
  EXPECT_EQ(heard, std::vector<std::string>{"end"});
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(state->IsPlaying());
  EXPECT_FLOAT_EQ(Hand(player)->LocalPosition().y, 2.0f);
}

TEST_F(AnimationTest, PingPongFiresOnTheWayThereAndBack) {
  Animation* player = MakePlayer({Clip("Swing", std::string(kRise) + R"(, "wrapMode": 2,
      "events": [{"time": 0.25, "message": "Hit", "argument": "quarter"}, {"time": 0.75, "message": "Hit", "argument": "three"}])")});
  player->Play("Swing");
  // The clip runs up to 1 and back to 0.5, passing 0.25, 0.75 and then 0.75 again; the height
  // there is 2 * 0.5 = 1.
  app.StepSeconds(1.5f, 0.1f);
  EXPECT_NEAR(Hand(player)->LocalPosition().y, 1.0f, 0.01f);  // half way back down
  const std::vector<std::string> expected = {"quarter", "three", "three"};
  EXPECT_EQ(heard, expected);
  // At 2 seconds in total the clip is back at its start and has passed 0.25 on the way down.
  app.StepSeconds(0.5f, 0.1f);
  EXPECT_EQ(heard.back(), "quarter");
}

TEST_F(AnimationTest, AnEventThatStopsThePlayerEndsTheStep) {
  Animation* player = MakePlayer({Clip("Stopper", R"("length": 1, "wrapMode": 1, "events": [
      {"time": 0.1, "message": "StopIt"}, {"time": 0.2, "message": "Hit", "argument": "late"}])")});
  player->Play("Stopper");
  // The step of 0.3 covers the events at 0.1 and 0.2, so "late" would be heard if delivery went on
  // after the stop.
  app.Step(1, 0.3f);  // one step over both events
  EXPECT_EQ(heard, std::vector<std::string>{"stop"});
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AnimationTest, RewindReplaysTheStartAndStopRewindsToo) {
  Animation* player = MakePlayer({Clip(
      "Loop",
      R"("length": 1, "wrapMode": 1, "events": [{"time": 0, "message": "Hit", "argument": "start"}])")});
  auto state = player->Play("Loop");
  app.StepSeconds(0.5f, 0.1f);
  player->Rewind();
  EXPECT_FLOAT_EQ(state->time, 0);
  // Half a second does not complete a pass, so the second "start" can only come from the rewind,
  // which makes the event at time 0 due again.
  app.Step(1, 0.1f);
  EXPECT_EQ(heard.size(), 2u);
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FLOAT_EQ(state->time, 0);
  // A stopped player stands at time 0 as well, but a whole second must add no event.
  app.StepSeconds(1, 0.1f);
  EXPECT_EQ(heard.size(), 2u);
}

// Low holds the scale at 0 and High at 1, so the blended value directly shows High's share of the
// mix.
TEST_F(AnimationTest, CrossFadeBlendsIntoTheNewClipAndStopsTheOld) {
  auto low =
      Clip("Low", R"("length": 1, "wrapMode": 1, "curves": [{"path": "Arm/Hand", "property": "localScale.x",
      "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]}}])");
  auto high =
      Clip("High", R"("length": 1, "wrapMode": 1, "curves": [{"path": "Arm/Hand", "property": "localScale.x",
      "curve": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]}}])");
  Animation* player = MakePlayer({low, high});
  player->Play("Low");
  app.Step();
  EXPECT_FLOAT_EQ(Hand(player)->LocalScale().x, 0.0f);
  auto state = player->CrossFade("High", 1.0f, Animation::PlayMode::StopAll);
  // Half of the 1 second fade gives 0 * 0.5 + 1 * 0.5 = 0.5, with the old clip still playing.
  // After 0.6 seconds more the fade is over and only High is left.
  app.StepSeconds(0.5f, 0.1f);
  EXPECT_NEAR(Hand(player)->LocalScale().x, 0.5f, 0.02f);
  EXPECT_TRUE(player->IsPlaying("Low"));
  app.StepSeconds(0.6f, 0.1f);
  EXPECT_FLOAT_EQ(Hand(player)->LocalScale().x, 1.0f);
  EXPECT_FALSE(player->IsPlaying("Low"));
  EXPECT_TRUE(state->IsPlaying());
}

TEST_F(AnimationTest, ColourAlphaAndActiveAreAnimated) {
  GameObject* root = GameObject::Create("Panel", true);
  auto* group = root->AddComponent<CanvasGroup>();
  GameObject* icon = GameObject::Create("Icon", true);
  icon->transform->SetParent(root->transform, false);
  auto* image = icon->AddComponent<Image>();
  image->color = Color(0.2f, 0.4f, 0.6f, 1);
  auto* player = root->AddComponent<Animation>();
  player->playAutomatically = true;
  // "active" is a number in the clip: its keys hold 1 until 0.49 and drop to 0 at 0.5, which makes
  // a near step instead of a slow slope.
  player->clip = Clip("Fade", R"("length": 1, "wrapMode": 3, "curves": [
      {"path": "", "property": "alpha", "curve": {"keys": [{"time": 0, "value": 1, "outTangent": -1},
                                                            {"time": 1, "value": 0, "inTangent": -1}]}},
      {"path": "Icon", "property": "color.a", "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 0.5},
                                                                  {"time": 1, "value": 0.5, "inTangent": 0.5}]}},
      {"path": "Icon", "property": "active", "curve": {"keys": [{"time": 0, "value": 1}, {"time": 0.49, "value": 1},
                                                                 {"time": 0.5, "value": 0}]}}])");
  // The clip was assigned after the component had been added, so it is switched off and on to go
  // through enabling again with the clip in place.
  player->SetEnabled(false);
  player->SetEnabled(true);  // plays its clip by itself
  app.StepSeconds(0.25f, 0.05f);
  // At 0.25 seconds the group's alpha is 1 - 0.25 = 0.75 and the icon's is 0.5 * 0.25 = 0.125; the
  // icon's green keeps its 0.4, as the clip names only the alpha channel.
  EXPECT_NEAR(group->alpha, 0.75f, 0.01f);
  EXPECT_NEAR(image->color.a, 0.125f, 0.01f);
  EXPECT_FLOAT_EQ(image->color.g, 0.4f);
  EXPECT_TRUE(icon->ActiveSelf());
  // Reaches 1.25 seconds, where each curve holds its last key: the icon is inactive and the
  // group's alpha is 0.
  app.StepSeconds(1, 0.05f);
  EXPECT_FALSE(icon->ActiveSelf());
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

// An unknown clip name gives a null state, while a clip whose curves find no target still plays.
// The root's scale stays 1, so the value 3 meant for the absent child did not land on the root.
TEST_F(AnimationTest, UnknownClipsAndMissingTargetsAreReportedNotFatal) {
  Animation* player =
      MakePlayer({Clip("Lost", R"("length": 1, "curves": [{"path": "Nobody", "property": "localScale.x",
      "curve": {"keys": [{"time": 0, "value": 3}]}}, {"path": "", "property": "wobble", "curve": {}}])")});
  EXPECT_EQ(player->Play("Nothing"), nullptr);
  EXPECT_NE(player->Play("Lost"), nullptr);
  app.Step(5);
  EXPECT_FLOAT_EQ(player->transform->LocalScale().x, 1.0f);
}

TEST_F(AnimationTest, AKeptStateOutlivesItsPlayer) {
  Animation* player = MakePlayer({Clip("Rise", kRise)});
  auto state = player->Play("Rise");
  // Destroys the player while the test still holds the state; the state must then report that it
  // is not playing and still know its clip's length of 1.
  DestroyImmediate(player->gameObject);
  EXPECT_FALSE(state->IsPlaying());
  EXPECT_FLOAT_EQ(state->Length(), 1.0f);
}

}  // namespace
