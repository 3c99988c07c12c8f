// Popup_Rewards: shows what a chest gave: the gems and keys it paid (a gem, or a key, in the disc when no
// item came, the gem amount counting up as the popup appears), and the new skin or boost as a live 3D
// preview spinning in the popup. It appears after a short delay, so the chest's opening plays first,
// and closes through its back step (its button or the back key).
#pragma once

#include "frame/GameState.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Kel {

class Popup_Rewards : public Brimel::GameState {
  ENGINE_OBJECT(Popup_Rewards, Brimel::GameState)

 public:
  static constexpr const char* kHeroCaption = "Skin";
  static constexpr const char* kBoostCaption = "Boost";
  static constexpr float kHeroScale = 200;
  static constexpr float kBoostScale = 150;

  engine::Handle<engine::GameObject> emptyContent;  // shown when the chest gave nothing
  engine::Handle<engine::GameObject> gemsContent;   // the gem line
  engine::Handle<engine::Text> gemsLabel;
  engine::Handle<engine::GameObject> keysContent;  // the key line, beside the gem line when both came
  engine::Handle<engine::Text> keysLabel;
  engine::Handle<engine::GameObject> heroContent;   // the item preview is placed below it
  engine::Handle<engine::RectTransform> heroStage;  // may be absent: the disc the preview fits inside
  engine::Handle<engine::Text> heroLable;           // its parent holds the caption
  engine::Handle<engine::GameObject>
      stageContent;                             // may be absent: the disc and its rays, hidden for nothing
  engine::Handle<engine::GameObject> gemsIcon;  // may be absent: the gem in the disc for gems alone
  engine::Handle<engine::GameObject> keysIcon;  // may be absent: the key in the disc for keys alone
  float delay = 0;                              // seconds of game time before the content appears
  static constexpr float kCountSeconds = 1;     // real seconds the gem amount takes to count up

  // Fills the popup; returns it.
  Popup_Rewards* Setup(int gems, int heroId, int boostId, float showDelay, int keys = 0);

  void Start() override;

 private:
  engine::Routine Appear();
  engine::Routine CountGems();

  int gems = 0;
};

}  // namespace Kel
