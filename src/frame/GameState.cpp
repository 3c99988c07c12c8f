#include "frame/GameState.h"

#include "frame/GameManager.h"
#include "frame/UiShowHide.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

// "Back" lets a template wire a close button to the screen's back step (ClickMessage).
ENGINE_DEFINE_TYPE(GameState, "GameState") {
  type.Message("Back", &GameState::Back);
}

float GameState::PreClose() {
  return UiShowHide::HideAll(transform);
}

void GameState::Back() {
  GameManager::Game()->Back(this);
}

void GameState::Reset() {
  gameObject->name = GetType().name;
}

}  // namespace Brimel
