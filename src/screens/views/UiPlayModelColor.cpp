/*
 * Copies the level's colour once, at Start, into whichever image, text and shadow components share
 * the object, skipping those that are absent.
 */
#include "screens/views/UiPlayModelColor.h"

#include <vector>

#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace Kel {

ENGINE_DEFINE_TYPE(UiPlayModelColor, "UiPlayModelColor") {
  type.Field("applyEffects", &UiPlayModelColor::applyEffects);
}

void UiPlayModelColor::Start() {
  const engine::Color colour = PlayModel::level.uiColor;
  if (auto* image = GetComponent<engine::Image>()) image->color = colour;
  if (auto* text = GetComponent<engine::Text>()) text->color = colour;
  // The whole effect colour is replaced, alpha included, so a shadow set up as translucent takes
  // the level colour's alpha.
  if (applyEffects) {
    std::vector<engine::Shadow*> effects;
    gameObject->GetComponents(effects);  // outlines are shadows too
    for (engine::Shadow* effect : effects) effect->effectColor = colour;
  }
  DestroyScript();
}

}  // namespace Kel
