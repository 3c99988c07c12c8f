// The order of lifecycle callbacks, including objects created, disabled or destroyed during an update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "support/TestApp.h"

using namespace engine;
using testing_support::TestApp;

namespace {

std::vector<std::string> calls;

class Recorder : public Component {
  ENGINE_OBJECT(Recorder, Component)

 public:
  std::string tag = "r";
  void Awake() override { calls.push_back(tag + ".Awake"); }
  void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
  void Start() override { calls.push_back(tag + ".Start"); }
  void Update() override {
    calls.push_back(tag + ".Update");
    if (onUpdate) onUpdate(this);
  }
  void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
  void OnApplicationPause(bool paused) override { calls.push_back(tag + (paused ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { calls.push_back(tag + ".Quit"); }
  void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
  std::function<void(Recorder*)> onUpdate;
};

ENGINE_DEFINE_TYPE(Recorder, "LifecycleRecorder") {
  type.Field("tag", &Recorder::tag);
}

Recorder* Make(const std::string& tag, GameObject* go = nullptr) {
  if (!go) go = GameObject::Create(tag);
  auto* r = go->AddComponent<Recorder>();
  // Awake and OnEnable already ran inside AddComponent; name the recorder for later calls.
  r->tag = tag;
  return r;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  TestApp app;
};

TEST_F(LifecycleTest, FullOrderOverALife) {
  Recorder* r = Make("a");
  calls.clear();
  app.Step();
  app.Step();
  r->gameObject->SetActive(false);
  app.Step();
  r->gameObject->SetActive(true);
  app.GetEngine().SetPaused(true);
  app.GetEngine().SetPaused(false);
  Destroy(r->gameObject);
  app.Step();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate",
                                      "a.OnDisable", "a.OnEnable", "a.Pause", "a.Resume", "a.Update",
                                      "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, AwakeAndEnableRunInAddComponentStartBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("x");
  auto* r = go->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  app.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  EXPECT_TRUE(r->IsActiveAndEnabled());
}

TEST_F(LifecycleTest, InactiveObjectIsAwakenedOnlyWhenActivated) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child");
  child->transform->SetParent(parent->transform);
  child->AddComponent<Recorder>();
  app.Step();
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  Recorder* a = Make("a");
  a->onUpdate = [](Recorder* self) {
    self->onUpdate = nullptr;
    Make("b");
  };
  app.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "a.Start", "a.Update", "r.Awake",
                                             "r.OnEnable", "a.LateUpdate"}));
  calls.clear();
  app.Step();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledDuringUpdateGetsNoLaterCallsThisFrame) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  app.Step();
  calls.clear();
  a->onUpdate = [b](Recorder*) { b->SetEnabled(false); };
  app.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.OnDisable", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringUpdateLivesToTheEndOfTheFrame) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  app.Step();
  calls.clear();
  Handle<GameObject> bObject(b->gameObject);
  a->onUpdate = [b](Recorder*) { Destroy(b->gameObject); };
  app.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                             "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(bObject);
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateSkipsTheRestOfTheWalk) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  app.Step();
  calls.clear();
  a->onUpdate = [b](Recorder*) { DestroyImmediate(b->gameObject); };
  app.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
  GameObject* parent = GameObject::Create("p");
  Recorder* child = Make("c");
  child->transform->SetParent(parent->transform);
  Handle<Recorder> handle(child);
  app.Step();
  calls.clear();
  Destroy(parent);
  app.Step();
  EXPECT_FALSE(handle);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(app.GetScene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsForGameTime) {
  Recorder* a = Make("a");
  Handle<GameObject> handle(a->gameObject);
  Destroy(a->gameObject, 0.5f);
  app.Step(29, 1.0f / 60);  // 0.483 s
  EXPECT_TRUE(handle);
  app.Step(2, 1.0f / 60);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DelayedDestructionStandsStillAtTimeScaleZero) {
  Recorder* a = Make("a");
  Handle<GameObject> handle(a->gameObject);
  Destroy(a->gameObject, 0.1f);
  Time::SetTimeScale(0);
  app.StepSeconds(1);
  EXPECT_TRUE(handle);
  Time::SetTimeScale(1);
  app.StepSeconds(0.2f);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, QuitReachesLiveComponents) {
  Make("a");
  Recorder* b = Make("b");
  b->SetEnabled(false);
  app.Step();
  calls.clear();
  app.GetEngine().Shutdown();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Quit"}));
}

TEST_F(LifecycleTest, CloneIsAwakenedWithItsFieldsCopied) {
  Recorder* original = Make("orig");
  calls.clear();
  GameObject* clone = Instantiate(original->gameObject);
  EXPECT_EQ(calls, (std::vector<std::string>{"orig.Awake", "orig.OnEnable"}));
  EXPECT_EQ(clone->name, "orig(Clone)");
}

}  // namespace
