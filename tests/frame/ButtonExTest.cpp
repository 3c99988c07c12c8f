// The button fade, button labels and image alpha and fill.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/ButtonEx.h"
#include "frame/ImageEx.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"

using Brimel::ButtonEx;
using Brimel::ImageEx;
using namespace engine;
using namespace testing_support;

namespace {

class ButtonExTest : public ::testing::Test {
 protected:
  TestApp app;
  // Declared after the app, because members are built in order and the canvas needs a running app.
  Canvas* canvas = MakeCanvas();
};

// Counts through all components, because GetComponent returns a single one and would not reveal a
// second group.
int GroupCount(const GameObject* go) {
  int count = 0;
  for (const auto& c : go->Components()) count += dynamic_cast<CanvasGroup*>(c.get()) ? 1 : 0;
  return count;
}

TEST_F(ButtonExTest, DisabledButtonFadesAsAWholeThroughOneGroup) {
  Image* image = MakeImage(canvas->transform, "Buy", {0, 0}, {200, 80});
  auto* button = image->gameObject->AddComponent<Button>();
  // The alpha of this colour becomes the alpha of the group, so the fade also reaches whatever is
  // drawn below the button.
  button->colors.disabledColor = Color(1, 1, 1, 0.35f);
  EXPECT_EQ(ButtonEx::SetInteractable(button, false), button);
  ASSERT_EQ(GroupCount(button->gameObject), 1);
  EXPECT_FLOAT_EQ(button->gameObject->GetComponent<CanvasGroup>()->alpha, 0.35f);
  EXPECT_FALSE(button->interactable);
  ButtonEx::SetInteractable(button, true);
  EXPECT_EQ(GroupCount(button->gameObject), 1);  // reused, not added again
  EXPECT_FLOAT_EQ(button->gameObject->GetComponent<CanvasGroup>()->alpha, 1);
  EXPECT_TRUE(button->IsInteractable());
  // A null button is passed straight back, so callers need no check of their own.
  EXPECT_EQ(ButtonEx::SetInteractable(nullptr, true), nullptr);
}

TEST_F(ButtonExTest, SetTextFindsTheActiveLabel) {
  Image* image = MakeImage(canvas->transform, "Play", {0, 0}, {200, 80});
  auto* button = image->gameObject->AddComponent<Button>();
  ButtonEx::SetText(button, "nothing to set");  // no label: nothing happens
  RectTransform* hidden = MakeRect(image->transform, "Hidden", {0, 0}, {10, 10});
  Text* hiddenLabel = hidden->gameObject->AddComponent<Text>();
  // The inactive label comes first among the children, so a search that took the first text it met
  // would write to the wrong one.
  hidden->gameObject->SetActive(false);
  Text* label = MakeRect(image->transform, "Label", {0, 0}, {200, 80})->gameObject->AddComponent<Text>();
  ButtonEx::SetText(button, "Play");
  EXPECT_EQ(label->text, "Play");
  EXPECT_EQ(hiddenLabel->text, "");
}

TEST_F(ButtonExTest, ImageAlphaAndFill) {
  Image* image = MakeImage(canvas->transform, "Bar", {0, 0}, {200, 20});
  image->color = Color(0.2f, 0.4f, 0.6f, 1);
  ImageEx::SetColorAlpha(image, 0.25f);
  EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 0.25f));
  // Each case is value, total and the expected share. 5/4 is cut to 1 and -1/4 to 0. A total of 0
  // must not reach the image as infinity or NaN: 3/0 counts as full and 0/0 as empty.
  const std::pair<std::pair<double, double>, float> fills[] = {{{1, 3}, 1.0f / 3}, {{5, 4}, 1}, {{-1, 4}, 0},
                                                               {{3, 0}, 1},        {{0, 0}, 0}, {{2, 2}, 1}};
  for (const auto& [args, expected] : fills) {
    ImageEx::SetFillAmount(image, args.first, args.second);
    EXPECT_FLOAT_EQ(image->fillAmount, expected) << args.first << " / " << args.second;
  }
}

}  // namespace
