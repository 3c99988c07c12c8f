/*
 * Stores the pointer's held state once per frame for others to read through Value.
 */
#include "gameplay/PlayerController.h"

#include "platform/input/Input.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(PlayerController, "PlayerController") {}

void PlayerController::Update() {
  value = engine::Input::PointerHeld();
}

}  // namespace Kel
