#include "frame/GameState.h"

#include "frame/GameManager.h"
#include "frame/UiShowHide.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(GameState, "GameState") {}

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
