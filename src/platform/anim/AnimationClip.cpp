/*
 * Registers the fields of clips, their curves and their events, and readies a clip for the player
 * by ordering its events and filling in a missing length.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(AnimationClipCurve, "AnimationClipCurve") {
  type.Field("path", &AnimationClipCurve::path);
  type.Field("property", &AnimationClipCurve::property);
  type.Field("curve", &AnimationClipCurve::curve);
}

ENGINE_DEFINE_TYPE(AnimationEvent, "AnimationEvent") {
  type.Field("time", &AnimationEvent::time);
  type.Field("message", &AnimationEvent::message);
  type.Field("argument", &AnimationEvent::argument);
}

ENGINE_DEFINE_TYPE(AnimationClip, "AnimationClip") {
  type.Field("length", &AnimationClip::length);
  type.Field("wrapMode", &AnimationClip::wrapMode);
  type.Field("curves", &AnimationClip::curves);
  type.Field("events", &AnimationClip::events);
}

// The player walks events by index and relies on this order; the stable sort keeps events with
// equal times as listed. A positive length is kept, even if keys lie beyond it. Otherwise, a last
// key at 0.8 and an event at 1.2 give 1.2.
void AnimationClip::OnLoaded() {
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  if (length > 0) return;
  for (const AnimationClipCurve& c : curves)
    for (const Keyframe& k : c.curve.keys) length = std::max(length, k.time);
  for (const AnimationEvent& e : events) length = std::max(length, e.time);
}

}  // namespace engine
