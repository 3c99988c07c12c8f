/*
 * Ties the start-up sequence to the home screen and the new player's preset, and gives other code
 * one way to reach the game object.
 */
#include "screens/Game.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Fields.h"
#include "progress/Profile.h"
#include "screens/main/State_Main.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Game, "Game") {}

Game* Game::Instance() {
  // A handle whose object is gone yields null, so the next call searches the live scene again
  // before it creates a new object.
  if (Game* cached = instance.Get()) return cached;
  Game* game = engine::LiveScene().FindObjectOfType<Game>();
  if (!game) game = engine::GameObject::Create("Game")->AddComponent<Game>();
  instance = game;
  return game;
}

engine::Routine Game::StartSequence() {
  co_await KelGame::StartSequence();
  OpenState<State_Main>(false);
}

void Game::OnFirstSession() {
  Profile::StartFirstSession();
}

void Game::OnRemoteConfigRecieved() {}

}  // namespace Kel
