/*
 * Works out what the groups on a transform and above it add up to, walking the parents afresh on
 * each call and caching nothing. One shared walk visits the enabled groups; alpha multiplies over
 * those visited, while the two flags stop at the first group that says no.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/UiComponent.h"

namespace engine {

ENGINE_DEFINE_TYPE(CanvasGroup, "CanvasGroup") {
  type.Field("alpha", &CanvasGroup::alpha);
  type.Field("interactable", &CanvasGroup::interactable);
  type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {

// Visits the enabled groups from `t` upwards until one ignores its parents; stops early when `fn` says so.
template <class F>
void WalkGroups(const Transform* t, F&& fn) {
  for (; t; t = t->Parent()) {
    const auto* group = UiComponent<CanvasGroup>(t->gameObject);
    if (!group || !group->IsEnabled()) continue;
    if (!fn(*group) || group->ignoreParentGroups) return;
  }
}

}  // namespace

float CanvasGroup::GroupAlpha(const Transform* t) {
  float alpha = 1;
  WalkGroups(t, [&alpha](const CanvasGroup& g) {
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const Transform* t) {
  bool allowed = true;
  // The assignment is also the walk's answer: the first false ends it, since no group higher up
  // could turn it back to true.
  WalkGroups(t, [&allowed](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const Transform* t) {
  bool blocks = true;
  WalkGroups(t, [&blocks](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
  return blocks;
}

}  // namespace engine
