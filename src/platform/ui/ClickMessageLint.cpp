// A resource-lint rule: every ClickMessage in a template sits on a button and names a message that a
// component of its target handles, so a misspelt method in a template is found before anyone taps it.
#include <string>
#include <vector>

#include "platform/assets/ResourceLint.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickMessage.h"

namespace engine {

namespace {

bool HandlesClickMessage(const GameObject& target, const std::string& message) {
  for (const auto& component : target.Components())
    for (const TypeInfo* type = &component->GetType(); type; type = type->base)
      if (type->FindMessage(message)) return true;
  return false;
}

std::vector<std::string> CheckClickMessageTemplates(ResourceStore& store) {
  std::vector<std::string> problems;
  std::vector<ClickMessage*> wirings;
  ResourceLint::EachTemplateObject(store, [&](const GameObject& object, const std::string& path) {
    wirings.clear();
    object.GetComponents(wirings);
    for (const ClickMessage* wiring : wirings) {
      const std::string where = path + ": " + object.name + ": ClickMessage";
      if (!object.GetComponent<Button>()) problems.push_back(where + " is on an object without a button");
      const GameObject* target = wiring->target.Get();
      if (target && !HandlesClickMessage(*target, wiring->message))
        problems.push_back(where + " sends '" + wiring->message + "', which nothing on " + target->name +
                           " handles");
    }
  });
  return problems;
}

}  // namespace

ENGINE_LINT_RULE("click messages", CheckClickMessageTemplates);

}  // namespace engine
