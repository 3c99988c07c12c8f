/*
 * Keeps deferred commands in one static list and drains it from a component on the game object.
 * Add makes sure that component exists before it appends. Update takes at most one command from
 * the front per frame, and only while CurrentPopup is null.
 */
#include "frame/PopupQueue.h"

#include "frame/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(PopupQueue::MonoPopupQueue, "MonoPopupQueue") {}

std::vector<PopupQueue::Command>& PopupQueue::Commands() {
  static std::vector<Command> commands = [] {
    std::vector<Command> list;
    list.reserve(20);
    return list;
  }();
  return commands;
}

void PopupQueue::EnsureRunner() {
  engine::GameObject* game = GameManager::Game()->gameObject;
  if (!game->GetComponent<MonoPopupQueue>()) game->AddComponent<MonoPopupQueue>();
}

void PopupQueue::Add(float delay, std::function<void()> func) {
  Add(Command{delay, std::move(func)});
}

void PopupQueue::Add(Command command) {
  EnsureRunner();
  Commands().push_back(std::move(command));
}

void PopupQueue::MonoPopupQueue::Update() {
  if (GameManager::Game()->CurrentPopup()) return;
  std::vector<Command>& commands = Commands();
  if (commands.empty()) return;
  if (commands.front().delay > 0.001f) {
    delayCounter += engine::Time::DeltaTime();
    if (delayCounter < commands.front().delay) return;
    // The next command's delay must start from zero, not from the time this one waited.
    delayCounter = 0;
  }
  // Taken off the list before the call, because the command may itself call Add or Clear.
  Command command = std::move(commands.front());
  commands.erase(commands.begin());
  if (command.func) command.func();
}

void PopupQueue::MonoPopupQueue::OnDestroy() {
  // Nothing will run the commands any more, and they may hold on to what dies with the game.
  Commands().clear();
}

}  // namespace Brimel
