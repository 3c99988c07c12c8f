// Screens for tests of the screen stack, with templates in tests/fixtures/frame/Menus. Each records its
// back-key answers and can be told to answer differently.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "frame/GameState.h"
#include "platform/core/GameObject.h"

namespace testing_support {

// Every Back() any test screen answered, by template name, in order.
std::vector<std::string>& BackCalls();

class TestScreen : public Brimel::GameState {
  ENGINE_OBJECT(TestScreen, Brimel::GameState)

 public:
  void Back() override {
    BackCalls().push_back(gameObject->name);
    Brimel::GameState::Back();
  }
};

#define RINGFALL_TEST_SCREEN(Name)  \
  class Name : public TestScreen {  \
    ENGINE_OBJECT(Name, TestScreen) \
  };

RINGFALL_TEST_SCREEN(State_Alpha)
RINGFALL_TEST_SCREEN(State_Beta)
RINGFALL_TEST_SCREEN(State_World)
RINGFALL_TEST_SCREEN(State_Missing)
RINGFALL_TEST_SCREEN(Popup_Alpha)
RINGFALL_TEST_SCREEN(Popup_Beta)
RINGFALL_TEST_SCREEN(Popup_Gamma)
RINGFALL_TEST_SCREEN(Popup_OwnCanvas)
RINGFALL_TEST_SCREEN(Popup_Mislabelled)

#undef RINGFALL_TEST_SCREEN

}  // namespace testing_support
