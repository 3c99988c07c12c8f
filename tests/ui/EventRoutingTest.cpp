// Pointer routing: the topmost element under the pointer that canvas groups, masks and ray-cast flags let
// through gets the press, and the events arrive in order: down, up, click; begin-drag, drag, end-drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"
#include "support/UiDriver.h"

using namespace engine;
using namespace testing_support;

namespace {

// Each test lays out images and buttons on a canvas, plays pointer input through the driver or
// Input, and compares what was heard with an expected list. Input takes effect when the app steps
// a frame: routing picks the element hit, and a button's onClick listener appends its name to the
// shared click list. Because that list keeps order and repeats, one comparison shows who was hit,
// how often and in what order. googletest builds a new fixture per test, so the list, canvas and
// engine start fresh.
class EventRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override { canvas = MakeCanvas(); }

  // The name is captured by value because the listener outlives this call, and callers often pass
  // a temporary string. Positions are relative to the parent's centre.
  Button* MakeButton(Transform* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    Image* image = MakeImage(parent, name, position, size);
    auto* button = image->gameObject->AddComponent<Button>();
    button->onClick.Add([this, name] { clicks.push_back(name); });
    return button;
  }
  // Screen point of a canvas point (the canvas is 1:1 with the default 720x1280 screen).
  static glm::vec2 At(float x, float y) { return {360 + x, 640 + y}; }

  // Declared before the driver, which is constructed from it; members are initialised in
  // declaration order.
  TestApp app;
  UiDriver ui{app};
  Canvas* canvas = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(EventRoutingTest, EveryEngineHasAnEventSystem) {
  // No test adds an event system, so the engine has to bring its own; RaycastAllListsTopmostFirst
  // dereferences it without a check.
  ASSERT_NE(engine::ServiceIfAny<EventSystem>(), nullptr);
}

TEST_F(EventRoutingTest, LaterSiblingsAndChildrenAreOnTop) {
  // Across x, Back spans -150 to 150, Front -50 to 250 and Child -125 to -75, so Front and Child
  // do not overlap and each tap below has one clear winner.
  Button* back = MakeButton(canvas->transform, "Back", {0, 0}, {300, 300});
  MakeButton(canvas->transform, "Front", {100, 0}, {300, 300});
  MakeButton(back->transform, "Child", {-100, 0}, {50, 50});
  ui.TapAt(At(200, 0));   // only Front
  ui.TapAt(At(50, 0));    // Front overlaps Back
  ui.TapAt(At(-100, 0));  // Back's child, above Back
  // Left of Front's edge at -50 and above Child's top at 25, so only Back is left under the
  // pointer.
  ui.TapAt(At(-130, 100));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Front", "Child", "Back"}));
}

TEST_F(EventRoutingTest, RaycastAllListsTopmostFirst) {
  MakeImage(canvas->transform, "A", {0, 0}, {300, 300});
  Image* b = MakeImage(canvas->transform, "B", {0, 0}, {200, 200});
  MakeImage(b->transform, "C", {0, 0}, {100, 100});
  // Sorting order 5 puts D ahead of everything on the fixture's canvas. Within that canvas C
  // precedes its parent B, and B precedes its earlier sibling A.
  Canvas* overlay = MakeCanvas("Overlay", 5);
  MakeImage(overlay->transform, "D", {0, 0}, {50, 50});
  std::vector<RaycastResult> hits;
  engine::ServiceIfAny<EventSystem>()->RaycastAll(At(0, 0), hits);
  std::vector<std::string> names;
  for (const RaycastResult& hit : hits) names.push_back(hit.gameObject->name);
  EXPECT_EQ(names, (std::vector<std::string>{"D", "C", "B", "A"}));
}

TEST_F(EventRoutingTest, LabelOfAButtonPassesTheClickToTheButton) {
  Button* button = MakeButton(canvas->transform, "Ok", {0, 0}, {200, 80});
  // The label covers the whole button, so the tap meets the text first and the click has to travel
  // up to the parent.
  RectTransform* label = MakeRect(button->transform, "Label", {0, 0}, {200, 80});
  label->gameObject->AddComponent<Text>()->text = "OK";
  ui.TapAt(At(0, 0));
  EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
}

// A finger moved from a component's Update (a bot) belongs to the frames after it: its press and its lift
// are each seen by the next frame's pointer routing, after that frame's edges were cleared.
class FrameFinger : public Component {
  ENGINE_OBJECT(FrameFinger, Component)

 public:
  glm::vec2 at{0, 0};
  // Counts updates: the first queues the press, the second the lift, and later ones leave the
  // pointer alone.
  int frame = 0;
  void Update() override {
    if (frame == 0) Input::SetPointerNextFrame(at, true);
    if (frame == 1) Input::SetPointerNextFrame(at, false);
    ++frame;
  }
};
ENGINE_DEFINE_TYPE(FrameFinger, "FrameFinger") {}

TEST_F(EventRoutingTest, APointerGivenDuringAFrameIsTappedInTheFramesAfter) {
  MakeButton(canvas->transform, "Ok", {0, 0}, {200, 80});
  auto* finger = GameObject::Create("Finger")->AddComponent<FrameFinger>();
  finger->at = At(0, 0);
  // This step only queues the press. The second routes it and queues the lift, and the third
  // routes the lift, which makes the click.
  app.Step();
  EXPECT_TRUE(Input::PointerHeld()) << "the press waits for the next frame";
  app.Step();
  EXPECT_TRUE(clicks.empty()) << "pressed, not yet lifted";
  app.Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
  EXPECT_FALSE(Input::PointerHeld());
}

// Rows are filled by position and four bools stand side by side, so reordering the fields would
// change the cases without a compile error.
struct GateCase {
  const char* name;
  bool blocksRaycasts;
  bool interactable;
  bool raycastTarget;
  bool active;
  const char* expected;  // the button that gets the click, "" for none
};

TEST_F(EventRoutingTest, GroupsAndFlagsDecideWhatTheTopElementIs) {
  const GateCase cases[] = {
      {"open", true, true, true, true, "Top"},
      {"group lets rays through", false, true, true, true, "Bottom"},
      {"group not interactable still blocks", true, false, true, true, ""},
      {"no ray-cast target", true, true, false, true, "Bottom"},
      {"inactive", true, true, true, false, "Bottom"},
  };
  for (const GateCase& c : cases) {
    // The rows share one list, so clicks of the previous row must go first.
    clicks.clear();
    Canvas* local = MakeCanvas(std::string("Canvas ") + c.name, 1);
    MakeButton(local->transform, "Bottom", {0, 0}, {300, 300});
    RectTransform* panel = MakeRect(local->transform, "Panel", {0, 0}, {300, 300});
    // The group sits on Panel and therefore governs Top but not Bottom, which is Panel's sibling.
    // That is why Bottom can still receive a click when the group lets rays through.
    auto* group = panel->gameObject->AddComponent<CanvasGroup>();
    group->blocksRaycasts = c.blocksRaycasts;
    group->interactable = c.interactable;
    Button* top = MakeButton(panel, "Top", {0, 0}, {100, 100});
    // The flag belongs to the button's graphic, since that is what the ray hits.
    top->targetGraphic->raycastTarget = c.raycastTarget;
    top->gameObject->SetActive(c.active);
    app.Step();
    ui.TapAt(At(0, 0));
    // A row expecting no click compares with an empty list, not with a list holding one blank
    // name.
    EXPECT_EQ(clicks, c.expected[0] ? std::vector<std::string>{c.expected} : std::vector<std::string>{})
        << c.name;
    // The next row's canvas has the same sorting order and place, so this one must be gone before
    // its tap.
    DestroyImmediate(local->gameObject);
  }
}

TEST_F(EventRoutingTest, NestedGroupCanIgnoreItsParents) {
  MakeButton(canvas->transform, "Bottom", {0, 0}, {300, 300});
  RectTransform* outer = MakeRect(canvas->transform, "Outer", {0, 0}, {300, 300});
  outer->gameObject->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  MakeButton(outer, "Passive", {100, 0}, {50, 50});
  RectTransform* inner = MakeRect(outer, "Inner", {0, 0}, {300, 300});
  auto* innerGroup = inner->gameObject->AddComponent<CanvasGroup>();
  // Cuts Inner off from Outer's setting, so Live can be hit although Outer lets rays through.
  innerGroup->ignoreParentGroups = true;
  MakeButton(inner, "Live", {-100, 0}, {50, 50});
  // Passive spans x 75 to 125 and lies here, but its group lets the ray through. Inner covers the
  // point too, yet has no graphic to hit, so Bottom gets the click.
  ui.TapAt(At(100, 0));
  ui.TapAt(At(-100, 0));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Bottom", "Live"}));
}

TEST_F(EventRoutingTest, MaskClipsThePointerToItsRect) {
  Image* view = MakeImage(canvas->transform, "View", {0, 0}, {200, 200});
  view->gameObject->AddComponent<Mask>();
  MakeButton(canvas->transform, "Behind", {0, 300}, {100, 100});
  // Moves View and its children above Behind. Without this Behind would win the second tap by
  // sibling order, and the test would not show that the mask clips.
  view->transform->SetAsLastSibling();
  MakeButton(view->transform, "Inside", {0, 0}, {100, 100});
  MakeButton(view->transform, "Outside", {0, 300}, {100, 100});  // sticks out of the mask, over Behind
  ui.TapAt(At(0, 0));
  ui.TapAt(At(0, 300));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Inside", "Behind"}));
}

TEST_F(EventRoutingTest, HigherSortingOrderWinsWhateverTheCreationOrder) {
  // Created first on purpose: if the newest canvas won, the click would go to Low.
  Canvas* high = MakeCanvas("High", 5);
  MakeButton(high->transform, "High", {0, 0}, {100, 100});
  Canvas* low = MakeCanvas("Low", 1);
  MakeButton(low->transform, "Low", {0, 0}, {100, 100});
  ui.TapAt(At(0, 0));
  EXPECT_EQ(clicks, std::vector<std::string>{"High"});
}

TEST_F(EventRoutingTest, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
  Button* bar = MakeButton(canvas->transform, "Bar", {0, 0}, {200, 20});
  // The 200 by 20 bar now spans x -10 to 10 and y -100 to 100, so (0, 90) hits it and (90, 0)
  // misses.
  bar->transform->SetLocalEulerAngles({0, 0, 90});  // now standing upright
  Button* small = MakeButton(canvas->transform, "Small", {200, 0}, {100, 100});
  small->transform->SetLocalScale({0.5f, 0.5f, 1});
  ui.TapAt(At(0, 90));
  ui.TapAt(At(90, 0));  // where the bar was before it turned
  ui.TapAt(At(230, 0));
  ui.TapAt(At(180, 0));  // inside its rect unscaled, outside once halved
  EXPECT_EQ(clicks, (std::vector<std::string>{"Bar", "Small"}));
}

TEST_F(EventRoutingTest, ClickNeedsDownAndUpOnTheSameButton) {
  MakeButton(canvas->transform, "A", {-200, 0}, {100, 100});
  MakeButton(canvas->transform, "B", {200, 0}, {100, 100});
  // Pressed on A and released on B: neither gets a click. The single A expected below comes from
  // the second pair, whose release 10 units along is still inside A.
  ui.PressAt(At(-200, 0));
  ui.ReleaseAt(At(200, 0));
  ui.PressAt(At(-200, 0));
  ui.ReleaseAt(At(-190, 5));
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(EventRoutingTest, NonInteractableButtonSwallowsTheTap) {
  MakeButton(canvas->transform, "Under", {0, 0}, {300, 300});
  Button* off = MakeButton(canvas->transform, "Off", {0, 0}, {100, 100});
  // Off keeps blocking the ray while disabled, so the tap does not fall through to Under.
  off->SetInteractable(false);
  ui.TapAt(At(0, 0));
  EXPECT_TRUE(clicks.empty());
  off->SetInteractable(true);
  ui.TapAt(At(0, 0));
  EXPECT_EQ(clicks, std::vector<std::string>{"Off"});
}

TEST_F(EventRoutingTest, TriggerEventsArriveInOrder) {
  Image* area = MakeImage(canvas->transform, "Area", {0, 0}, {400, 400});
  auto* trigger = area->gameObject->AddComponent<EventTrigger>();
  std::vector<std::string> events;
  // Builds one listener per event type. The name pointer is copied because the parameter is gone
  // once record returns, while the event list is shared by reference.
  const auto record = [&events](const char* name) {
    return [&events, name](PointerEventData&) { events.push_back(name); };
  };
  trigger->AddListener(EventTriggerType::PointerDown, record("down"));
  trigger->AddListener(EventTriggerType::PointerUp, record("up"));
  trigger->AddListener(EventTriggerType::PointerClick, record("click"));
  trigger->AddListener(EventTriggerType::BeginDrag, record("begin"));
  trigger->AddListener(EventTriggerType::Drag, record("drag"));
  trigger->AddListener(EventTriggerType::EndDrag, record("end"));

  ui.PressAt(At(0, 0));
  EXPECT_EQ(events, std::vector<std::string>{"down"});  // at once, not on release
  ui.MoveTo(At(4, 0));                                  // under the drag threshold
  ui.MoveTo(At(60, 0));
  ui.MoveTo(At(60, 0));  // no movement: no drag event
  ui.MoveTo(At(80, 0));
  ui.ReleaseAt(At(80, 0));
  // The move to 60 crosses the threshold and yields both begin and drag; the move to 80 yields the
  // second drag. The click still comes because the pressed object itself took the drag.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
}

TEST_F(EventRoutingTest, DragTakenByAParentCancelsTheButtonsClick) {
  Image* list = MakeImage(canvas->transform, "List", {0, 0}, {400, 400});
  auto* trigger = list->gameObject->AddComponent<EventTrigger>();
  int drags = 0;
  trigger->AddListener(EventTriggerType::Drag, [&drags](PointerEventData&) { ++drags; });
  // Entry has no drag handler, so a drag that starts on it is taken by its parent List.
  Button* entry = MakeButton(list->transform, "Entry", {0, 0}, {300, 80});
  ui.Drag(At(0, 0), At(0, 100), 5);
  EXPECT_GT(drags, 0);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(entry->IsPressed());
  ui.Drag(At(0, 0), At(0, 5), 2);  // a wobble below the threshold is still a tap
  EXPECT_EQ(clicks, std::vector<std::string>{"Entry"});
}

TEST_F(EventRoutingTest, TapWithinOneFrameStillClicks) {
  MakeButton(canvas->transform, "Quick", {0, 0}, {100, 100});
  // Both edges fall before a single step, and the pointer ends up lifted. Routing that looked only
  // at the held state would miss this tap.
  Input::SetPointer(At(0, 0), true);
  Input::SetPointer(At(0, 0), false);
  app.Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"Quick"});
}

TEST_F(EventRoutingTest, PauseReleasesThePressWithoutAClick) {
  Button* button = MakeButton(canvas->transform, "Held", {0, 0}, {100, 100});
  ui.PressAt(At(0, 0));
  EXPECT_TRUE(button->IsPressed());
  // The press must end inside this call; the check that follows runs without a step.
  app.GetEngine().SetPaused(true);
  EXPECT_FALSE(button->IsPressed());
  app.GetEngine().SetPaused(false);
  EXPECT_FALSE(Input::PointerHeld()) << "the release went elsewhere while the app was away";
  app.Step();
  EXPECT_FALSE(button->IsPressed());
  // The press was dropped by the pause, so this release has nothing to complete.
  ui.ReleaseAt(At(0, 0));
  EXPECT_TRUE(clicks.empty());
}

// A window that loses focus in a scripted run plays on, with the pointer lifted.
TEST_F(EventRoutingTest, APointerLiftedWithoutAReleaseEndsThePressWithoutAClick) {
  Button* button = MakeButton(canvas->transform, "Held", {0, 0}, {100, 100});
  ui.PressAt(At(0, 0));
  EXPECT_TRUE(button->IsPressed());
  // Unlike the pause, the button is checked only after a step, when routing has seen the pointer
  // gone.
  Input::LiftAll();
  app.Step();
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_FALSE(button->IsPressed());
  ui.TapAt(At(0, 0));  // the next tap is a tap of its own
  EXPECT_EQ(clicks, std::vector<std::string>{"Held"});
}

TEST_F(EventRoutingTest, ButtonDestroyedByItsOwnClickIsSafe) {
  Button* button = MakeButton(canvas->transform, "Once", {0, 0}, {100, 100});
  // Runs during the click being delivered, so the button and its listener list go away while they
  // are in use. The recording listener was added earlier, by MakeButton.
  button->onClick.Add([button] { DestroyImmediate(button->gameObject); });
  ui.TapAt(At(0, 0));
  ui.TapAt(At(0, 0));
  EXPECT_EQ(clicks, std::vector<std::string>{"Once"});
  EXPECT_EQ(app.Find("Canvas/Once"), nullptr);
}

// Hears clicks; the first one it hears may remove it from its object.
class ClickListener : public Component, public IPointerClickHandler {
  ENGINE_OBJECT(ClickListener, Component)

 public:
  int heard = 0;
  bool leaveOnClick = false;
  void OnPointerClick(PointerEventData&) override {
    // Counted before the removal, because no member may be touched once the component has
    // destroyed itself.
    ++heard;
    if (leaveOnClick) DestroyImmediate(this);
  }
};
ENGINE_DEFINE_TYPE(ClickListener, "EventRoutingTest.ClickListener") {}

TEST_F(EventRoutingTest, AHandlerThatRemovesItselfLeavesTheNextOneItsClick) {
  Image* target = MakeImage(canvas->transform, "Target", {0, 0}, {100, 100});
  // A handle, because this component destroys itself and a raw pointer would dangle; the handle
  // tests false afterwards. The second listener stays alive, so a plain pointer is enough.
  const Handle<ClickListener> first = target->gameObject->AddComponent<ClickListener>();
  ClickListener* second = target->gameObject->AddComponent<ClickListener>();
  first->leaveOnClick = true;
  ui.TapAt(At(0, 0));
  EXPECT_FALSE(first);
  // Removing the first listener in mid-delivery must neither skip the second nor call it twice.
  EXPECT_EQ(second->heard, 1);
  ui.TapAt(At(0, 0));
  EXPECT_EQ(second->heard, 2);
}

TEST_F(EventRoutingTest, ClickButtonFindsTheButtonByPath) {
  RectTransform* panel = MakeRect(canvas->transform, "Panel", {0, -200}, {400, 200});
  // The position is relative to Panel, so Play is centred at (50, -200) on the canvas, which is
  // (410, 440) on the screen.
  MakeButton(panel, "Play", {50, 0}, {120, 60});
  // The path starts at the root object, and "Canvas" is the name the fixture's canvas gets by
  // default.
  EXPECT_TRUE(ui.ClickButton("Canvas/Panel/Play"));
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

}  // namespace
