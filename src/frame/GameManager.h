// GameManager: the one persistent object that owns the screens. States replace each other and their
// types form a history (going back reopens the previous type as a fresh clone); popups stack above the
// current state, newest first; the back key reaches only the top screen. Screens are cloned from
// "Menus/" + their type name and placed on the manager's canvas; a closing screen hides first and is
// destroyed when its hide time is over.
#pragma once

#include <string>
#include <vector>

#include "frame/GameState.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace engine {
class Canvas;
class Prefab;
}  // namespace engine

namespace Brimel {

class GameManager : public Base {
  ENGINE_OBJECT(GameManager, Base)

 public:
  // Raised after a back step with the screen now on top, and after any screen opened with the new one.
  engine::Event<GameState*> OnBackButton;
  engine::Event<GameState*> OnOpenState;

  // The game object's manager: the one in the scene, or a new persistent "Game" object.
  static GameManager* Game();

  GameState* CurrentState() const { return currentState.Get(); }
  void SetCurrentState(GameState* state) { currentState = state; }
  // The newest open popup, or nullptr.
  GameState* CurrentPopup() const;
  bool IsEmpty() const;
  engine::Canvas* Canvas() const;

  // Opens a state by type; with resetStack the history is cleared first. nullptr (and an error) when the
  // template is missing, and then nothing changes.
  template <class T>
  T* OpenState(bool resetStack = false) {
    return dynamic_cast<T*>(OpenState(ScreenType<T>(), resetStack));
  }
  GameState* OpenState(const engine::TypeInfo& type, bool resetStack);
  // Goes back to the previous state type; never closes the last one. Returns the state now current.
  GameState* CloseCurrentState();

  template <class T>
  T* OpenPopup() {
    return dynamic_cast<T*>(OpenPopup(ScreenType<T>()));
  }
  GameState* OpenPopup(const engine::TypeInfo& type);
  // Opens a popup cloned from a template object; nullptr without a template.
  template <class T>
  T* OpenPopup(const engine::GameObject* templateObject) {
    return dynamic_cast<T*>(OpenPopup(ScreenType<T>(), templateObject));
  }
  GameState* OpenPopup(const engine::TypeInfo& type, const engine::GameObject* templateObject);

  // Closes an open popup, wherever it is in the list; false when it was not open.
  bool ClosePopup(GameState* popup);
  // Closes the newest popup, or all with closeAll; returns how many are still open.
  int ClosePopup(bool closeAll);
  // The back step for `gameState`: closes it if it is an open popup, else goes back from it if it is the
  // current state; then raises OnBackButton. A screen that is neither changes nothing.
  GameManager* Back(GameState* gameState);
  // Puts a new screen on the canvas (a screen with a canvas of its own stays where it is).
  void AttachState(GameState* panel);

  // The history of state types (0 is the current one) and the open popups (0 is the newest).
  const std::vector<const engine::TypeInfo*>& TypeStack() const { return typeStack; }
  size_t PopupCount() const;

  void Awake() override;
  void LateUpdate() override;

 private:
  [[nodiscard]] std::shared_ptr<engine::Prefab> LoadTemplate(const engine::TypeInfo& type,
                                                             engine::GameObject*& root) const;
  GameState* CloneScreen(const engine::TypeInfo& type, const engine::GameObject* templateObject) const;
  void CloseScreen(GameState* screen) const;
  void PruneClosed();

  std::string prefabPath = "Menus/";
  engine::Handle<engine::Canvas> canvas;
  std::vector<const engine::TypeInfo*> typeStack;
  std::vector<engine::Handle<GameState>> stateStack;  // the open popups
  engine::Handle<GameState> currentState;

  static inline engine::Handle<GameManager> game;
};

}  // namespace Brimel
