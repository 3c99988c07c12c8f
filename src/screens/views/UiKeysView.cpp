#include "screens/views/UiKeysView.h"

#include "platform/reflect/Fields.h"
#include "platform/ui/Image.h"
#include "progress/Profile.h"

namespace Kel {

ENGINE_DEFINE_TYPE(UiKeysView, "UiKeysView") {
  type.Field("keys", &UiKeysView::keys).Field("disabledKeyColor", &UiKeysView::disabledKeyColor);
}

void UiKeysView::Start() {
  StartRoutine(Watch());
}

engine::Routine UiKeysView::Watch() {
  for (;;) {
    const int held = Profile::Keys();
    for (size_t i = 0; i < keys.size(); ++i)
      if (engine::Image* slot = keys[i].Get())
        slot->color = static_cast<int>(i) < held ? engine::Color::White() : disabledKeyColor;
    co_await engine::Wait::Realtime(1);
  }
}

}  // namespace Kel
