// UiChestItem: one chest of the nine-chest board. A tap while the player holds a key spends it, opens
// the chest (once; it plays its opening) and pays a roll of the chest table, then tells the board.
#pragma once

#include <functional>

#include "frame/Base.h"
#include "platform/core/Handle.h"

namespace engine {
class Button;
}

namespace Brimel {
class SimpleAnimation;
}

namespace Kel {

class UiChestItem : public Brimel::Base {
  ENGINE_OBJECT(UiChestItem, Brimel::Base)

 public:
  static constexpr const char* kTotalOpenedKey = "UiChestItem.TotalOpened";
  static constexpr const char* kItemId = "openchest";
  static constexpr int kOpenClip = 1;

  engine::Handle<engine::Button> button;
  engine::Handle<Brimel::SimpleAnimation> animator;

  // Every chest ever opened with a key (kept in the preference store).
  static int TotalOpened();
  static void SetTotalOpened(int value);

  // Wires the chest's tap; `onOpen` (may be empty) runs after the chest has opened and paid.
  void Setup(std::function<void()> onOpen);
  // The chest's tap.
  void Open();

 private:
  std::function<void()> opened;
};

}  // namespace Kel
