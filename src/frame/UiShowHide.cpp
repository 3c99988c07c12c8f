/*
 * Blends a UI element's position, scale and alpha from one pose to another along a curve. Show and
 * Hide only record a pending action and its delay; Update counts the delay down, starts the
 * transition and advances it on the following frames. Awake has to come first, because it stores
 * the resting pose that a show ends on and that both offsets are measured from. Enabled elements
 * keep themselves in a shared list, through which ShowAll and HideAll reach those under a parent.
 */
#include "frame/UiShowHide.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "frame/UiShowHideConfig.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/CanvasGroup.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(UiShowHide::Config, "UiShowHide.Config") {
  type.Field("delay", &UiShowHide::Config::delay)
      .Field("curve", &UiShowHide::Config::curve)
      .Field("direction", &UiShowHide::Config::direction)
      .Field("scale", &UiShowHide::Config::scale)
      .Field("alpha", &UiShowHide::Config::alpha);
}

ENGINE_DEFINE_TYPE(UiShowHide, "UiShowHide") {
  type.Field("startConfigId", &UiShowHide::startConfigId)
      .Field("startConfig", &UiShowHide::startConfig)
      .Field("hideConfigId", &UiShowHide::hideConfigId)
      .Field("hideConfig", &UiShowHide::hideConfig);
}

namespace {

constexpr float kTravel = 600;

bool AtOrBelow(const engine::Component* element, const engine::Transform* parent) {
  return element->transform && parent && element->transform->IsChildOf(parent);
}

}  // namespace

// The state's delay is added to the returned value but never written to dest, so repeated calls do
// not pile up: an own delay of 0.2 and a state delay of 0.3 give 0.5 each time. With an unknown
// id, dest keeps its own values.
float UiShowHide::GetConfigById(Config& dest, int id) {
  const UiShowHideConfig::State* state = UiShowHideConfig::GetStateById(id, nullptr);
  if (!state) return dest.delay;
  dest.curve = state->curve;
  dest.direction = state->direction;
  dest.scale = state->scale;
  dest.alpha = state->alpha;
  return dest.delay + state->delay;
}

UiShowHide::State UiShowHide::CaptureState() const {
  State state;
  if (engine::RectTransform* rect = GetRectTransform()) {
    const glm::vec2 p = rect->AnchoredPosition();
    state.position = {p.x, p.y, 0};
  }
  state.scale = transform->LocalScale();
  state.alpha = canvasGroup ? canvasGroup->alpha : 1;
  return state;
}

// The direction is subtracted here but added in StartHide, so one direction carries the element
// through: with (1, 0, 0) and a resting x of 0, a show starts at -600 and a hide ends at 600.
UiShowHide::State UiShowHide::ShowStartPose() const {
  return {startConfig.alpha, initiate.position - startConfig.direction * kTravel, startConfig.scale};
}

// The timer is clamped because its last step usually lands past 1. Position and scale follow a
// curve that overshoots 0..1, while alpha uses a clamped factor and stays between its two end
// values.
void UiShowHide::PerformState() {
  const float t = curve.Evaluate(std::clamp(timer, 0.0f, 1.0f));
  if (engine::RectTransform* rect = GetRectTransform()) {
    const glm::vec3 p = current.position + (destination.position - current.position) * t;
    rect->SetAnchoredPosition({p.x, p.y});
  }
  transform->SetLocalScale(current.scale + (destination.scale - current.scale) * t);
  if (canvasGroup) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    canvasGroup->alpha = current.alpha + (destination.alpha - current.alpha) * k;
  }
}

void UiShowHide::Awake() {
  canvasGroup = gameObject->GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) engine::Log::Error("UiShowHide: '{}' has no canvas group", gameObject->name);
  if (canvasGroup) canvasGroup->interactable = false;
  GetConfigById(startConfig, startConfigId);
  // Has to be captured before PerformState below moves the element, or the start pose would be
  // taken for the resting one.
  initiate = CaptureState();
  current = initiate;
  destination = ShowStartPose();
  curve = startConfig.curve;
  PerformState();  // stands hidden on its show start pose until Show runs
}

void UiShowHide::OnEnable() {
  all.push_back(this);
}

void UiShowHide::OnDisable() {
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// The canvas group's interactable flag doubles as the visible state: it turns true when a show's
// delay has run out and false as soon as Hide is called.
bool UiShowHide::Visible() const {
  return canvasGroup && canvasGroup->interactable;
}

void UiShowHide::SetVisible(bool visible) {
  if (visible) {
    Show();
  } else {
    Hide();
  }
}

// A later Show or Hide replaces a request still waiting, together with its delay, so the last call
// wins.
void UiShowHide::Show() {
  delayTime = GetConfigById(startConfig, startConfigId);
  showhideFunc = Pending::Show;
}

float UiShowHide::Hide() {
  delayTime = GetConfigById(hideConfig, hideConfigId);
  SetAnimatorEnabled(false);
  // Input is cut off at once, although the motion itself still waits for the delay.
  if (canvasGroup) {
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
  }
  showhideFunc = Pending::Hide;
  return delayTime + 0.5f;
}

void UiShowHide::StartShow() {
  if (canvasGroup) {
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
  }
  // A show begins on its fixed start pose, wherever the element stands at that moment.
  current = ShowStartPose();
  destination = initiate;
  timer = 0;
  curve = startConfig.curve;
  enableAnimatorAtEnd = true;
}

void UiShowHide::StartHide() {
  // Starting from the live pose lets a hide that interrupts a show go on from there without a
  // jump.
  current = CaptureState();
  destination = {hideConfig.alpha, initiate.position + hideConfig.direction * kTravel, hideConfig.scale};
  timer = 0;
  curve = hideConfig.curve;
  // Clears what an unfinished show left set, so the animation player is not switched on when the
  // hide ends.
  enableAnimatorAtEnd = false;
}

void UiShowHide::SetAnimatorEnabled(bool enabled) const {
  // Looked up when needed (twice a transition): a template may list the player after this component.
  if (engine::Animation* animator = gameObject->GetComponent<engine::Animation>())
    animator->SetEnabled(enabled);
}

void UiShowHide::Update() {
  const float dt = engine::Time::UnscaledDeltaTime();
  // The running transition moves before the pending request is looked at, so one started in this
  // call takes its first step on the next Update.
  if (timer < 1) {
    timer += dt;
    PerformState();
    if (timer >= 1 && enableAnimatorAtEnd) {
      enableAnimatorAtEnd = false;
      SetAnimatorEnabled(true);
    }
  }
  if (showhideFunc != Pending::None) {
    delayTime -= dt;
    if (delayTime <= 0) {
      const Pending action = showhideFunc;
      showhideFunc = Pending::None;
      if (action == Pending::Show) {
        StartShow();
      } else {
        StartHide();
      }
    }
  }
}

void UiShowHide::ShowAll(engine::Transform* parent) {
  for (UiShowHide* element : all)
    if (AtOrBelow(element, parent)) element->Show();
}

// Returns the largest of the elements' Hide times: delays of 0.1 and 0.4 give 0.9. With no
// matching element it is 0.
float UiShowHide::HideAll(engine::Transform* parent) {
  float longest = 0;
  for (UiShowHide* element : all)
    if (AtOrBelow(element, parent)) longest = std::max(longest, element->Hide());
  return longest;
}

}  // namespace Brimel
