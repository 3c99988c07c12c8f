// A button wired by its template to a method: the click sends the named message with its argument to
// the target, even when the handler takes the button away; a message nothing handles is reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickMessage.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"
#include "support/UiDriver.h"

using namespace engine;
using namespace testing_support;

namespace {

// Records "Pick" messages; the one that names "leave" destroys the button that sent it.
class PickReceiver : public Component {
  ENGINE_OBJECT(PickReceiver, Component)

 public:
  std::vector<std::string> picks;
  Handle<GameObject> button;
  void Pick(const std::string& argument) {
    picks.push_back(argument);
    if (argument == "leave" && button) DestroyImmediate(button.Get());
  }
};

}  // namespace

ENGINE_DEFINE_TYPE(PickReceiver, "ClickMessageTest.PickReceiver") {
  type.Message("Pick", &PickReceiver::Pick);
}

namespace {

class ClickMessageTest : public ::testing::Test {
 protected:
  ClickMessageTest() { canvas = MakeCanvas(); }
  // A button under the canvas wired to send `message` with `argument` to the receiver's object.
  std::string MakeWiredButton(const std::string& name, const std::string& message,
                              const std::string& argument) {
    Image* image = MakeImage(canvas->transform, name, {0, 0}, {200, 100});
    image->gameObject->AddComponent<Button>();
    auto* wiring = image->gameObject->AddComponent<ClickMessage>();
    wiring->target = receiver->gameObject;
    wiring->message = message;
    wiring->argument = argument;
    receiver->button = image->gameObject;
    return "Canvas/" + name;
  }

  TestApp app;
  UiDriver ui{app};
  Canvas* canvas = nullptr;
  PickReceiver* receiver = GameObject::Create("Receiver")->AddComponent<PickReceiver>();
};

TEST_F(ClickMessageTest, AClickSendsTheMessageWithItsArgumentEvenWhenTheHandlerRemovesTheButton) {
  const std::string three = MakeWiredButton("Three", "Pick", "3");
  ASSERT_TRUE(ui.ClickButton(three));
  ASSERT_TRUE(ui.ClickButton(three));
  EXPECT_EQ(receiver->picks, (std::vector<std::string>{"3", "3"}));
  DestroyImmediate(app.Find(three));

  const std::string leave = MakeWiredButton("Leave", "Pick", "leave");
  ASSERT_TRUE(ui.ClickButton(leave));
  EXPECT_EQ(receiver->picks.back(), "leave");
  EXPECT_EQ(app.Find(leave), nullptr);
}

TEST_F(ClickMessageTest, AMessageNothingHandlesIsReported) {
  LogRecorder log;
  ASSERT_TRUE(ui.ClickButton(MakeWiredButton("Odd", "Choose", "1")));
  EXPECT_TRUE(receiver->picks.empty());
  EXPECT_TRUE(log.HasWarning("ClickMessage: nothing on Receiver handles Choose"));
}

}  // namespace
