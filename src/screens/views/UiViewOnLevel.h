// UiViewOnLevel: marks a user-interface element of the screens as one that belongs to the level on show.
// It has no fields and no behaviour, and nothing looks it up.
#pragma once

#include "frame/Base.h"

namespace Kel {

class UiViewOnLevel : public Brimel::Base {
  ENGINE_OBJECT(UiViewOnLevel, Brimel::Base)
};

}  // namespace Kel
