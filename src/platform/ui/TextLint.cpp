// A resource-lint rule: every best-fit text in a template has a least size it can shrink to, between 1
// and its own size, so a label that cannot shrink (or would grow) is found before it is drawn.
#include <string>
#include <vector>

#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceLint.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

void CheckBestFit(const GameObject& object, const std::string& path, std::vector<std::string>& problems) {
  if (const Text* text = object.GetComponent<Text>();
      text && text->bestFit && (text->minFontSize < 1 || text->minFontSize > text->fontSize))
    problems.push_back(path + ": " + object.name + ": Text.minFontSize " + std::to_string(text->minFontSize) +
                       " is not between 1 and its fontSize " + std::to_string(text->fontSize));
  for (const Transform* child : object.transform->Children())
    CheckBestFit(*child->gameObject, path, problems);
}

std::vector<std::string> CheckBestFitTemplates(ResourceStore& store) {
  std::vector<std::string> problems;
  std::string last;
  for (const auto& [path, file] : store.Files()) {
    if (path == last || !file.ends_with(".json")) continue;
    last = path;
    const auto prefab = std::dynamic_pointer_cast<Prefab>(store.LoadAs(path, nullptr));
    if (prefab && prefab->Root()) CheckBestFit(*prefab->Root(), path, problems);
  }
  return problems;
}

}  // namespace

ENGINE_LINT_RULE("best-fit text", CheckBestFitTemplates);

}  // namespace engine
