/*
 * Runs a repeating routine that compares each child entry's rect with the viewport and switches
 * the entry or its children to match. Start finds the content and viewport that a pass reads;
 * until both are set, a pass does nothing. OnEnable starts the routine and OnDisable stops it, and
 * the routine's handle tells whether one is already running.
 */
#include "frame/UIScrollOptimizer.h"

#include "frame/TransformEx.h"
#include "platform/core/GameObject.h"
#include "platform/core/WalkSnapshot.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(UIScrollOptimizer, "UIScrollOptimizer") {
  type.Field("extraOffset", &UIScrollOptimizer::extraOffset);
  type.Field("manageChild", &UIScrollOptimizer::manageChild);
  type.Field("scrollDirection", &UIScrollOptimizer::scrollDirection);
}

namespace {

// Seconds of game time between passes.
constexpr float kPassInterval = 0.25f;

// The handle is resolved again after each wait, so the loop ends once the component is gone.
engine::Routine PassesWhileActive(engine::Handle<UIScrollOptimizer> optimizer) {
  while (UIScrollOptimizer* self = optimizer.Get()) {
    self->UpdateChilderen();
    co_await engine::Wait::Seconds(kPassInterval);
  }
}

}  // namespace

void UIScrollOptimizer::Start() {
  rectTransform = GetRectTransform();
  parent = dynamic_cast<engine::RectTransform*>(transform->Parent());
}

void UIScrollOptimizer::OnEnable() {
  // Routines end when the object goes inactive, but not when only this component is switched off.
  if (!gameObject->ActiveInHierarchy() || updating) return;
  updating = StartRoutine(PassesWhileActive(this));
}

void UIScrollOptimizer::OnDisable() {
  StopRoutine(updating);
  // Cleared because OnEnable starts nothing while this handle is set.
  updating = {};
}

bool UIScrollOptimizer::IsVisible(const engine::RectTransform& entry, const glm::vec2& content,
                                  const glm::vec2& view) const {
  const glm::vec2 at = entry.AnchoredPosition();
  const glm::vec2 size = entry.GetRect().Size();
  // With content.y 300 and a view 500 high, a 100-high entry at y -200 has its bottom at 0,
  // exactly on the top edge, and is hidden; at y -250 its bottom is at -50 and it shows.
  if (scrollDirection == ScrollDirection::Vertical)
    return at.y - size.y + content.y < 0 && at.y + content.y + view.y + extraOffset.y > 0;
  return at.x + size.x + content.x > 0 && at.x + content.x - (view.x + extraOffset.x) < 0;
}

void UIScrollOptimizer::UpdateChilderen() {
  const engine::RectTransform* content = rectTransform.Get();
  const engine::RectTransform* viewport = parent.Get();
  if (!content || !viewport) return;
  const glm::vec2 at = content->AnchoredPosition();
  const glm::vec2 view = viewport->GetRect().Size();
  // Switching an entry runs its OnEnable and OnDisable, which may add, move or remove entries.
  engine::WalkSnapshot entries;
  entries.AddChildren(gameObject);
  for (size_t i = 0; i < entries.Size(); ++i) {
    engine::GameObject* entry = entries.Get<engine::GameObject>(i);
    // An earlier switch in this pass may have destroyed this entry or moved it elsewhere.
    if (!entry || entry->transform->Parent() != content) continue;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(entry->transform);
    if (!rect) continue;
    const bool visible = IsVisible(*rect, at, view);
    if (manageChild) {
      TransformEx::SetChilderenActive(entry->transform, visible);
    } else if (entry->ActiveSelf() != visible) {
      entry->SetActive(visible);
    }
  }
}

}  // namespace Brimel
