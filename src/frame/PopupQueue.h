// PopupQueue: popup commands deferred until no popup is open (a reward popup after the one on screen is
// closed, say). Commands run one per frame in the order added; a command's delay counts only frames with
// no popup open. The queue runs on the game object.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace Brimel {

class PopupQueue {
 public:
  struct Command {
    float delay = 0;  // seconds of game time without a popup before it runs
    std::function<void()> func;
  };

  class MonoPopupQueue : public engine::Component {
    ENGINE_OBJECT(MonoPopupQueue, engine::Component)

   public:
    void Update() override;
    void OnDestroy() override;

   private:
    float delayCounter = 0;
  };

  static void Add(float delay, std::function<void()> func);
  static void Add(Command command);
  static size_t Count() { return Commands().size(); }
  static void Clear() { Commands().clear(); }

 private:
  static std::vector<Command>& Commands();
  static void EnsureRunner();
};

}  // namespace Brimel
