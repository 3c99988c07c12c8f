// The controls: button tints, toggles, the text input field and the scroll view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"
#include "support/UiDriver.h"

using namespace engine;
using namespace testing_support;

namespace {

// Drives each control as a user would, with taps, drags, keys and stepped time, and checks both
// its own state and what it shows. The canvas is 1:1 with the 720x1280 screen, so At turns an
// offset from the centre into a screen point, with y going up. InputFieldTest and ScrollTest build
// on this fixture and add their control in SetUp, ending with a step so that it has run a frame
// before the test touches it. Members are initialised in the order declared, so the app exists
// before the driver and the canvas use it.
class ControlsTest : public ::testing::Test {
 protected:
  static glm::vec2 At(float x, float y) { return {360 + x, 640 + y}; }

  TestApp app;
  UiDriver ui{app};
  Canvas* canvas = MakeCanvas();
};

TEST_F(ControlsTest, ButtonTintsItsGraphicByState) {
  Image* image = MakeImage(canvas->transform, "Button", {0, 0}, {200, 80});
  auto* button = image->gameObject->AddComponent<Button>();
  button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  button->colors.disabledColor = Color(1, 1, 1, 0.4f);
  app.Step();
  EXPECT_EQ(image->tint, Color::White());
  ui.PressAt(At(0, 0));
  app.StepSeconds(0.2f);  // past the 0.1 s fade
  EXPECT_EQ(image->tint, Color(0.5f, 0.5f, 0.5f, 1));
  ui.ReleaseAt(At(0, 0));
  app.StepSeconds(0.2f);
  EXPECT_EQ(image->tint, Color::White());
  auto* group = canvas->gameObject->AddComponent<CanvasGroup>();
  group->interactable = false;  // a group above disables the button too
  app.StepSeconds(0.2f);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(image->tint, Color(1, 1, 1, 0.4f));
}

TEST_F(ControlsTest, ToggleFlipsAndReports) {
  Image* box = MakeImage(canvas->transform, "Sound", {0, 0}, {80, 80});
  Image* check = MakeImage(box->transform, "Check", {0, 0}, {60, 60});
  // The check covers the middle of the box, so it is taken out of ray casts and the tap hits the
  // box itself.
  check->raycastTarget = false;
  auto* toggle = box->gameObject->AddComponent<Toggle>();
  toggle->graphic = check;
  std::vector<bool> values;
  toggle->onValueChanged.Add([&values](bool on) { values.push_back(on); });
  app.Step();
  EXPECT_EQ(check->tint.a, 1);
  ui.TapAt(At(0, 0));
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(check->tint.a, 0);
  ui.TapAt(At(0, 0));
  // The toggle is on after two taps. This turns it off in silence, and the SetIsOn after it
  // changes nothing, so neither adds to the two reports from the taps.
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(false);
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
}

class InputFieldTest : public ControlsTest {
 protected:
  // The label and the hint lie over the field and are no ray-cast targets, so a tap at the centre
  // hits the background that holds the InputField. Elsewhere spans y 250 to 350, well clear of the
  // field, and gives a tap something else to land on.
  void SetUp() override {
    Image* background = MakeImage(canvas->transform, "Code", {0, 0}, {400, 80});
    label = MakeRect(background->transform, "Text", {0, 0}, {380, 60})->gameObject->AddComponent<Text>();
    label->raycastTarget = false;
    hint = MakeRect(background->transform, "Hint", {0, 0}, {380, 60})->gameObject->AddComponent<Text>();
    hint->text = "Enter code";
    hint->raycastTarget = false;
    field = background->gameObject->AddComponent<InputField>();
    field->textComponent = label;
    field->placeholder = hint;
    field->onEndEdit.Add([this](const std::string& text) { ended.push_back(text); });
    MakeImage(canvas->transform, "Elsewhere", {0, 300}, {100, 100});
    app.Step();
  }
  Text* label = nullptr;
  Text* hint = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesAndTypingFillsTheField) {
  ui.Type("ignored");  // not focused yet
  EXPECT_EQ(field->text, "");
  ui.TapAt(At(0, 0));
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(Input::TextInputActive());
  ui.Type("dev");
  ui.Type("é1");
  EXPECT_EQ(field->text, "devé1");
  EXPECT_FALSE(hint->IsEnabled());
  // Two presses take away "1" and then "é", which is two bytes in UTF-8: Backspace removes a whole
  // character, not a byte.
  ui.PressKey(Key::Backspace);
  ui.PressKey(Key::Backspace);
  EXPECT_EQ(field->text, "dev");
  ui.PressKey(Key::Enter);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(Input::TextInputActive());
  EXPECT_EQ(label->text, "dev");  // no caret once the edit ended
  EXPECT_EQ(ended, std::vector<std::string>{"dev"});
}

TEST_F(InputFieldTest, TapElsewhereEndsTheEdit) {
  ui.TapAt(At(0, 0));
  ui.Type("42");
  ui.TapAt(At(0, 300));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"42"});
}

TEST_F(InputFieldTest, CaretBlinksWhileFocused) {
  ui.TapAt(At(0, 0));
  ui.Type("ab");
  // The caret is part of the label's text only; the field's own text never holds it. It is gone
  // 0.6 s after the typing and back at 1.1 s.
  EXPECT_EQ(label->text, "ab|");
  app.StepSeconds(0.6f);
  EXPECT_EQ(label->text, "ab");
  app.StepSeconds(0.5f);
  EXPECT_EQ(label->text, "ab|");
}

TEST_F(InputFieldTest, LimitAndContentTypeFilterTyping) {
  field->characterLimit = 4;
  field->contentType = InputField::ContentType::IntegerNumber;
  ui.TapAt(At(0, 0));
  // The minus is kept because it comes first, while "a", "." and the space are dropped. Only kept
  // characters count towards the limit, so "-123" fills it and "45" is refused.
  ui.Type("-1a2.3 45");
  EXPECT_EQ(field->text, "-123");
  // The filter runs before the cut: without its inner minus the text is "99999", cut to "9999".
  // Cutting first would leave "999".
  field->SetText("99-999");
  EXPECT_EQ(field->text, "9999");
}

class ScrollTest : public ControlsTest {
 protected:
  void SetUp() override {
    // A 400x400 view over a 400x1200 list, top-aligned.
    Image* view = MakeImage(canvas->transform, "View", {0, 0}, {400, 400});
    view->gameObject->AddComponent<Mask>();
    scroll = view->gameObject->AddComponent<ScrollRect>();
    // The content hangs from the view's top edge by its top-centre pivot, so y = 0 shows the start
    // of the list and y = 1200 - 400 = 800 shows its end. The normalized position runs the other
    // way, 1 at the top and 0 at the bottom.
    content = MakeRect(view->transform, "Content", {0, 0}, {0, 1200}, {0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    scroll->content = content;
    scroll->horizontal = false;
    app.Step();
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentAndInertiaCarriesItOn) {
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  ui.Drag(At(0, -100), At(0, 100), 10);
  const float released = content->AnchoredPosition().y;
  EXPECT_GT(released, 150);
  app.StepSeconds(0.5f);
  EXPECT_GT(content->AnchoredPosition().y, released);  // still gliding
  app.StepSeconds(5);
  EXPECT_EQ(scroll->Velocity(), glm::vec2(0));
  EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollTest, ElasticContentSpringsBackInsideTheView) {
  ui.Drag(At(0, 100), At(0, -100), 10);  // pull the top of the list down, past its edge
  EXPECT_LT(content->AnchoredPosition().y, 0);
  EXPECT_GT(content->AnchoredPosition().y, -200);  // the rubber band gives less than the finger moved
  app.StepSeconds(2);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollTest, ClampedContentNeverLeavesTheView) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  ui.Drag(At(0, 100), At(0, -100), 10);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
  // Three drags of 380 make 1140 units of travel, more than the 800 there are, so the content must
  // stop at its end.
  ui.Drag(At(0, -190), At(0, 190), 5);
  ui.Drag(At(0, -190), At(0, 190), 5);
  ui.Drag(At(0, -190), At(0, 190), 5);
  app.StepSeconds(3);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 800);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollTest, NormalizedPositionScrollsTheContent) {
  std::vector<glm::vec2> changes;
  scroll->onValueChanged.Add([&changes](glm::vec2 p) { changes.push_back(p); });
  // Half of the 800 units of travel puts the content at y = 400.
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 400);
  app.Step();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].y, 0.5f, 1e-5f);
}

}  // namespace
