// The order of lifecycle callbacks, including objects created, disabled or destroyed during an update.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// Logs every callback as "tag.Callback" in one shared list and compares the whole list, so a
// missing, extra or misplaced call fails a test. Recorder does the logging, and its hooks let a
// test act from inside Awake, OnEnable, Update or OnDisable. The first tests follow ordinary lives
// frame by frame; the later ones run tables of cases in which a hook moves or destroys objects
// while the tree is being activated, deactivated or destroyed. Building objects logs too, so most
// tests clear the list just before the part they check.
std::vector<std::string> calls;

// Runs a hook once: it is taken out before the call, so it may destroy its owner.
void Fire(std::function<void()>& hook) {
  if (!hook) return;
  std::function<void()> once = std::move(hook);
  // A moved-from function may still hold something; clearing it makes sure that a later callback
  // finds no hook.
  hook = nullptr;
  once();
}

class Recorder : public Component {
  ENGINE_OBJECT(Recorder, Component)

 public:
  // Shows up in a log when a recorder is awakened before anyone has named it.
  std::string tag = "r";
  void Awake() override {
    calls.push_back(tag + ".Awake");
    Fire(onAwake);
  }
  void OnEnable() override {
    calls.push_back(tag + ".OnEnable");
    Fire(onEnable);
  }
  void Start() override { calls.push_back(tag + ".Start"); }
  void Update() override {
    calls.push_back(tag + ".Update");
    // Unlike the other hooks this one stays in place and runs every frame, until it is set to
    // null.
    if (onUpdate) onUpdate(this);
  }
  void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
  void OnApplicationPause(bool paused) override { calls.push_back(tag + (paused ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { calls.push_back(tag + ".Quit"); }
  void OnDisable() override {
    calls.push_back(tag + ".OnDisable");
    Fire(onDisable);
  }
  void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
  std::function<void(Recorder*)> onUpdate;
  std::function<void()> onAwake, onEnable, onDisable;  // each runs once
};

ENGINE_DEFINE_TYPE(Recorder, "LifecycleRecorder") {
  // Registered so that Instantiate copies the tag, which the clone test depends on.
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
  // The list is global, so entries from the previous test would otherwise still be in it.
  void SetUp() override { calls.clear(); }
  TestApp app;
};

TEST_F(LifecycleTest, FullOrderOverALife) {
  Recorder* r = Make("a");
  calls.clear();
  app.Step();
  app.Step();
  // Deactivation calls OnDisable at once, and the step after it logs nothing. Activating again
  // brings OnEnable, but neither Awake nor Start a second time.
  r->gameObject->SetActive(false);
  app.Step();
  r->gameObject->SetActive(true);
  app.GetEngine().SetPaused(true);
  app.GetEngine().SetPaused(false);
  // Only marks the object: it still gets Update and LateUpdate in the next step, and OnDisable and
  // OnDestroy follow at the end of that frame.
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
  // The child is active itself but not in the hierarchy, so its recorder is not even awakened.
  child->transform->SetParent(parent->transform);
  child->AddComponent<Recorder>();
  app.Step();
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  // Awakened inside SetActive, without waiting for a step.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  Recorder* a = Make("a");
  a->onUpdate = [](Recorder* self) {
    // Without this, every later Update of a would make another b.
    self->onUpdate = nullptr;
    Make("b");
  };
  app.Step();
  // The new recorder logs as "r" because Make names it only after AddComponent returns. It gets no
  // Start, Update or LateUpdate in the frame that made it.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "a.Start", "a.Update", "r.Awake",
                                             "r.OnEnable", "a.LateUpdate"}));
  calls.clear();
  app.Step();
  // Start for the newcomer comes before any Update of the frame, even that of the older a.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledDuringUpdateGetsNoLaterCallsThisFrame) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  app.Step();
  calls.clear();
  // Runs before b's turn in the same frame, so b loses both its Update and its LateUpdate, while
  // OnDisable is called on the spot.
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
  // Destroy, unlike DestroyImmediate in the next test, leaves b its full frame before it goes.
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
  // OnDisable and OnDestroy run inside a's Update, and the walk must then pass over b without
  // touching it.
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
  // The parent has no recorder, so the object count is what shows that it went along with the
  // child.
  EXPECT_EQ(app.GetScene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsForGameTime) {
  Recorder* a = Make("a");
  Handle<GameObject> handle(a->gameObject);
  Destroy(a->gameObject, 0.5f);
  app.Step(29, 1.0f / 60);  // 0.483 s
  EXPECT_TRUE(handle);
  // 31 steps make about 0.517 s. A check after 30 would sit right at 0.5 s, where rounding
  // decides.
  app.Step(2, 1.0f / 60);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DelayedDestructionStandsStillAtTimeScaleZero) {
  Recorder* a = Make("a");
  Handle<GameObject> handle(a->gameObject);
  Destroy(a->gameObject, 0.1f);
  // A whole second of steps now adds no game time, so the delay of 0.1 s does not start to run out
  // until the scale is back at 1.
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
  // The disabled b hears nothing of the shutdown.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Quit"}));
}

TEST_F(LifecycleTest, CloneIsAwakenedWithItsFieldsCopied) {
  Recorder* original = Make("orig");
  calls.clear();
  GameObject* clone = Instantiate(original->gameObject);
  // The tag is "orig", not "r", so the fields were copied before Awake ran.
  EXPECT_EQ(calls, (std::vector<std::string>{"orig.Awake", "orig.OnEnable"}));
  EXPECT_EQ(clone->name, "orig(Clone)");
}

// ---- Callbacks that change the tree while a walk visits it ----------------------------------------

// A parent with three children, each with a recorder tagged prefix + "a", "b", "c". The children are
// awoken only if the parent is active.
struct Family {
  GameObject* parent = nullptr;
  Recorder* a = nullptr;
  Recorder* b = nullptr;
  Recorder* c = nullptr;
};

Family MakeFamily(bool active, const std::string& prefix = "") {
  Family f;
  f.parent = GameObject::Create(prefix + "p");
  f.parent->SetActive(active);
  for (Recorder** slot : {&f.a, &f.b, &f.c}) {
    const std::string tag = prefix + static_cast<char>('a' + (slot - &f.a));
    GameObject* child = GameObject::Create(tag);
    // Kept inactive while the recorder is added, so Awake waits until the tag is set and the child
    // has its parent. Otherwise the first calls would be logged as "r".
    child->SetActive(false);
    Recorder* r = child->AddComponent<Recorder>();
    r->tag = tag;
    child->transform->SetParent(f.parent->transform);
    // Awakens the recorder only under an active parent; under an inactive one it waits for the
    // parent's activation.
    child->SetActive(true);
    *slot = r;
  }
  return f;
}

// Every component at or below `object` is live exactly when `object` is active in the hierarchy.
void ExpectSubtreeFollows(GameObject* object, bool active) {
  EXPECT_EQ(object->ActiveInHierarchy(), active) << object->name;
  for (const auto& c : object->Components())
    if (c.get() != object->transform) {
      EXPECT_EQ(c->IsActiveAndEnabled(), active) << object->name;
    }
  // Hands the same value down, so this suits only trees in which no object below is deactivated by
  // itself.
  for (Transform* child : object->transform->Children()) ExpectSubtreeFollows(child->gameObject, active);
}

struct TreeCase {
  const char* what;
  std::function<void(const Family&)> hook;
  std::vector<std::string> expected;
};

TEST_F(LifecycleTest, DeactivationReachesEverySiblingWhateverOnDisableDoes) {
  // Declared before the cases because the last one captures it by reference; the loop fills it
  // anew each time.
  Family other;
  // A child moved out to the top level is no longer under the inactive parent. So a, already
  // disabled, is enabled again, while b, taken away before its turn, is never disabled at all. In
  // every case c must still be reached.
  const TreeCase cases[] = {
      {"a leaves its parent",
       [](const Family& f) { f.a->transform->SetParent(nullptr); },
       {"a.OnDisable", "a.OnEnable", "b.OnDisable", "c.OnDisable"}},
      {"a destroys itself",
       [](const Family& f) { DestroyImmediate(f.a->gameObject); },
       {"a.OnDisable", "a.OnDestroy", "b.OnDisable", "c.OnDisable"}},
      {"a destroys b",
       [](const Family& f) { DestroyImmediate(f.b->gameObject); },
       {"a.OnDisable", "b.OnDisable", "b.OnDestroy", "c.OnDisable"}},
      {"a takes b away",
       [](const Family& f) { f.b->transform->SetParent(nullptr); },
       {"a.OnDisable", "c.OnDisable"}},
      {"a deactivates another family whose first child leaves",
       [&other](const Family&) {
         // Puts a second walk with the same disturbance inside the first: xa leaves its parent
         // while a's OnDisable is still running. The inner walk has to finish with xb and xc
         // before the outer one goes on to b and c.
         other.a->onDisable = [&other] { other.a->transform->SetParent(nullptr); };
         other.parent->SetActive(false);
       },
       {"a.OnDisable", "xa.OnDisable", "xa.OnEnable", "xb.OnDisable", "xc.OnDisable", "b.OnDisable",
        "c.OnDisable"}},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Family f = MakeFamily(true);
    other = MakeFamily(true, "x");
    // Drops what building the two families and destroying those of the previous case has logged.
    calls.clear();
    f.a->onDisable = [&c, f] { c.hook(f); };
    f.parent->SetActive(false);
    EXPECT_EQ(calls, c.expected);
    ExpectSubtreeFollows(f.parent, false);
    // Only the last case deactivates the other family, so its own flag tells which state to
    // expect.
    ExpectSubtreeFollows(other.parent, other.parent->ActiveSelf());
    app.GetScene().DestroyAll();
  }
}

TEST_F(LifecycleTest, ActivationReachesEverySiblingWhateverAwakeOrOnEnableDoes) {
  struct Case {
    const char* what;
    // Chooses whether the hook is hung on a's Awake or on its OnEnable.
    bool inAwake;
    std::function<void(const Family&)> hook;
    std::vector<std::string> expected;
  };
  // Leaving the parent does not stop a from being enabled, since it is active at the top level as
  // well. When a destroys itself it is already live, so OnDisable and OnDestroy follow. When b is
  // destroyed before its turn it was never awakened, and so it logs nothing, not even OnDestroy.
  const Case cases[] = {
      {"a leaves its parent in Awake",
       true,
       [](const Family& f) { f.a->transform->SetParent(nullptr); },
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}},
      {"a leaves its parent in OnEnable",
       false,
       [](const Family& f) { f.a->transform->SetParent(nullptr); },
       {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}},
      {"a destroys itself in OnEnable",
       false,
       [](const Family& f) { DestroyImmediate(f.a->gameObject); },
       {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable", "c.Awake",
        "c.OnEnable"}},
      {"a destroys b in Awake",
       true,
       [](const Family& f) { DestroyImmediate(f.b->gameObject); },
       {"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts inactive, so none of the children has been awakened and the SetActive below sets off
    // all the calls.
    Family f = MakeFamily(false);
    calls.clear();
    (c.inAwake ? f.a->onAwake : f.a->onEnable) = [&c, f] { c.hook(f); };
    f.parent->SetActive(true);
    EXPECT_EQ(calls, c.expected);
    ExpectSubtreeFollows(f.parent, true);
    app.GetScene().DestroyAll();
  }
}

TEST_F(LifecycleTest, AComponentThatRemovesItselfLeavesTheNextOneInStep) {
  struct Case {
    const char* what;
    bool activate;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"deactivation", false, {"r1.OnDisable", "r1.OnDestroy", "r2.OnDisable", "r3.OnDisable"}},
      {"activation",
       true,
       {"r1.Awake", "r1.OnEnable", "r1.OnDisable", "r1.OnDestroy", "r2.Awake", "r2.OnEnable", "r3.Awake",
        "r3.OnEnable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = GameObject::Create("x");
    // Starts in the opposite state, so the later SetActive is a real change and walks the
    // components.
    go->SetActive(!c.activate);
    std::vector<Recorder*> recorders;
    for (const char* tag : {"r1", "r2", "r3"}) {
      recorders.push_back(go->AddComponent<Recorder>());
      // In the deactivation case Awake and OnEnable have already logged as "r", which the clear
      // below removes; in the activation case they have yet to run and will use this tag.
      recorders.back()->tag = tag;
    }
    Recorder* first = recorders[0];
    (c.activate ? first->onEnable : first->onDisable) = [first] { DestroyImmediate(first); };
    calls.clear();
    go->SetActive(c.activate);
    EXPECT_EQ(calls, c.expected);
    ExpectSubtreeFollows(go, c.activate);
    app.GetScene().DestroyAll();
  }
}

TEST_F(LifecycleTest, DestroyingAParentTakesEveryChildWhateverOnDisableDoes) {
  // All three are disabled before any is destroyed, so an OnDisable can still reach its siblings.
  const std::vector<std::string> wholeFamily{"a.OnDisable", "b.OnDisable", "c.OnDisable",
                                             "a.OnDestroy", "b.OnDestroy", "c.OnDestroy"};
  // Set again for every case; the hooks capture these two by reference and so see the current
  // objects.
  GameObject* grandparent = nullptr;
  GameObject* stranger = nullptr;
  struct Case {
    const char* what;
    std::function<void(const Family&)> hook;
    std::vector<std::string> expected;
    const char* error;  // logged when the hook was refused
    // Normally the grandparent and the stranger remain; when the grandparent goes too, just the
    // stranger.
    size_t objectsLeft;
  };
  // Once destruction has begun the family's membership is fixed: a cannot leave, nothing can be
  // put under b, and both attempts log an error. Destroying a again changes nothing. Destroying
  // the grandparent from the hook disables g inside a's OnDisable, the walk finishes with b and c,
  // and then g is destroyed first.
  const Case cases[] = {
      {"a tries to leave its parent", [](const Family& f) { f.a->transform->SetParent(nullptr); },
       wholeFamily, "'a' is being destroyed", 2},
      {"a destroys itself", [](const Family& f) { DestroyImmediate(f.a->gameObject); }, wholeFamily, nullptr,
       2},
      {"a puts a stranger under b",
       [&stranger](const Family& f) { stranger->transform->SetParent(f.b->transform); }, wholeFamily,
       "'b', which is being destroyed", 2},
      {"a destroys the grandparent",
       [&grandparent](const Family&) { DestroyImmediate(grandparent); },
       {"a.OnDisable", "g.OnDisable", "b.OnDisable", "c.OnDisable", "g.OnDestroy", "a.OnDestroy",
        "b.OnDestroy", "c.OnDestroy"},
       nullptr,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::LogRecorder log;
    grandparent = GameObject::Create("g");
    Make("g", grandparent);
    stranger = GameObject::Create("stranger");
    Family f = MakeFamily(true);
    f.parent->transform->SetParent(grandparent->transform);
    // Taken while the recorders are alive; afterwards each one must read as none.
    const Handle<Recorder> handles[] = {f.a, f.b, f.c};
    calls.clear();
    f.a->onDisable = [&c, f] { c.hook(f); };
    DestroyImmediate(f.parent);
    EXPECT_EQ(calls, c.expected);
    for (const Handle<Recorder>& h : handles) EXPECT_FALSE(h);
    EXPECT_EQ(app.GetScene().ObjectCount(), c.objectsLeft);
    if (c.error) {
      EXPECT_TRUE(log.HasError(c.error));
    }
    calls.clear();
    app.Step();  // nothing destroyed is left in the frame's lists
    // No frame has run since g was made, so its Start is still due. The stranger has no recorder
    // and stays silent.
    const std::vector<std::string> survivors{"g.Start", "g.Update", "g.LateUpdate"};
    EXPECT_EQ(calls, c.objectsLeft == 2 ? survivors : std::vector<std::string>{});
    app.GetScene().DestroyAll();
  }
}

TEST_F(LifecycleTest, DestroyingAnObjectDisablesEveryComponentWhenOneRemovesAnother) {
  GameObject* go = GameObject::Create("x");
  Recorder* first = Make("r1", go);
  Recorder* second = Make("r2", go);
  Make("r3", go);
  // One frame first, so all three recorders have started and take part in the updates.
  app.Step();
  // By the time r2 is disabled, r1 has been disabled already but not yet destroyed.
  second->onDisable = [first] { DestroyImmediate(first); };
  calls.clear();
  DestroyImmediate(go);
  // r1 is destroyed on the spot, ahead of r3's OnDisable, and is neither disabled nor destroyed a
  // second time. The other two are destroyed only after both have been disabled.
  EXPECT_EQ(calls, (std::vector<std::string>{"r1.OnDisable", "r2.OnDisable", "r1.OnDestroy", "r3.OnDisable",
                                             "r2.OnDestroy", "r3.OnDestroy"}));
  calls.clear();
  app.Step();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
