/*
 * Keeps a table that links property names to a function finding the target on an object and one
 * writing the floats to it. Registrars fill the table during static initialization, with the
 * built-in entries below among them. Resolve turns a curve's name into an entry and an axis, after
 * which the caller uses the entry's `find` and hands the result to its `apply`. The mask tells
 * which floats are animated, so the others keep their current values.
 */
#include "platform/anim/AnimatedProperty.h"

#include <deque>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {

// Created on first use, so a registrar in another source file can run before this file's own
// statics are initialized. Appending to a deque leaves existing elements in place, which keeps
// pointers from Find valid.
std::deque<AnimatedProperty>& Registry() {
  static std::deque<AnimatedProperty> properties;  // stable addresses for Find
  return properties;
}

// Two-float groups share this list and use only its first two names.
constexpr const char* kXyz[] = {"x", "y", "z"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};
constexpr const char* kValue[] = {""};

// Bit i of the mask selects float i: mask 5 with values (7, 8, 9) turns (1, 2, 3) into (7, 2, 9).
template <int N, class V>
V Merge(V current, const float* values, unsigned mask) {
  for (int i = 0; i < N; ++i)
    if (mask & (1u << i)) current[i] = values[i];
  return current;
}

Object* TransformOf(GameObject* o) {
  return o->transform;
}
// Gives nullptr for an object with a plain Transform, which has no anchored position or size.
Object* RectTransformOf(GameObject* o) {
  return dynamic_cast<RectTransform*>(o->transform);
}
Object* ObjectItself(GameObject* o) {
  return o;
}
Object* GraphicOf(GameObject* o) {
  return o->GetComponent<Graphic>();
}
Object* CanvasGroupOf(GameObject* o) {
  return o->GetComponent<CanvasGroup>();
}

// The apply functions cast without a check, so the target must come from the `find` of the same
// table entry.
void ApplyPosition(Object* target, const float* v, unsigned mask) {
  auto* t = static_cast<Transform*>(target);
  t->SetLocalPosition(Merge<3>(t->LocalPosition(), v, mask));
}
void ApplyEuler(Object* target, const float* v, unsigned mask) {
  auto* t = static_cast<Transform*>(target);
  // All three animated: no need to read back angles, which could come back in another equivalent form.
  const glm::vec3 current = mask == 7u ? glm::vec3(0) : t->LocalEulerAngles();
  t->SetLocalEulerAngles(Merge<3>(current, v, mask));
}
void ApplyScale(Object* target, const float* v, unsigned mask) {
  auto* t = static_cast<Transform*>(target);
  t->SetLocalScale(Merge<3>(t->LocalScale(), v, mask));
}
void ApplyAnchoredPosition(Object* target, const float* v, unsigned mask) {
  auto* t = static_cast<RectTransform*>(target);
  t->SetAnchoredPosition(Merge<2>(t->AnchoredPosition(), v, mask));
}
void ApplySizeDelta(Object* target, const float* v, unsigned mask) {
  auto* t = static_cast<RectTransform*>(target);
  t->SetSizeDelta(Merge<2>(t->SizeDelta(), v, mask));
}
void ApplyActive(Object* target, const float* v, unsigned) {
  // An animated value counts as on only above one half; exactly 0.5 switches the object off. The
  // mask is not needed for a group of one float.
  static_cast<GameObject*>(target)->SetActive(v[0] > 0.5f);
}
void ApplyColor(Object* target, const float* v, unsigned mask) {
  Color& c = static_cast<Graphic*>(target)->color;
  // The pointer order must match kRgba, because bit and value i belong to channel i.
  float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
  for (int i = 0; i < 4; ++i)
    if (mask & (1u << i)) *channels[i] = v[i];
}
void ApplyAlpha(Object* target, const float* v, unsigned) {
  static_cast<CanvasGroup*>(target)->alpha = v[0];
}

// Constructing this array is what registers the entries. Each size must match the length of the
// value array its apply function reads and must not exceed its list of axis names.
const AnimatedPropertyRegistrar builtIn[] = {
    AnimatedPropertyRegistrar({"localPosition", 3, kXyz, TransformOf, ApplyPosition}),
    AnimatedPropertyRegistrar({"localEulerAngles", 3, kXyz, TransformOf, ApplyEuler}),
    AnimatedPropertyRegistrar({"localScale", 3, kXyz, TransformOf, ApplyScale}),
    AnimatedPropertyRegistrar({"anchoredPosition", 2, kXyz, RectTransformOf, ApplyAnchoredPosition}),
    AnimatedPropertyRegistrar({"sizeDelta", 2, kXyz, RectTransformOf, ApplySizeDelta}),
    AnimatedPropertyRegistrar({"active", 1, kValue, ObjectItself, ApplyActive}),
    AnimatedPropertyRegistrar({"color", 4, kRgba, GraphicOf, ApplyColor}),
    AnimatedPropertyRegistrar({"alpha", 1, kValue, CanvasGroupOf, ApplyAlpha}),
};

}  // namespace

const AnimatedProperty* AnimatedProperty::Find(std::string_view name) {
  // Searches in order of registration, so the first of two entries with the same name wins.
  for (const AnimatedProperty& p : Registry())
    if (name == p.name) return &p;
  return nullptr;
}

const AnimatedProperty* AnimatedProperty::Resolve(std::string_view curveProperty, int& axis) {
  axis = 0;
  // A full name is enough only for a single float: "alpha" resolves with axis 0, while
  // "localScale" gives nullptr because it does not say which axis.
  if (const AnimatedProperty* whole = Find(curveProperty)) return whole->size == 1 ? whole : nullptr;
  // Splits at the last dot, so a group name may contain dots itself. "color.a" becomes group
  // "color" and axis 3.
  const size_t dot = curveProperty.rfind('.');
  if (dot == std::string_view::npos) return nullptr;
  const AnimatedProperty* group = Find(curveProperty.substr(0, dot));
  const std::string_view axisName = curveProperty.substr(dot + 1);
  // An unknown group skips the loop. Only the group's own floats are compared, so "sizeDelta.z"
  // fails although kXyz lists a "z".
  for (int i = 0; group && i < group->size; ++i) {
    if (axisName == group->axes[i]) {
      axis = i;
      return group;
    }
  }
  return nullptr;
}

void AnimatedProperty::Register(const AnimatedProperty& property) {
  Registry().push_back(property);
}

}  // namespace engine
