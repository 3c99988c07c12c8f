// Popup_Loading: the loading screen. It stays open while Show calls outnumber Hide calls and is drawn
// above every other screen. When the configuration demands an update it shows only the update
// content, whose button opens the store page and quits, and then nothing closes it.
#pragma once

#include "frame/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace Kel {

class Popup_Loading : public Brimel::GameState {
  ENGINE_OBJECT(Popup_Loading, Brimel::GameState)

 public:
  static void Show();
  static void Hide();
  // The open loading popup, or nullptr; the number of Show calls not yet matched by a Hide.
  static Popup_Loading* Instance() { return instance.Get(); }
  static int Count() { return count; }
  // The end of a launch: the next one starts with no popup and no Show to match.
  static void ForgetLaunch() {
    instance.Reset();
    count = 0;
  }

  // The back key never closes it.
  void Back() override {}
  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::GameObject> defaultObject;
  engine::Handle<engine::GameObject> updateObject;
  engine::Handle<engine::Button> updateButton;

  static inline engine::Handle<Popup_Loading> instance;
  static inline int count = 0;
};

}  // namespace Kel
