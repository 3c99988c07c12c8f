/*
 * Registers the test screens' types under their names and holds the one list that their Back()
 * appends to. That list lives as long as the process, so calls from an earlier test stay in it
 * until cleared.
 */
#include "support/TestScreens.h"

#include "platform/reflect/Fields.h"

namespace testing_support {

std::vector<std::string>& BackCalls() {
  static std::vector<std::string> calls;
  return calls;
}

ENGINE_DEFINE_TYPE(TestScreen, "TestScreen") {}
ENGINE_DEFINE_TYPE(State_Alpha, "State_Alpha") {}
ENGINE_DEFINE_TYPE(State_Beta, "State_Beta") {}
ENGINE_DEFINE_TYPE(State_World, "State_World") {}
ENGINE_DEFINE_TYPE(State_Missing, "State_Missing") {}
ENGINE_DEFINE_TYPE(Popup_Alpha, "Popup_Alpha") {}
ENGINE_DEFINE_TYPE(Popup_Beta, "Popup_Beta") {}
ENGINE_DEFINE_TYPE(Popup_Gamma, "Popup_Gamma") {}
ENGINE_DEFINE_TYPE(Popup_OwnCanvas, "Popup_OwnCanvas") {}
ENGINE_DEFINE_TYPE(Popup_Mislabelled, "Popup_Mislabelled") {}

}  // namespace testing_support
