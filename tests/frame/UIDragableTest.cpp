// UIDragable: drags through the real event system give a target position that keeps the grab offset,
// snapped (halves to even) and clamped when asked; freezing, cancelling and the one current element.
#include <gtest/gtest.h>

#include <vector>

#include "frame/UIDragable.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"
#include "support/UiDriver.h"

using namespace engine;
using namespace testing_support;
using Brimel::UIDragable;
using State = UIDragable::State;

namespace {

// The board's centre is the screen's (the canvas is 1:1 with the 720x1280 screen), so a point of the
// board's space is a screen point less (360, 640).
constexpr glm::vec2 kBoardCentre{360, 640};

class UIDragableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board = MakeRect(MakeCanvas()->transform, "Board", {0, 0}, {600, 600});
    first = MakePiece("Piece", {100, 50});
    second = MakePiece("Other", {-200, -200});
  }

  UIDragable* MakePiece(const std::string& name, glm::vec2 at) {
    Image* image = MakeImage(board, name, at, {100, 100});
    auto* piece = image->gameObject->AddComponent<UIDragable>();
    piece->OnStateChanged.Add([this, piece](State s) {
      states.push_back(s);
      if (s == State::Dragging) positions.push_back(piece->Position());
    });
    return piece;
  }

  // Presses on the piece at `grab` from its centre and moves 20 units right: the drag begins there.
  void BeginDrag(UIDragable* piece, glm::vec2 grab = {0, 0}) {
    pointer = kBoardCentre + piece->rectTransform()->AnchoredPosition() + grab;
    ui.PressAt(pointer);
    MoveBy({20, 0});
  }
  void MoveBy(glm::vec2 step) {
    pointer += step;
    ui.MoveTo(pointer);
  }
  // Moves the pointer to where the unconstrained target position is `target`.
  void AimAt(UIDragable* piece, glm::vec2 target) {
    pointer = kBoardCentre + target - piece->offset;
    ui.MoveTo(pointer);
  }
  void Release() { ui.ReleaseAt(pointer); }

  TestApp app;
  UiDriver ui{app};
  RectTransform* board = nullptr;
  UIDragable* first = nullptr;
  UIDragable* second = nullptr;
  glm::vec2 pointer{0, 0};
  std::vector<State> states;
  std::vector<glm::vec2> positions;
};

TEST_F(UIDragableTest, TheTargetKeepsTheGrabOffsetAndTheElementStaysPut) {
  BeginDrag(first, {20, 10});
  EXPECT_EQ(first->offset, glm::vec2(100 - 140, 50 - 60));  // anchored minus the grab point
  EXPECT_EQ(first->Position(), glm::vec2(100, 50));         // where it was: no jump as the drag begins
  EXPECT_TRUE(first->IsDragging());
  EXPECT_EQ(UIDragable::Current(), first);
  MoveBy({60, -40});
  EXPECT_EQ(first->Position(), glm::vec2(160, 10));
  EXPECT_EQ(first->Delta(), glm::vec2(60, -40));
  EXPECT_EQ(first->rectTransform()->AnchoredPosition(), glm::vec2(100, 50));  // a listener moves it
  Release();
  EXPECT_EQ(states, (std::vector<State>{State::StartDrag, State::Dragging, State::Dragging, State::EndDrag}));
  EXPECT_FALSE(first->IsDragging());
  EXPECT_EQ(UIDragable::Current(), nullptr);
}

TEST_F(UIDragableTest, AListenerThatAppliesThePositionMovesTheElementWithThePointer) {
  first->OnStateChanged.Add([this](State s) {
    if (s == State::Dragging) first->rectTransform()->SetAnchoredPosition(first->Position());
  });
  BeginDrag(first);
  for (int i = 0; i < 5; ++i) MoveBy({-30, 25});
  Release();
  EXPECT_EQ(first->rectTransform()->AnchoredPosition(), glm::vec2(100 - 150, 50 + 125));
}

TEST_F(UIDragableTest, SnapsEachAxisToTheNearestMultipleWithHalvesToEven) {
  first->snap.activated = true;
  first->snap.threshold = {50, 20};
  struct Case {
    glm::vec2 target, expected;
  };
  const Case cases[] = {
      {{74, 9}, {50, 0}},     {{76, 11}, {100, 20}},    {{75, 10}, {100, 0}},  // 1.5 -> 2, 0.5 -> 0
      {{125, 30}, {100, 40}}, {{-74, -31}, {-50, -40}}, {{-75, -50}, {-100, -40}}, {{24.9f, 0}, {0, 0}},
  };
  BeginDrag(first);
  for (const Case& c : cases) {
    AimAt(first, c.target);
    EXPECT_EQ(first->Position(), c.expected) << c.target.x << ", " << c.target.y;
  }
  Release();
}

TEST_F(UIDragableTest, ABoundClampsTheTargetAfterSnapping) {
  first->bound = {};
  first->bound.activated = true;
  first->bound.min = {-100, -50};
  first->bound.max = {80, 50};
  first->snap.activated = true;
  first->snap.threshold = {50, 50};
  BeginDrag(first);
  struct Case {
    glm::vec2 target, expected;
  };
  for (const Case& c : {Case{{74, 0}, {50, 0}}, Case{{76, 0}, {80, 0}}, Case{{-400, 300}, {-100, 50}},
                        Case{{30, -74}, {50, -50}}}) {
    AimAt(first, c.target);
    EXPECT_EQ(first->Position(), c.expected) << c.target.x << ", " << c.target.y;
  }
  Release();
}

TEST_F(UIDragableTest, AnEmptyBoundHoldsEveryDragAtItsCorner) {
  first->bound.activated = true;  // (0, 0) to (0, 0)
  BeginDrag(first);
  for (int i = 0; i < 6; ++i) MoveBy({i * 37.0f - 90, 55.0f - i * 20});
  Release();
  ASSERT_EQ(positions.size(), 7u);
  for (const glm::vec2& p : positions) EXPECT_EQ(p, glm::vec2(0, 0));
}

TEST_F(UIDragableTest, AFrozenElementReportsStartAndEndButNeverMoves) {
  first->SetFreezed(true);
  BeginDrag(first);
  MoveBy({50, 50});
  EXPECT_FALSE(first->IsDragging());
  EXPECT_EQ(UIDragable::Current(), nullptr);
  Release();
  EXPECT_EQ(states, (std::vector<State>{State::StartDrag, State::EndDrag}));
  EXPECT_EQ(first->Position(), glm::vec2(0, 0));
}

TEST_F(UIDragableTest, CancelWithNoDragChangesNothing) {
  UIDragable::CancelDrag();
  EXPECT_FALSE(UIDragable::CancelRequested());
  BeginDrag(first);
  MoveBy({10, 0});
  Release();
  EXPECT_EQ(states, (std::vector<State>{State::StartDrag, State::Dragging, State::Dragging, State::EndDrag}));
}

TEST_F(UIDragableTest, CancelEndsTheDragAtItsNextMoveAndNoMoreEventsCome) {
  BeginDrag(first);
  UIDragable::CancelDrag();
  EXPECT_TRUE(UIDragable::CancelRequested());
  EXPECT_TRUE(first->IsDragging());  // until its next move
  MoveBy({30, 0});
  EXPECT_EQ(UIDragable::Current(), nullptr);
  EXPECT_FALSE(UIDragable::CancelRequested());
  MoveBy({30, 0});
  Release();
  EXPECT_EQ(states, (std::vector<State>{State::StartDrag, State::Dragging, State::EndDrag}));
  EXPECT_EQ(first->Position(), glm::vec2(100, 50));  // the cancelled move was not taken
  // The next drag is a whole one.
  states.clear();
  BeginDrag(first);
  Release();
  EXPECT_EQ(states, (std::vector<State>{State::StartDrag, State::Dragging, State::EndDrag}));
}

TEST_F(UIDragableTest, OneElementAtATimeIsCurrent) {
  BeginDrag(second);
  EXPECT_TRUE(second->IsDragging());
  EXPECT_FALSE(first->IsDragging());
  Release();
  BeginDrag(first);
  EXPECT_EQ(UIDragable::Current(), first);
  EXPECT_FALSE(second->IsDragging());
  Release();
}

TEST_F(UIDragableTest, AnElementSwitchedOffMidDragLeavesNoCancelForTheNext) {
  BeginDrag(first);
  UIDragable::CancelDrag();
  first->SetEnabled(false);  // it hears no more drag events, so the cancel could never be taken
  Release();
  EXPECT_EQ(UIDragable::Current(), nullptr);
  EXPECT_FALSE(UIDragable::CancelRequested());
  states.clear();
  BeginDrag(second);
  MoveBy({10, 10});
  Release();
  EXPECT_EQ(states, (std::vector<State>{State::StartDrag, State::Dragging, State::Dragging, State::EndDrag}));
}

}  // namespace
