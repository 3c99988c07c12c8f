// The screen stack: states on a type stack, popups newest first, the back key to the top screen only,
// placing screens on the canvas and failing cleanly on a missing template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "platform/assets/Instantiate.h"
#include "platform/ui/Canvas.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"
#include "support/TestScreens.h"
#include "support/UiDriver.h"

using Brimel::GameManager;
using Brimel::GameState;
using namespace engine;
using namespace testing_support;

namespace {

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list of back calls is shared by all tests in the process, so entries of an earlier test
    // have to go first.
    BackCalls().clear();
    game = GameManager::Game();
    // Both signals write to one list, so the tests can check the order between opening and going
    // back as well as the names.
    game->OnOpenState.Add([this](GameState* s) { events.push_back("open " + Name(s)); });
    game->OnBackButton.Add([this](GameState* s) { events.push_back("back " + Name(s)); });
  }
  static std::string Name(const GameState* s) { return s ? s->gameObject->name : "none"; }
  // The names of the stacked types with the top of the stack first.
  std::vector<std::string> Types() const {
    std::vector<std::string> names;
    for (const TypeInfo* t : game->TypeStack()) names.push_back(t->name);
    return names;
  }

  TestApp app{TestApp::Options{Fixture("frame")}};
  // Holds on to the app, so it has to be declared after it.
  UiDriver ui{app};
  GameManager* game = nullptr;
  std::vector<std::string> events;
};

TEST_F(GameManagerTest, GameIsCreatedOnceWithACanvas) {
  EXPECT_EQ(game->gameObject->name, "Game");
  EXPECT_TRUE(game->gameObject->IsPersistent());
  // A second call returns the same manager instead of creating another.
  EXPECT_EQ(GameManager::Game(), game);
  ASSERT_NE(game->Canvas(), nullptr);
  EXPECT_EQ(game->Canvas()->transform->Parent(), game->transform);
  EXPECT_TRUE(game->IsEmpty());
}

TEST_F(GameManagerTest, OpenedStateIsAnExactlyNamedCloneOnTheCanvas) {
  auto* alpha = game->OpenState<State_Alpha>();
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(game->CurrentState(), alpha);
  EXPECT_EQ(alpha->gameObject->name, "State_Alpha");
  EXPECT_EQ(alpha->transform->Parent(), game->Canvas()->transform);
  EXPECT_EQ(Types(), std::vector<std::string>{"State_Alpha"});
  EXPECT_EQ(events, std::vector<std::string>{"open State_Alpha"});
  EXPECT_FALSE(game->IsEmpty());
}

TEST_F(GameManagerTest, ResetStackLeavesNothingToGoBackTo) {
  game->OpenState<State_Alpha>();
  game->OpenState<State_Beta>();
  // The flag empties the type stack before the new state goes on, so Alpha, Beta becomes Alpha
  // alone.
  auto* main = game->OpenState<State_Alpha>(true);
  EXPECT_EQ(Types(), std::vector<std::string>{"State_Alpha"});
  // With nothing below it the state cannot be closed; the call returns that same state, and it
  // stays current.
  EXPECT_EQ(game->CloseCurrentState(), main);
  EXPECT_EQ(game->CurrentState(), main);
}

TEST_F(GameManagerTest, ReopeningTheTopTypeDoesNotGrowTheStack) {
  auto* first = game->OpenState<State_Alpha>();
  // A handle turns false once its object is destroyed, which a raw pointer cannot tell. The step
  // below lets the destruction finish before the check.
  const Handle<GameObject> firstObject(first->gameObject);
  auto* second = game->OpenState<State_Alpha>();
  EXPECT_NE(first, second);
  EXPECT_EQ(Types(), std::vector<std::string>{"State_Alpha"});
  app.Step();
  EXPECT_FALSE(firstObject);  // hidden (no transitions: at once) and destroyed
}

TEST_F(GameManagerTest, BackFromAStateReopensThePreviousType) {
  auto* alpha = game->OpenState<State_Alpha>();
  const Handle<GameObject> alphaObject(alpha->gameObject);
  auto* beta = game->OpenState<State_Beta>();
  const Handle<GameObject> betaObject(beta->gameObject);
  EXPECT_EQ(Types(), (std::vector<std::string>{"State_Beta", "State_Alpha"}));
  events.clear();
  // The stack keeps types and not instances, so going back drops State_Beta and clones State_Alpha
  // anew. The open event comes before the back event.
  game->Back(beta);
  GameState* current = game->CurrentState();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->GetType().name, "State_Alpha");
  EXPECT_EQ(events, (std::vector<std::string>{"open State_Alpha", "back State_Alpha"}));
  EXPECT_EQ(Types(), std::vector<std::string>{"State_Alpha"});
  app.Step();
  EXPECT_FALSE(betaObject);
  EXPECT_FALSE(alphaObject);  // the first clone went when Beta opened; this is a fresh one
  // The last state stays, but the back step is still reported.
  events.clear();
  game->Back(current);
  EXPECT_EQ(game->CurrentState(), current);
  EXPECT_EQ(events, std::vector<std::string>{"back State_Alpha"});
}

TEST_F(GameManagerTest, BackReportsTheTopPopup) {
  game->OpenState<State_Alpha>();
  auto* beta = game->OpenState<State_Beta>();
  game->OpenPopup<Popup_Alpha>();
  events.clear();
  game->Back(beta);
  // The state underneath changes from Beta to Alpha, but the back event names the screen now on
  // top, which is the popup.
  EXPECT_EQ(events, (std::vector<std::string>{"open State_Alpha", "back Popup_Alpha"}));
}

TEST_F(GameManagerTest, BackWithAScreenThatIsNotOpenChangesNothing) {
  auto* alpha = game->OpenState<State_Alpha>();
  auto* popup = game->OpenPopup<Popup_Alpha>();
  game->ClosePopup(popup);
  events.clear();
  // Returns the manager even when it does nothing, so the lack of a change shows only in the
  // events and the current state.
  EXPECT_EQ(game->Back(popup), game);
  EXPECT_EQ(game->Back(nullptr), game);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(game->CurrentState(), alpha);
}

TEST_F(GameManagerTest, MissingTemplateIsLoggedAndChangesNothing) {
  LogRecorder log;
  auto* alpha = game->OpenState<State_Alpha>();
  auto* popup = game->OpenPopup<Popup_Alpha>();
  events.clear();
  // The template is looked up before anything is closed, so a failure leaves the state, the popup
  // and the type stack as they were.
  EXPECT_EQ(game->OpenState<State_Missing>(), nullptr);
  EXPECT_TRUE(log.HasError("game could not find State_Missing"));
  EXPECT_EQ(game->CurrentState(), alpha);
  EXPECT_EQ(game->CurrentPopup(), popup);
  EXPECT_EQ(Types(), std::vector<std::string>{"State_Alpha"});
  EXPECT_EQ(game->OpenPopup<State_Missing>(), nullptr);
  // The cast picks the overload that takes a template object, here a null one.
  EXPECT_EQ(game->OpenPopup<Popup_Alpha>(static_cast<const GameObject*>(nullptr)), nullptr);
  EXPECT_EQ(game->OpenPopup<Popup_Mislabelled>(), nullptr);  // a template without its screen component
  EXPECT_EQ(game->PopupCount(), 1u);
  EXPECT_TRUE(events.empty());
  // Destroyed objects go within a frame, so one is run to show that the failed open did not mark
  // the old state for destruction.
  app.Step();
  EXPECT_TRUE(alpha->gameObject->ActiveInHierarchy());
}

TEST_F(GameManagerTest, PopupsStackNewestFirstAndCloseFromAnywhere) {
  game->OpenState<State_Alpha>();
  auto* a = game->OpenPopup<Popup_Alpha>();
  auto* b = game->OpenPopup<Popup_Beta>();
  auto* c = game->OpenPopup<Popup_Gamma>();
  EXPECT_EQ(game->CurrentPopup(), c);
  EXPECT_TRUE(game->ClosePopup(b));  // from the middle
  // The popup left the list with the first call, so closing it again reports false and touches no
  // other popup.
  EXPECT_FALSE(game->ClosePopup(b));
  // ClosePopup also has a form that takes a bool; the cast selects the one that takes a screen.
  EXPECT_FALSE(game->ClosePopup(static_cast<GameState*>(nullptr)));
  EXPECT_EQ(game->CurrentPopup(), c);
  EXPECT_TRUE(game->ClosePopup(c));
  EXPECT_EQ(game->CurrentPopup(), a);
}

// Open this many popups, close the newest or all of them, and expect this many to remain.
struct CloseCase {
  int open;
  bool closeAll;
  int left;
};

TEST_F(GameManagerTest, ClosePopupCountsWhatIsLeft) {
  const CloseCase cases[] = {{3, false, 2}, {3, true, 0}, {0, false, 0}, {0, true, 0}, {1, false, 0}};
  for (const CloseCase& c : cases) {
    // Clears what the case before left open, so each case starts from 0.
    game->ClosePopup(true);
    for (int i = 0; i < c.open; ++i) game->OpenPopup<Popup_Alpha>();
    // The return value is the number of popups still open: 3 with one closed gives 2, and closing
    // with none open gives 0 instead of going negative.
    EXPECT_EQ(game->ClosePopup(c.closeAll), c.left) << c.open << (c.closeAll ? " all" : " one");
    EXPECT_EQ(game->PopupCount(), static_cast<size_t>(c.left));
  }
}

TEST_F(GameManagerTest, BackKeyReachesOnlyTheTopScreen) {
  game->OpenState<State_Alpha>();
  game->OpenPopup<Popup_Alpha>();
  game->OpenPopup<Popup_Beta>();
  // Each press goes to one screen only. The popup on top closes in answer, which uncovers the next
  // screen for the press that follows.
  ui.PressBack();
  EXPECT_EQ(BackCalls(), std::vector<std::string>{"Popup_Beta"});
  ui.PressBack();
  ui.PressBack();
  EXPECT_EQ(BackCalls(), (std::vector<std::string>{"Popup_Beta", "Popup_Alpha", "State_Alpha"}));
  EXPECT_EQ(game->PopupCount(), 0u);
  app.Step(5);  // a held or repeated key is not pressed again
  EXPECT_EQ(BackCalls().size(), 3u);
}

TEST_F(GameManagerTest, PopupDestroyedElsewhereLeavesTheList) {
  game->OpenState<State_Alpha>();
  auto* a = game->OpenPopup<Popup_Alpha>();
  auto* b = game->OpenPopup<Popup_Beta>();
  // Destroys the popup without telling the manager. It must drop out of the list by itself, or
  // CurrentPopup would hand out a dead screen.
  DestroyImmediate(b->gameObject);
  EXPECT_EQ(game->CurrentPopup(), a);
  // Closes the one popup that is left; had the destroyed one still counted, the result would be 1.
  EXPECT_EQ(game->ClosePopup(false), 0);
}

TEST_F(GameManagerTest, StateOpenedUnderOpenPopupsStaysBelowThem) {
  game->OpenState<State_Alpha>();
  auto* popup = game->OpenPopup<Popup_Alpha>();
  auto* beta = game->OpenState<State_Beta>();
  // Siblings are drawn in index order, so the lower index keeps the new state behind the popup
  // that was open before it.
  EXPECT_LT(beta->transform->GetSiblingIndex(), popup->transform->GetSiblingIndex());
  auto* later = game->OpenPopup<Popup_Beta>();
  EXPECT_EQ(later->transform->GetSiblingIndex(), game->Canvas()->transform->ChildCount() - 1);
}

TEST_F(GameManagerTest, ScreensWithTheirOwnCanvasOrNoRectStayPut) {
  auto* own = game->OpenPopup<Popup_OwnCanvas>();
  ASSERT_NE(own, nullptr);
  // A popup with its own canvas is not put under the manager's canvas but stays at the root.
  EXPECT_EQ(own->transform->Parent(), nullptr);
  auto* world = game->OpenState<State_World>();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->transform->Parent(), nullptr);
  // Without a rect there is nothing to lay out on the canvas, so the state keeps the position from
  // its template.
  EXPECT_EQ(world->transform->Position(), glm::vec3(0, 5, 0));
}

TEST_F(GameManagerTest, CanvasGetsTheMainCamera) {
  // The finder is a lambda without captures, so it can reach the camera only through a static
  // variable.
  static GameObject* camera = nullptr;
  camera = GameObject::Create("Main Camera");
  Canvas::SetMainCameraFinder([]() -> Component* { return camera->transform; });
  auto* own = game->OpenPopup<Popup_OwnCanvas>();
  // The manager's canvas was made in SetUp, before the finder was set, and still has the camera
  // once the popup is open.
  EXPECT_EQ(game->Canvas()->worldCamera.Get(), camera->transform);
  EXPECT_EQ(own->gameObject->GetComponent<Canvas>()->worldCamera.Get(), camera->transform);
  // The finder is global and returns an object of this test, so it must not stay in place for the
  // next one.
  Canvas::SetMainCameraFinder(nullptr);
}

// Does not use the fixture, whose SetUp calls Game() and would create a manager before the scene
// with its own is loaded.
TEST(GameManagerSceneTest, GameFindsTheManagerOfTheScene) {
  TestApp app;
  ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/Main"));
  GameManager* found = GameManager::Game();
  EXPECT_EQ(found, app.Find("Game")->GetComponent<GameManager>());
  EXPECT_EQ(found->Canvas(), app.Find("Game/Canvas")->GetComponent<Canvas>());
}

}  // namespace
