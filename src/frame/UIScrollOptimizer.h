// UIScrollOptimizer: sits on the content of a scroll view and, four times a second, switches off the
// entries that lie outside the viewport (its parent), so a long list draws and updates only what can be
// seen. By default the entries stay active and only their children are switched, so the list's layout
// does not change. Entries are expected with their pivot on the top edge (vertical lists, laid out
// downwards) or the left edge (horizontal lists, laid out rightwards) from the content's origin.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Routine.h"
#include "platform/reflect/EnumNames.h"

namespace Brimel {

class UIScrollOptimizer : public engine::Component {
  ENGINE_OBJECT(UIScrollOptimizer, engine::Component)

 public:
  enum class ScrollDirection { Horisontal = 0, Vertical = 1 };
  ENGINE_NESTED_ENUM_NAMES(ScrollDirection, Horisontal, Vertical)

  // How far past the viewport's far edge entries still count as visible.
  glm::vec2 extraOffset{0, 0};
  // True: entries stay active and their children are switched; false: the entries are switched.
  bool manageChild = true;
  ScrollDirection scrollDirection = ScrollDirection::Vertical;
  // The content (this object) and the viewport (its parent), found when it starts.
  engine::Handle<engine::RectTransform> rectTransform;
  engine::Handle<engine::RectTransform> parent;

  // One visibility pass over the entries.
  void UpdateChilderen();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsVisible(const engine::RectTransform& entry, const glm::vec2& content, const glm::vec2& view) const;

  engine::RoutineHandle updating;
};

}  // namespace Brimel
