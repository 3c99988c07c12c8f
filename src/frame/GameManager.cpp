/*
 * Opens, closes and stacks the game's screens. An opening loads a template, clones it, places the
 * clone with AttachState and then raises OnOpenState, so listeners get a screen that is already on
 * its canvas. A popup must be in stateStack before AttachState runs, because that list is how
 * AttachState tells popups from states. Screens are held by handles that turn empty when their
 * object is destroyed, so code that reads the list has to skip or prune empty ones.
 */
#include "frame/GameManager.h"

#include <algorithm>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(GameManager, "GameManager") {
  type.Field("prefabPath", &GameManager::prefabPath);
  type.Field("canvas", &GameManager::canvas);
}

GameManager* GameManager::Game() {
  // The scene is searched only while the shared handle is empty, that is on the first call or
  // after the manager was destroyed.
  if (!game) game = engine::LiveScene().FindObjectOfType<GameManager>();
  if (!game) {
    engine::GameObject* go = engine::GameObject::Create("Game");
    go->DontDestroyOnLoad();
    game = go->AddComponent<GameManager>();
  }
  return game.Get();
}

void GameManager::Awake() {
  // A canvas that is already set, for instance through the registered field, wins over the search
  // and the standard one.
  if (canvas) return;
  // Screens need a canvas to lay out on: take one below the game object, or make the standard one.
  if (auto* below = gameObject->GetComponentInChildren<engine::Canvas>(true)) {
    canvas = below;
    return;
  }
  engine::GameObject* go = engine::GameObject::Create("Canvas", true);
  go->transform->SetParent(transform, false);
  go->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;  // as the game scene's
  canvas = go->AddComponent<engine::Canvas>();
}

engine::Canvas* GameManager::Canvas() const {
  return canvas.Get();
}

GameState* GameManager::CurrentPopup() const {
  // The newest popup is at index 0, so the first live handle is the top one; this const method can
  // only step over dead handles, not remove them.
  for (const auto& popup : stateStack)
    if (popup) return popup.Get();
  return nullptr;
}

size_t GameManager::PopupCount() const {
  return static_cast<size_t>(
      std::count_if(stateStack.begin(), stateStack.end(), [](const auto& p) { return bool(p); }));
}

bool GameManager::IsEmpty() const {
  // A remaining type history counts as not empty even when no screen is alive.
  return !CurrentState() && !CurrentPopup() && typeStack.empty();
}

void GameManager::PruneClosed() {
  // A popup destroyed by other means than ClosePopup leaves the list here.
  std::erase_if(stateStack, [](const engine::Handle<GameState>& p) { return !p; });
}

std::shared_ptr<engine::Prefab> GameManager::LoadTemplate(const engine::TypeInfo& type,
                                                          engine::GameObject*& root) const {
  root = nullptr;
  auto prefab = engine::Service<engine::ResourceStore>().Load<engine::Prefab>(prefabPath + type.name);
  // The type is looked for on the root object itself, not below it. `root` points into the prefab,
  // so callers keep the returned pointer until they have cloned it.
  if (prefab && prefab->Root() && prefab->Root()->GetComponent(type)) root = prefab->Root();
  if (!root) engine::Log::Error("game could not find {}", type.name);
  return prefab;
}

GameState* GameManager::CloneScreen(const engine::TypeInfo& type,
                                    const engine::GameObject* templateObject) const {
  engine::GameObject* clone = engine::Instantiate(templateObject);
  if (!clone) return nullptr;
  clone->name = templateObject->name;
  auto* screen = dynamic_cast<GameState*>(clone->GetComponent(type));
  if (!screen) {
    engine::Log::Error("GameManager: the template '{}' has no {} on its root", templateObject->name,
                       type.name);
    // Without the expected component the clone is removed at once, so a failed opening leaves no
    // stray object behind and nullptr is returned.
    engine::DestroyImmediate(clone);
  }
  return screen;
}

void GameManager::CloseScreen(GameState* screen) const {
  if (!screen) return;
  // PreClose runs first: it starts the hiding and its result is the delay before the object is
  // destroyed.
  screen->DestroyGameObject(screen->PreClose());
}

GameState* GameManager::OpenState(const engine::TypeInfo& type, bool resetStack) {
  engine::GameObject* root = nullptr;
  const auto holder = LoadTemplate(type, root);
  if (!root) return nullptr;
  CloseScreen(CurrentState());
  // The closed screen lives on while it hides, so its handle would not empty by itself; without
  // the reset CurrentState() would still return it while the next one is cloned.
  currentState.Reset();
  if (resetStack) typeStack.clear();
  // Reopening the type at the front adds no second entry: with history [B, A], opening B leaves
  // [B, A] and opening C gives [C, B, A].
  if (typeStack.empty() || typeStack.front() != &type) typeStack.insert(typeStack.begin(), &type);
  currentState = CloneScreen(type, root);
  AttachState(CurrentState());
  OnOpenState.Invoke(CurrentState());
  return CurrentState();
}

GameState* GameManager::CloseCurrentState() {
  if (typeStack.size() <= 1) return CurrentState();
  // Load the previous screen first: if its template is gone, nothing closes.
  engine::GameObject* root = nullptr;
  const auto holder = LoadTemplate(*typeStack[1], root);
  if (!root) return CurrentState();
  // With history [C, B, A], B's template is loaded by now; C is dropped, and the new front, B, is
  // the type cloned below.
  typeStack.erase(typeStack.begin());
  CloseScreen(CurrentState());
  currentState = CloneScreen(*typeStack.front(), root);
  AttachState(CurrentState());
  OnOpenState.Invoke(CurrentState());
  return CurrentState();
}

GameState* GameManager::OpenPopup(const engine::TypeInfo& type) {
  engine::GameObject* root = nullptr;
  const auto holder = LoadTemplate(type, root);
  if (!root) return nullptr;
  return OpenPopup(type, root);
}

GameState* GameManager::OpenPopup(const engine::TypeInfo& type, const engine::GameObject* templateObject) {
  if (!templateObject) return nullptr;
  GameState* popup = CloneScreen(type, templateObject);
  if (!popup) return nullptr;
  PruneClosed();
  // Listed before AttachState, which would otherwise take the popup for a state and move it below
  // the open ones.
  stateStack.insert(stateStack.begin(), engine::Handle<GameState>(popup));
  engine::Service<engine::ResourceStore>().UnloadUnused();
  AttachState(popup);
  OnOpenState.Invoke(popup);
  return popup;
}

void GameManager::AttachState(GameState* panel) {
  if (!panel) return;
  engine::Canvas* root = canvas.Get();
  if (root && !root->worldCamera) root->worldCamera = engine::Canvas::FindMainCamera();
  engine::RectTransform* rect = panel->rectTransform();
  if (!rect) return;  // a screen that lives in the world, not in the UI
  auto* own = panel->gameObject->GetComponent<engine::Canvas>();
  if (own) {
    // A screen with its own canvas only borrows the camera, and only if it has none; it is not
    // moved under the manager's canvas.
    if (!own->worldCamera && root) own->worldCamera = root->worldCamera;
    return;
  }
  if (!root) return;
  rect->SetParent(root->transform, false);
  const bool isPopup =
      std::find(stateStack.begin(), stateStack.end(), engine::Handle<GameState>(panel)) != stateStack.end();
  if (isPopup) return;
  // A state opened while popups are open goes below them, so they stay on top.
  int lowest = rect->GetSiblingIndex();
  // Popups with a different parent are left out, as their sibling indices say nothing about the
  // order here. With popups at 2 and 3 and the new state at 4, the state moves to 2.
  for (const auto& popup : stateStack)
    if (popup && popup->transform->Parent() == root->transform)
      lowest = std::min(lowest, popup->transform->GetSiblingIndex());
  rect->SetSiblingIndex(lowest);
}

bool GameManager::ClosePopup(GameState* popup) {
  if (!popup) return false;
  const auto it = std::find(stateStack.begin(), stateStack.end(), engine::Handle<GameState>(popup));
  if (it == stateStack.end()) return false;
  // Removed from the list before it hides, since its handle stays live until the hide time is over
  // and it would still count as open.
  stateStack.erase(it);
  CloseScreen(popup);
  return true;
}

int GameManager::ClosePopup(bool closeAll) {
  PruneClosed();
  // With closeAll the only way out is the empty list, which returns 0; otherwise one pass closes
  // one popup, so three open popups give 2.
  do {
    if (stateStack.empty()) return 0;
    ClosePopup(stateStack.front().Get());
    PruneClosed();
  } while (closeAll);
  return static_cast<int>(stateStack.size());
}

GameManager* GameManager::Back(GameState* gameState) {
  if (!gameState) return this;
  // ClosePopup returns false for a screen that is not in the popup list, which leaves only the
  // current state to go back from.
  if (!ClosePopup(gameState)) {
    if (gameState != CurrentState()) return this;
    CloseCurrentState();
  }
  GameState* top = CurrentPopup();
  // Raised even when the history holds a single type and CloseCurrentState kept the state; the
  // listener then gets that same state.
  OnBackButton.Invoke(top ? top : CurrentState());
  return this;
}

void GameManager::LateUpdate() {
  if (!engine::Input::GetKeyDown(engine::Key::Back)) return;
  if (GameState* popup = CurrentPopup()) {
    popup->Back();
  } else if (GameState* state = CurrentState()) {
    state->Back();
  }
}

}  // namespace Brimel
