// AnimationState: one clip on an Animation player: where it is (time), how fast it runs, how much it
// counts in a blend (weight) and whether it plays. Shared, so a caller may keep it across frames; once
// its player is gone it simply reads as not playing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

class AnimationState {
 public:
  AnimationState(std::string stateName, std::shared_ptr<AnimationClip> stateClip)
      : name(std::move(stateName)), clip(std::move(stateClip)) {
    wrapMode = clip->wrapMode;
  }

  const std::string& Name() const { return name; }
  const std::shared_ptr<AnimationClip>& Clip() const { return clip; }
  // The clip's length in seconds.
  float Length() const { return clip->length; }
  bool IsPlaying() const { return playing; }
  // Time over length: counts passes for clips that loop.
  float NormalizedTime() const { return Length() > 0 ? time / Length() : 0.0f; }

  // Seconds played; it keeps growing across the passes of a looping clip.
  float time = 0;
  float speed = 1;
  float weight = 1;
  ClipWrapMode wrapMode = ClipWrapMode::Once;

 private:
  friend class Animation;
  struct BoundCurve {
    const AnimationCurve* curve;
    int channel;  // index into the player's channels
    int axis;
  };

  std::string name;
  std::shared_ptr<AnimationClip> clip;
  bool playing = false;
  bool bound = false;
  bool fromStart = true;  // events at the very start of the next step fire too
  float targetWeight = 1;
  float fadeSpeed = 0;      // weight per second towards targetWeight; 0 = not fading
  unsigned generation = 0;  // raised by every play, stop and rewind: an event may change the state
  std::vector<BoundCurve> curves;
};

}  // namespace engine
