// A resource-lint rule: a sliced image in a template names a sprite with nine-slice borders. A bare
// picture has none, so it would be stretched whole with its rect, its round corners squashed flat.
#include <string>
#include <vector>

#include "platform/assets/ResourceLint.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace engine {

namespace {

std::vector<std::string> CheckSlicedImages(ResourceStore& store) {
  std::vector<std::string> problems;
  ResourceLint::EachTemplateObject(store, [&](const GameObject& object, const std::string& path) {
    const Image* image = object.GetComponent<Image>();
    if (!image || image->type != Image::Type::Sliced || !image->sprite) return;
    const glm::vec4& border = image->sprite->border;
    if (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0)
      problems.push_back(path + ": " + object.name +
                         ": a sliced Image needs a sprite with borders (a Sprite asset naming the picture)");
  });
  return problems;
}

}  // namespace

ENGINE_LINT_RULE("sliced images", CheckSlicedImages);

}  // namespace engine
