// UiKeysView: the key slots, lit for each key the player holds and dimmed for the rest, checked once
// a second.
#pragma once

#include <vector>

#include "frame/Base.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class Image;
}

namespace Kel {

class UiKeysView : public Brimel::Base {
  ENGINE_OBJECT(UiKeysView, Brimel::Base)

 public:
  std::vector<engine::Handle<engine::Image>> keys;
  engine::Color disabledKeyColor = engine::Color(0, 0, 0, 0.3f);
  void Start() override;

 private:
  engine::Routine Watch();
};

}  // namespace Kel
