/*
 * Both helpers accept a null button, do nothing with it, and return the button they were given so
 * calls can be chained.
 */
#include "frame/ButtonEx.h"

#include "frame/GameObjectEx.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Brimel {

engine::Button* ButtonEx::SetInteractable(engine::Button* self, bool interactable) {
  if (!self) return self;
  auto* group = self->gameObject->GetComponent<engine::CanvasGroup>();
  if (!group) group = self->gameObject->AddComponent<engine::CanvasGroup>();
  // The group's alpha covers the children too; the colours' red, green and blue play no part here.
  group->alpha = interactable ? self->colors.normalColor.a : self->colors.disabledColor.a;
  self->SetInteractable(interactable);
  return self;
}

engine::Button* ButtonEx::SetText(engine::Button* self, std::string_view text) {
  if (!self) return self;
  if (auto* label = GameObjectEx::GetComponent<engine::Text>(self, true, false)) label->SetText(text);
  return self;
}

}  // namespace Brimel
