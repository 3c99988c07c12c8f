// AnimationClip: keyframed curves on properties of an object and its children (addressed by child
// path and property name, "localPosition.y", "color.a", "active" ...), with events that send a named
// message at set times, a length and a wrap mode. A JSON asset:
//   {"$type": "AnimationClip", "length": 1, "wrapMode": 1,
//    "curves": [{"path": "Lid", "property": "localEulerAngles.x", "curve": {"keys": [...]}}],
//    "events": [{"time": 0.5, "message": "Instantiate", "argument": ""}]}
#pragma once

#include <string>
#include <vector>

#include "platform/assets/AnimationCurve.h"
#include "platform/assets/Resource.h"
#include "platform/reflect/EnumNames.h"

namespace engine {

// What a clip does at its end: stop (Once), start over (Loop), turn back (PingPong), or hold its last
// pose while it keeps counting as playing (ClampForever).
enum class ClipWrapMode { Once = 0, Loop = 1, PingPong = 2, ClampForever = 3 };
ENGINE_ENUM_NAMES(ClipWrapMode, Once, Loop, PingPong, ClampForever)

struct AnimationClipCurve {
  ENGINE_RECORD(AnimationClipCurve)

 public:
  std::string path;      // child path from the animated object ("" = the object itself)
  std::string property;  // "group.axis" or "group" (see AnimatedProperty)
  AnimationCurve curve;
};

struct AnimationEvent {
  ENGINE_RECORD(AnimationEvent)

 public:
  float time = 0;
  std::string message;   // sent with GameObject::SendMessage to the animated object
  std::string argument;  // optional
};

class AnimationClip final : public Asset {
  ENGINE_ASSET(AnimationClip, Asset)

 public:
  // 0 means: the end of the last key or event.
  float length = 0;
  ClipWrapMode wrapMode = ClipWrapMode::Once;
  std::vector<AnimationClipCurve> curves;
  std::vector<AnimationEvent> events;  // kept sorted by time

  // Sorts the events and works out the length when none is given (also for clips made in code).
  void OnLoaded() override;
};

}  // namespace engine
