// Multicast events and named messages.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/StartupHooks.h"
#include "platform/reflect/Fields.h"
#include "support/TestApp.h"

using namespace engine;

// Raises events and sends messages whose handlers interfere with the call in progress: they add or
// remove handlers, destroy the event's owner, throw, or move and destroy children and components.
// Handlers note each call in a list or counter, which is then compared with who should have been
// reached and in what order. Listener is the component that hears the messages, and its onSay hook
// lets a case act in the middle of one. The last test covers startup hooks, where running a stage
// again must not repeat its hooks.
TEST(Event, HandlersRunInOrderAndCanBeRemovedWhileRaising) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared ahead of the handler that captures it by reference; it gets its real value when Add
  // returns, before the first raise.
  EventToken second = 0;
  event.Add([&](int v) { calls.push_back("first " + std::to_string(v)); });
  second = event.Add([&](int) {
    calls.push_back("second");
    event.Remove(second);  // removes itself
  });
  event.Add([&](int) {
    calls.push_back("third");
    // A handler added during a raise waits for the next one, and each raise adds another.
    event.Add([&](int) { calls.push_back("added while raising"); });
  });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second", "third"}));
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "third", "added while raising"}));
  // Three handlers, less the second, plus one from each of the two raises: 3 - 1 + 1 + 1 = 4.
  EXPECT_EQ(event.Count(), 4u);  // the third handler added one more during the second raise
}

namespace {

class Listener : public Component {
  ENGINE_OBJECT(Listener, Component)
 public:
  std::vector<std::string> heard;
  std::function<void()> onSay;  // runs once, taken out first so that it may destroy the listener
  void Ping() { heard.push_back("ping"); }
  void Say(const std::string& what) {
    heard.push_back(what);
    if (!onSay) return;
    std::function<void()> once = std::move(onSay);
    // A moved-from function may still hold something, so it is cleared explicitly; a second Say
    // then finds no hook.
    onSay = nullptr;
    once();
  }
};
ENGINE_DEFINE_TYPE(Listener, "MessageTestListener") {
  type.Message("Ping", &Listener::Ping);
  type.Message("Say", &Listener::Say);
}

}  // namespace

TEST(Event, HandlerMayDestroyTheEventsOwner) {
  struct Owner {
    Event<int> changed;
  };
  // Allocated by hand because a handler deletes it in the middle of a raise.
  auto* owner = new Owner;
  std::vector<int> seen;
  owner->changed.Add([&](int v) {
    seen.push_back(v);
    if (v == 1) owner->changed.Invoke(2);  // a nested raise, during which the owner goes
  });
  owner->changed.Add([&](int v) {
    seen.push_back(-v);
    if (v == 2) {
      delete owner;
      owner = nullptr;
    }
  });
  owner->changed.Invoke(1);  // must not touch the freed event afterwards (the sanitizer build checks)
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(seen.front(), 1);
  // The calls are 1, 2, -2. Had the outer raise gone on to the second handler after the owner was
  // deleted, -1 would stand last.
  EXPECT_EQ(seen.back(), -2);
}

TEST(Event, AHandlerThatThrowsLeavesTheEventWhole) {
  Event<> event;
  int runs = 0;
  const EventToken thrower = event.Add([&] {
    ++runs;
    throw std::runtime_error("handler failed");
  });
  event.Add([&] { ++runs; });
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  // The raise is over: a removal takes effect at once, and the next raise reaches every handler.
  event.Remove(thrower);
  EXPECT_EQ(event.Count(), 1u);
  // The first raise already counted the throwing handler, so the count starts again for the
  // second.
  runs = 0;
  event.Invoke();
  EXPECT_EQ(runs, 1);
}

TEST(Messages, SendReachesTheObjectBroadcastReachesActiveChildren) {
  testing_support::TestApp app;
  GameObject* parent = GameObject::Create("parent");
  auto* own = parent->AddComponent<Listener>();
  GameObject* child = GameObject::Create("child");
  child->transform->SetParent(parent->transform);
  auto* below = child->AddComponent<Listener>();
  GameObject* hidden = GameObject::Create("hidden");
  hidden->transform->SetParent(parent->transform);
  auto* inactive = hidden->AddComponent<Listener>();
  hidden->SetActive(false);

  EXPECT_TRUE(parent->SendMessage("Ping"));
  // The broadcast starts with the parent itself, while the Ping sent before stayed on the parent
  // and never reached the child.
  EXPECT_TRUE(parent->BroadcastMessage("Say", "hello"));
  EXPECT_FALSE(parent->SendMessage("Unknown"));
  EXPECT_EQ(own->heard, (std::vector<std::string>{"ping", "hello"}));
  EXPECT_EQ(below->heard, (std::vector<std::string>{"hello"}));
  EXPECT_TRUE(inactive->heard.empty());
}

TEST(Messages, EveryChildHearsABroadcastWhateverAHandlerDoesToTheTree) {
  struct Case {
    const char* what;
    std::function<void(engine::GameObject* first, engine::GameObject* second)> hook;
    // The list of a listener that the hook destroys is not compared, as its handle reads none by
    // then.
    std::vector<std::string> firstHeard, secondHeard, thirdHeard;
  };
  // A child that leaves while handling the message does not make the walk skip the next one. A
  // child taken away before its turn hears nothing, but the third still does.
  const Case cases[] = {
      {"the first child leaves",
       [](engine::GameObject* first, engine::GameObject*) { first->transform->SetParent(nullptr); },
       {"hi"},
       {"hi"},
       {"hi"}},
      {"the first child destroys itself",
       [](engine::GameObject* first, engine::GameObject*) { engine::DestroyImmediate(first); },
       {},
       {"hi"},
       {"hi"}},
      {"the first child takes the second away",
       [](engine::GameObject*, engine::GameObject* second) { second->transform->SetParent(nullptr); },
       {"hi"},
       {},
       {"hi"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new app for each case, so no objects carry over from the case before.
    testing_support::TestApp app;
    GameObject* parent = GameObject::Create("parent");
    // Handles rather than pointers, because one case destroys the first listener and the loop
    // below must notice that.
    std::vector<Handle<Listener>> listeners;
    for (const char* name : {"first", "second", "third"}) {
      GameObject* child = GameObject::Create(name);
      child->transform->SetParent(parent->transform);
      listeners.emplace_back(child->AddComponent<Listener>());
    }
    GameObject* first = listeners[0]->gameObject;
    GameObject* second = listeners[1]->gameObject;
    listeners[0]->onSay = [&c, first, second] { c.hook(first, second); };
    EXPECT_TRUE(parent->BroadcastMessage("Say", "hi"));
    const std::vector<std::string>* expected[] = {&c.firstHeard, &c.secondHeard, &c.thirdHeard};
    for (size_t i = 0; i < 3; ++i)
      if (listeners[i]) {
        EXPECT_EQ(listeners[i]->heard, *expected[i]) << i;
      }
  }
}

TEST(Messages, EveryComponentHearsAMessageWhenAHandlerRemovesItsComponent) {
  testing_support::TestApp app;
  GameObject* go = GameObject::Create("go");
  Listener* first = go->AddComponent<Listener>();
  Listener* second = go->AddComponent<Listener>();
  // Removes the component from inside its own handler; the walk over the object's components must
  // still reach the second.
  first->onSay = [first] { engine::DestroyImmediate(first); };
  EXPECT_TRUE(go->SendMessage("Say", "hi"));
  EXPECT_EQ(second->heard, std::vector<std::string>{"hi"});
}

TEST(StartupHooks, EachStageRunsOncePerLaunch) {
  testing_support::TestApp app;  // the game's own hooks run too, and need an engine
  // Static, so the lambdas can count without capturing anything.
  static int before = 0, after = 0;
  StartupHooks::Register(StartupStage::BeforeSceneLoad, "count-before", [] { ++before; });
  StartupHooks::Register(StartupStage::AfterSceneLoad, "count-after", [] { ++after; });
  StartupHooks::Run(StartupStage::BeforeSceneLoad);
  // The second run of the same stage must leave its hook alone, and neither run may touch the
  // other stage.
  StartupHooks::Run(StartupStage::BeforeSceneLoad);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  StartupHooks::Run(StartupStage::AfterSceneLoad);
  EXPECT_EQ(after, 1);
}
