// EventSystemEx: the polled pointer event reuses the caller's object, reports the movement since the
// last poll and the topmost element under the pointer, and reads (-1, -1) while the cursor is locked.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/EventSystemEx.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace testing_support;
using Brimel::EventSystemEx;

namespace {

class EventSystemExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas* canvas = MakeCanvas();
    // Back is centred on the canvas and reaches 200 units to each side. Front is its child, covers
    // x from 50 to 150 and is drawn over it, so a point such as (100, 0) lies on both and one such
    // as (0, 0) only on Back.
    back = MakeImage(canvas->transform, "Back", {0, 0}, {400, 400})->gameObject;
    front = MakeImage(back->transform, "Front", {100, 0}, {100, 100})->gameObject;
    app.Step();
  }
  // The screen point of a canvas point (the canvas is 1:1 with the 720x1280 screen).
  static glm::vec2 At(float x, float y) { return {360 + x, 640 + y}; }

  TestApp app;
  GameObject* back = nullptr;
  GameObject* front = nullptr;
  // Starts out null; the first poll creates the event here and later polls refill the same object.
  std::unique_ptr<PointerEventData> cached;
};

TEST_F(EventSystemExTest, ThePolledEventHasThePointerAndTheTopmostElementUnderIt) {
  Input::SetPointer(At(100, 0), false);
  PointerEventData& event = EventSystemEx::GetEventData(engine::ServiceIfAny<EventSystem>(), cached);
  ASSERT_EQ(&event, cached.get());
  EXPECT_EQ(event.position, At(100, 0));
  EXPECT_EQ(event.button, PointerButton::Left);
  EXPECT_EQ(event.pointerCurrentRaycast.gameObject.Get(), front);
  // The scratch list for hits is shared between calls, so a poll has to leave it empty or old hits
  // could leak into the next one.
  EXPECT_TRUE(EventSystemEx::raycastResultCache.empty());

  // x = -150 is inside Back but left of Front, so the hit changes from front to back.
  Input::SetPointer(At(-150, 20), true);  // a held finger counts the same
  EventSystemEx::GetTouchPointerEventData(engine::ServiceIfAny<EventSystem>(), cached);
  EXPECT_EQ(cached->pointerCurrentRaycast.gameObject.Get(), back);
  // x = 300 is past Back's right edge at 200 though still on the screen, so the earlier hit must
  // be cleared from the reused event.
  Input::SetPointer(At(300, 0), true);
  EventSystemEx::GetEventData(engine::ServiceIfAny<EventSystem>(), cached);
  EXPECT_FALSE(cached->pointerCurrentRaycast.IsValid());
}

TEST_F(EventSystemExTest, TheDeltaIsTheMovementSinceTheCachedEventsPosition) {
  Input::SetPointer(At(0, 0), false);
  EventSystemEx::GetEventData(engine::ServiceIfAny<EventSystem>(), cached);
  PointerEventData* first = cached.get();
  // Marks the event as consumed, to show that the next poll resets the flag.
  cached->Use();
  Input::SetPointer(At(30, -12), false);
  PointerEventData& event = EventSystemEx::GetEventData(engine::ServiceIfAny<EventSystem>(), cached);
  EXPECT_EQ(&event, first);  // the same object, reset
  EXPECT_FALSE(event.used);
  EXPECT_EQ(event.delta, glm::vec2(30, -12));
  // The pointer has not moved since the last poll, so the delta falls to zero. `event` refers to
  // the cached object and sees the update.
  EventSystemEx::GetEventData(engine::ServiceIfAny<EventSystem>(), cached);
  EXPECT_EQ(event.delta, glm::vec2(0, 0));
}

TEST_F(EventSystemExTest, TheWheelIsCopied) {
  Input::AddScroll({0, 2});
  // Scrolls within one frame add up: 2 + 1.5 = 3.5.
  Input::AddScroll({0, 1.5f});
  EventSystemEx::GetEventData(engine::ServiceIfAny<EventSystem>(), cached);
  EXPECT_EQ(cached->scrollDelta, glm::vec2(0, 3.5f));
  app.Step();  // a new frame: the wheel has not turned
  EventSystemEx::GetEventData(engine::ServiceIfAny<EventSystem>(), cached);
  EXPECT_EQ(cached->scrollDelta, glm::vec2(0, 0));
}

TEST_F(EventSystemExTest, ALockedCursorReadsMinusOneAndHitsNothing) {
  Input::SetPointer(At(100, 0), false);
  EventSystemEx::GetEventData(engine::ServiceIfAny<EventSystem>(), cached);
  Input::SetCursorLocked(true);
  Input::SetPointer(At(0, 0), false);
  EventSystemEx::GetEventData(engine::ServiceIfAny<EventSystem>(), cached);
  EXPECT_EQ(cached->position, glm::vec2(-1, -1));
  // The delta is zeroed rather than computed: going from (460, 640) to (-1, -1) would otherwise
  // read as a jump of (-461, -641).
  EXPECT_EQ(cached->delta, glm::vec2(0, 0));
  EXPECT_FALSE(cached->pointerCurrentRaycast.IsValid());
  // Once unlocked, the poll reads the position that was set during the lock.
  Input::SetCursorLocked(false);
  EventSystemEx::GetEventData(engine::ServiceIfAny<EventSystem>(), cached);
  EXPECT_EQ(cached->position, At(0, 0));
  EXPECT_EQ(cached->pointerCurrentRaycast.gameObject.Get(), back);
}

TEST_F(EventSystemExTest, WithoutAnEventSystemNothingIsHit) {
  Input::SetPointer(At(0, 0), false);
  // The position comes from the input, so it is filled in even with no event system; only the
  // raycast needs one.
  EventSystemEx::GetEventData(nullptr, cached);
  EXPECT_EQ(cached->position, At(0, 0));
  EXPECT_FALSE(cached->pointerCurrentRaycast.IsValid());
}

TEST_F(EventSystemExTest, TheFirstRaycastSkipsResultsWhoseObjectIsGone) {
  std::vector<RaycastResult> hits;
  engine::ServiceIfAny<EventSystem>()->RaycastAll(At(100, 0), hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(EventSystemEx::FindFirstRaycast(hits).gameObject.Get(), front);
  // The hits were gathered before this and still hold an entry for front, now without an object,
  // so the search moves on to the next one. Front goes before back because it is back's child.
  DestroyImmediate(front);
  EXPECT_EQ(EventSystemEx::FindFirstRaycast(hits).gameObject.Get(), back);
  DestroyImmediate(back);
  EXPECT_FALSE(EventSystemEx::FindFirstRaycast(hits).IsValid());
  // An empty list gives an invalid result, the same as a list whose objects are all gone.
  EXPECT_FALSE(EventSystemEx::FindFirstRaycast({}).IsValid());
}

}  // namespace
