// UiShowHide: the show/hide transition of one UI element (a rect transform with a canvas group). A show
// brings the element from an offset, scaled and faded pose into its resting pose; a hide takes it from
// wherever it is to another such pose. Each waits its delay, then runs one second of real time along a
// curve, so transitions go on while the game is paused. Screens call ShowAll / HideAll on themselves.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "frame/Base.h"
#include "platform/assets/AnimationCurve.h"

namespace engine {
class CanvasGroup;
}

namespace Brimel {

class UiShowHide : public Base {
  ENGINE_OBJECT(UiShowHide, Base)

 public:
  struct State {
    float alpha = 1;
    glm::vec3 position{0};  // anchored position; z is carried but never applied
    glm::vec3 scale{1};
  };

  struct Config {
    ENGINE_RECORD(Config)

   public:
    float delay = 0;  // seconds of real time
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    glm::vec3 direction{0, 0, 0};  // times 600 gives the offset
    glm::vec3 scale{1, 1, 1};
    float alpha = 0;
  };

  int startConfigId = 0;
  Config startConfig;
  int hideConfigId = 0;
  Config hideConfig;

  bool Visible() const override;
  void SetVisible(bool visible) override;
  void Show();
  // Returns the time after which the caller may destroy the element.
  float Hide();

  static void ShowAll(engine::Transform* parent);
  static float HideAll(engine::Transform* parent);
  // Merges the named state `id` into dest for good and returns the effective delay.
  static float GetConfigById(Config& dest, int id);

  static const std::vector<UiShowHide*>& All() { return all; }
  float Timer() const { return timer; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class Pending { None, Show, Hide };
  State CaptureState() const;
  State ShowStartPose() const;
  void PerformState();
  void StartShow();
  void StartHide();
  // The element's own animation player, if any, stands still while a hide (and the show after it)
  // moves the element, so the two never fight over its pose.
  void SetAnimatorEnabled(bool enabled) const;

  float timer = 1;
  float delayTime = 0;
  engine::AnimationCurve curve;
  State initiate, current, destination;
  Pending showhideFunc = Pending::None;
  bool enableAnimatorAtEnd = false;  // the end action of a show
  engine::CanvasGroup* canvasGroup = nullptr;

  static inline std::vector<UiShowHide*> all;
};

}  // namespace Brimel
