// ButtonEx: a button made (not) interactable fades as a whole, label and children included, through a
// canvas group on its object; and setting a button's label.
#pragma once

#include <string_view>

#include "platform/ui/Button.h"

namespace Brimel {

class ButtonEx {
 public:
  // The group's alpha becomes the alpha of the normal colour (interactable) or of the disabled colour;
  // the group is added once when the object has none.
  static engine::Button* SetInteractable(engine::Button* self, bool interactable);
  // Sets the text of the first label on the button or its active descendants, if there is one.
  static engine::Button* SetText(engine::Button* self, std::string_view text);
};

}  // namespace Brimel
