// The confirm popup from its real template: panel heights that follow the message, the buttons and the
// back key reaching the opener's handler once, after the popup has left the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "frame/Popup_Confirm.h"
#include "frame/TransformEx.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

using Brimel::GameManager;
using Brimel::Popup_Confirm;
using Brimel::TransformEx;
using namespace engine;
using namespace testing_support;

namespace {

// The two result lists grow together, one entry for each run of the handler: the answer, and
// whether the popup was still the current one at that moment.
class Popup_ConfirmTest : public ::testing::Test {
 protected:
  // Opens and sets up the popup in one go, as callers do, then lets it start and show.
  Popup_Confirm* Open(const std::string& message, bool ok, bool cancel) {
    Popup_Confirm* popup = game->OpenPopup<Popup_Confirm>();
    // Tests that use the popup's layout assert on this null first.
    if (!popup) return nullptr;
    // The captured popup pointer is just compared, not followed, so the handler does not depend on
    // the popup's state after closing.
    popup->Setup(message, ok, cancel, [this, popup](bool isok) {
      answers.push_back(isok);
      stillListed.push_back(game->CurrentPopup() == popup);
    });
    app.Step();
    return popup;
  }
  // The path starts below the popup's root and must name an existing object, so the popup has to
  // be open before this is called.
  RectTransform* Rect(const std::string& path) {
    return static_cast<RectTransform*>(app.Find("Game/Canvas/Popup_Confirm/" + path)->transform);
  }
  float PanelHeight() { return Rect("Panel")->GetRect().height; }

  TestApp app;
  GameManager* game = GameManager::Game();
  UiDriver ui{app};
  std::vector<bool> answers;
  std::vector<bool> stillListed;
};

TEST_F(Popup_ConfirmTest, ShortMessageGetsTheSmallestPanel) {
  ASSERT_NE(Open("Quit the game?", true, true), nullptr);
  // The text needs less room than this, and 200 is the floor for the height.
  EXPECT_FLOAT_EQ(PanelHeight(), 200);
}

TEST_F(Popup_ConfirmTest, LongMessageIsCappedAtTheLargestPanel) {
  std::string text;
  // Thirty sentences of 48 characters make 1440, far more than the largest panel can hold.
  for (int i = 0; i < 30; ++i) text += "Your progress will be kept safe on this device. ";
  ASSERT_NE(Open(text, true, false), nullptr);
  EXPECT_FLOAT_EQ(PanelHeight(), 450);
}

TEST_F(Popup_ConfirmTest, MiddleMessageIsMeasuredWithTheButtonRoomKept) {
  const std::string text =
      "A new version of the game is ready. Update now to keep playing with your friends and "
      "unlock the newest balls.";
  Popup_Confirm* popup = game->OpenPopup<Popup_Confirm>();
  RectTransform* label = Rect("Panel/Message");
  // Read before Setup, which moves this edge.
  const float bottomBefore = TransformEx::GetEdge(label, RectEdge::Bottom);
  popup->Setup(text, true, false, nullptr);
  // The 55 units of room for the buttons are added inside Setup, while the panel's height follows
  // in the next frame. The order matters, as the measured height includes this larger bottom
  // inset.
  EXPECT_FLOAT_EQ(TransformEx::GetEdge(label, RectEdge::Bottom), bottomBefore + 55);  // before it measures
  app.Step();
  // OffsetMax().y is negative for an inset from the top, so subtracting it adds that inset. With,
  // say, 75 below, a text of 150 and -20 above, the panel is 75 + 150 + 20 = 245 high.
  const float expected = label->OffsetMin().y + label->gameObject->GetComponent<Text>()->PreferredHeight() -
                         label->OffsetMax().y;
  // These two checks keep the sample text between the limits. If a font change pushed it to 200 or
  // 450, the comparison below would test the cap and not the measuring.
  ASSERT_GT(expected, 200);
  ASSERT_LT(expected, 450);
  EXPECT_FLOAT_EQ(PanelHeight(), expected);
}

// With no buttons to make room for, the 55 units are not added.
TEST_F(Popup_ConfirmTest, WithoutOkTheLabelKeepsItsInset) {
  Popup_Confirm* popup = game->OpenPopup<Popup_Confirm>();
  RectTransform* label = Rect("Panel/Message");
  const float bottomBefore = TransformEx::GetEdge(label, RectEdge::Bottom);
  popup->Setup("Loading", false, false, nullptr);
  EXPECT_FLOAT_EQ(TransformEx::GetEdge(label, RectEdge::Bottom), bottomBefore);
  EXPECT_FALSE(Rect("Panel/Ok")->gameObject->ActiveSelf());
  EXPECT_FALSE(Rect("Panel/Cancel")->gameObject->ActiveSelf());
}

TEST_F(Popup_ConfirmTest, OkAndCancelAnswerAfterThePopupHasClosed) {
  Open("Leave?", true, true);
  EXPECT_TRUE(ui.ClickButton("Game/Canvas/Popup_Confirm/Panel/Ok"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  // False means the popup had already left the list when the handler ran.
  EXPECT_EQ(stillListed, std::vector<bool>{false});
  EXPECT_EQ(game->CurrentPopup(), nullptr);
  // Closing takes the popup off the list at once, but its object stays in the scene until the hide
  // has played out.
  app.StepSeconds(0.6f);  // hidden, then gone
  EXPECT_EQ(app.Find("Game/Canvas/Popup_Confirm"), nullptr);

  Open("Leave?", true, true);
  EXPECT_TRUE(ui.ClickButton("Game/Canvas/Popup_Confirm/Panel/Cancel"));
  // The answers of both rounds add up in one list: true from Ok, then false from Cancel.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(Popup_ConfirmTest, BackgroundCancelsOnlyWhenCancelIsShown) {
  Open("Buy this ball?", true, true);
  ui.TapAt({20, 20});  // the dimmed background, outside the panel
  EXPECT_EQ(answers, std::vector<bool>{false});
  // Waits for the first popup to be gone, so the next tap meets just the second one.
  app.StepSeconds(0.6f);

  Popup_Confirm* popup = Open("Your reward is ready", true, false);
  ui.TapAt({20, 20});
  // The one answer is still that of the first popup; this tap added none.
  EXPECT_TRUE(answers.size() == 1);
  EXPECT_EQ(game->CurrentPopup(), popup);
  ui.PressBack();  // the back key still closes it, as a cancel
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_EQ(game->CurrentPopup(), nullptr);
}

TEST_F(Popup_ConfirmTest, HandlerRunsOnceEvenWhenSetUpTwice) {
  Popup_Confirm* popup = game->OpenPopup<Popup_Confirm>();
  int calls = 0;
  // The overload without a message. Both handlers raise the same counter, so keeping the first
  // beside the second would make it 2, and so would a back key that answered again after Ok.
  popup->Setup(true, true, [&calls](bool) { ++calls; });
  popup->Setup("Sure?", true, true, [&calls](bool) { ++calls; });
  app.Step();
  ui.ClickButton("Game/Canvas/Popup_Confirm/Panel/Ok");
  ui.PressBack();
  EXPECT_EQ(calls, 1);
}

TEST_F(Popup_ConfirmTest, LoneButtonSitsInTheMiddle) {
  Open("Saved", true, false);
  // An anchored x of 0 puts the button on its anchor, with no sideways room left for the hidden
  // Cancel.
  EXPECT_FLOAT_EQ(Rect("Panel/Ok")->AnchoredPosition().x, 0);
}

TEST_F(Popup_ConfirmTest, MessagePlaceholdersAreFilled) {
  Popup_Confirm* popup = Open("", true, true);
  popup->SetText("You found {0} gems and {1} keys", {"12", "3"});
  EXPECT_EQ(Rect("Panel/Message")->gameObject->GetComponent<Text>()->text, "You found 12 gems and 3 keys");
  // Without arguments the text is shown as written, so braces in it survive.
  popup->SetText("Literally {0}");
  EXPECT_EQ(Rect("Panel/Message")->gameObject->GetComponent<Text>()->text, "Literally {0}");
}

}  // namespace
