// A resource-lint rule: every button and switch of the game's screens (the templates under Menus/) clicks
// when tapped, through a UiButtonSound beside it, so no control of a screen is silent.
#include <string>
#include <vector>

#include "platform/assets/ResourceLint.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "screens/views/UiButtonSound.h"

namespace Kel {

namespace {

std::vector<std::string> CheckButtonSounds(engine::ResourceStore& store) {
  std::vector<std::string> problems;
  engine::ResourceLint::EachTemplateObject(
      store, [&](const engine::GameObject& object, const std::string& path) {
        if (path.rfind("Menus/", 0) != 0) return;
        const bool control = object.GetComponent<engine::Button>() || object.GetComponent<engine::Toggle>();
        if (control && !object.GetComponent<UiButtonSound>())
          problems.push_back(path + ": " + object.name + ": a button without a UiButtonSound is silent");
      });
  return problems;
}

}  // namespace

ENGINE_LINT_RULE("button sounds", CheckButtonSounds);

}  // namespace Kel
