// A resource-lint rule: every best-fit text in a template has a least size it can shrink to, between 1
// and its own size, so a label that cannot shrink (or would grow) is found before it is drawn.
#include <string>
#include <vector>

#include "platform/assets/ResourceLint.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

std::vector<std::string> CheckBestFitTemplates(ResourceStore& store) {
  std::vector<std::string> problems;
  ResourceLint::EachTemplateObject(store, [&](const GameObject& object, const std::string& path) {
    if (const Text* text = object.GetComponent<Text>();
        text && text->bestFit && (text->minFontSize < 1 || text->minFontSize > text->fontSize))
      problems.push_back(path + ": " + object.name + ": Text.minFontSize " +
                         std::to_string(text->minFontSize) + " is not between 1 and its fontSize " +
                         std::to_string(text->fontSize));
  });
  return problems;
}

}  // namespace

ENGINE_LINT_RULE("best-fit text", CheckBestFitTemplates);

}  // namespace engine
