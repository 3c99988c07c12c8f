/*
 * Plays keyframed clips on an object and its children. Each clip gets a shared state holding its
 * time, weight and fade. Playing a state binds its curves, once, to channels, one for each pair of
 * target object and property, which all states share. Each frame moves the fades and times of the
 * playing states, sends the events passed on the way, then adds the weighted curve values into the
 * channels and writes the averages to the targets. Message handlers may replay, stop or replace a
 * state, or destroy the player, so the stepping code checks a generation count and a handle to
 * itself after each message.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatedProperty.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"

namespace engine {

// Only the clip settings are registered; states and channels are worked out from them by
// EnsureStates and Bind.
ENGINE_DEFINE_TYPE(Animation, "Animation") {
  type.Field("clip", &Animation::clip);
  type.Field("clips", &Animation::clips);
  type.Field("playAutomatically", &Animation::playAutomatically);
}

namespace {

float MoveTowards(float current, float target, float maxDelta) {
  // Returns the target itself rather than a sum close to it, so Update can test for the end of a
  // fade with ==.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

std::string StateNameOf(const AnimationClip& clip) {
  std::string name = clip.Name();
  return name.empty() ? std::string("Default") : name;
}

}  // namespace

// ---- States ---------------------------------------------------------------------------------------

// The clip fields may be set (or changed) after the component started: every clip they name gets a state.
void Animation::EnsureStates() {
  // The first clip to claim a name keeps it. Two nameless clips both map to "Default", so only the
  // first gets a state; AddClip is the way to replace one.
  auto ensure = [this](const std::shared_ptr<AnimationClip>& c) {
    if (!c) return;
    const std::string name = StateNameOf(*c);
    for (const auto& state : states)
      if (state->name == name) return;
    AddClip(c, name);
  };
  ensure(clip);
  for (const auto& c : clips) ensure(c);
}

std::shared_ptr<AnimationState> Animation::AddClip(std::shared_ptr<AnimationClip> added, std::string name) {
  if (!added) return nullptr;
  if (name.empty()) name = StateNameOf(*added);
  auto state = std::make_shared<AnimationState>(name, std::move(added));
  // The clip's curves are bound at its first play, which may come in the middle of play (a ball's
  // burst): their lists have room for them now.
  state->curves.reserve(state->clip->curves.size());
  // Room for the worst case, where every curve needs a channel of its own.
  channels.reserve(channels.size() + state->clip->curves.size());
  // A replaced state keeps its place in the list. The old one is stopped first, so a caller still
  // holding it sees it end, and the raised generation breaks off any event run in progress on it.
  for (auto& existing : states) {
    if (existing->name == state->name) {
      StopState(*existing);
      existing = state;
      return state;
    }
  }
  states.push_back(state);
  return state;
}

std::shared_ptr<AnimationState> Animation::GetState(std::string_view name) {
  EnsureStates();
  return FindState(name);
}

std::shared_ptr<AnimationState> Animation::FindState(std::string_view name) const {
  for (const auto& state : states)
    if (state->name == name) return state;
  return nullptr;
}

const std::vector<std::shared_ptr<AnimationState>>& Animation::States() {
  EnsureStates();
  return states;
}

// Leaves the weights alone, because Play wants full weight at once and CrossFade starts from zero.
void Animation::StartState(AnimationState& state) {
  state.playing = true;
  state.time = 0;
  state.fromStart = true;
  ++state.generation;
  if (!state.bound) Bind(state);
}

// Also clears any fade, so the next start does not inherit a half-faded weight. The targets are
// not touched, which is why the pose stays.
void Animation::StopState(AnimationState& state) {
  state.playing = false;
  state.time = 0;
  state.fromStart = true;
  state.weight = 1;
  state.targetWeight = 1;
  state.fadeSpeed = 0;
  ++state.generation;
}

// ---- Playback ---------------------------------------------------------------------------------------

std::shared_ptr<AnimationState> Animation::Play(std::string_view name, PlayMode) {
  std::shared_ptr<AnimationState> state = GetState(name);
  if (!state) {
    Log::Warning("Animation.Play: '{}' has no clip '{}'", gameObject->name, name);
    return nullptr;
  }
  // There is one layer, so both modes stop every other clip.
  for (const auto& other : states)
    if (other != state && other->playing) StopState(*other);
  StartState(*state);
  state->weight = state->targetWeight = 1;
  state->fadeSpeed = 0;
  return state;
}

std::shared_ptr<AnimationState> Animation::Play() {
  EnsureStates();
  if (!clip) return nullptr;
  // Goes by name, so a clip added under the default clip's name is the one that plays.
  return Play(StateNameOf(*clip));
}

std::shared_ptr<AnimationState> Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
  std::shared_ptr<AnimationState> state = GetState(name);
  if (!state) {
    Log::Warning("Animation.CrossFade: '{}' has no clip '{}'", gameObject->name, name);
    return nullptr;
  }
  // A fade of no length would divide by zero below, so it becomes a plain Play.
  if (fadeLength <= 0) return Play(name, mode);
  const float speed = 1.0f / fadeLength;
  // Unlike in Play, the others keep running and lose weight; Update stops each when it reaches
  // zero.
  for (const auto& other : states) {
    if (other == state || !other->playing) continue;
    other->targetWeight = 0;
    other->fadeSpeed = speed;
  }
  // A state that already plays keeps its time and weight, so one caught fading out turns back up
  // from where it is. From weight 0.5 it needs only half of fadeLength.
  if (!state->playing) {
    StartState(*state);
    state->weight = 0;
  }
  state->targetWeight = 1;
  state->fadeSpeed = speed;
  return state;
}

bool Animation::IsPlaying() const {
  for (const auto& state : states)
    if (state->playing) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const auto& state : states)
    if (state->name == name) return state->playing;
  return false;
}

void Animation::Stop() {
  for (const auto& state : states) StopState(*state);
}

void Animation::Stop(std::string_view name) {
  if (auto state = GetState(name)) StopState(*state);
}

// Playing flags, weights and fades stay. Raising the generation keeps an event run in progress
// from going on with the old time window.
void Animation::Rewind() {
  for (const auto& state : states) {
    state->time = 0;
    state->fromStart = true;
    ++state->generation;
  }
}

void Animation::Rewind(std::string_view name) {
  if (auto state = GetState(name)) {
    state->time = 0;
    state->fromStart = true;
    ++state->generation;
  }
}

void Animation::OnEnable() {
  EnsureStates();
  if (playAutomatically && clip) Play();
}

void Animation::OnDestroy() {
  // Whoever kept a state sees it stop with its player.
  for (const auto& state : states) StopState(*state);
}

void Animation::Update() {
  const float dt = Time::DeltaTime();
  const Handle<Animation> self(this);
  // Goes by index because a handler may call AddClip and grow the list, which would invalidate an
  // iterator.
  for (size_t i = 0; i < states.size(); ++i) {
    const std::shared_ptr<AnimationState> state = states[i];  // an event may replace it in the list
    if (!state->playing) continue;
    if (state->fadeSpeed > 0) {
      // Fades use plain game time, not the clip's speed. A 0.5 second fade has speed 2, so a 0.1
      // second frame moves the weight by 0.2.
      state->weight = MoveTowards(state->weight, state->targetWeight, state->fadeSpeed * dt);
      if (state->weight == state->targetWeight) {
        state->fadeSpeed = 0;
        if (state->targetWeight <= 0) {
          StopState(*state);
          continue;
        }
      }
    }
    Advance(*state, dt * state->speed);
    // Only the loss of the player ends the loop; a state changed by its own event does not hold up
    // the others.
    if (!self) return;
  }
  ApplyChannels();
  // A clip that plays once stops after its last pose was applied.
  for (const auto& state : states)
    if (state->playing && state->wrapMode == ClipWrapMode::Once && state->time >= state->Length() &&
        state->speed >= 0)
      StopState(*state);
}

// Only playing states with a weight above zero count, so a caller who sets a state's time by hand
// must have it playing first. No events are sent.
void Animation::Sample() {
  ApplyChannels();
}

// ---- Time and events --------------------------------------------------------------------------------

bool Animation::Advance(AnimationState& state, float delta) {
  const float length = state.Length();
  const float from = state.time;
  float to = from + delta;
  const bool clamped = state.wrapMode == ClipWrapMode::Once || state.wrapMode == ClipWrapMode::ClampForever;
  // A clip without length stays at 0 in any wrap mode. The inner max keeps the upper bound from
  // falling below the lower one, which std::clamp requires.
  if (clamped || length <= 0) to = std::clamp(to, 0.0f, std::max(length, 0.0f));
  const bool includeFrom = state.fromStart;
  // Flag and time are both written before events are sent: a handler that calls Play or Rewind
  // sets them anew, and a later write would undo that.
  state.fromStart = false;
  // The window ends exactly where the next one starts (the stored time), so no event falls between.
  state.time = to;
  return FireEvents(state, from, to, includeFrom);
}

bool Animation::FireEvents(AnimationState& state, double from, double to, bool includeFrom) {
  const std::vector<AnimationEvent>& events = state.clip->events;
  // A first step of zero length still goes on, so that events at the starting time are sent.
  if (events.empty() || (to == from && !includeFrom)) return true;
  const double length = state.Length();
  const bool forward = to >= from;
  const bool pingPong = state.wrapMode == ClipWrapMode::PingPong;
  const bool wraps = length > 0 && (pingPong || state.wrapMode == ClipWrapMode::Loop);
  // Passes are numbered along the unwrapped time. With length 1, a looping step from 0.9 to 2.1
  // covers passes 0 to 2; an event at 0.5 falls at 0.5, 1.5 and 2.5, and only 1.5 is inside.
  const long firstPass =
      wraps ? static_cast<long>(std::floor(std::max(0.0, forward ? from : to) / length)) : 0;
  const long lastPass =
      wraps ? static_cast<long>(std::floor(std::max(0.0, forward ? to : from) / length)) : 0;
  const Handle<Animation> self(this);
  const unsigned generation = state.generation;
  const long passes = lastPass - firstPass + 1;
  for (long n = 0; n < passes; ++n) {
    const long pass = forward ? firstPass + n : lastPass - n;
    // In the backward passes of a ping-pong the clip's time runs from its end to its start.
    const bool reversed = pingPong && (pass % 2 == 1);
    // Walks the sorted events in the order playback meets them: last to first when exactly one of
    // the step and the pass runs backwards.
    const bool ascending = forward != reversed;
    for (size_t k = 0; k < events.size(); ++k) {
      const AnimationEvent& event = events[ascending ? k : events.size() - 1 - k];
      // In a ping-pong of length 1, an event at 0.25 falls at 2 - 0.25 = 1.75 in pass 1.
      const double at = reversed ? (pass + 1) * length - event.time : pass * length + event.time;
      // The start is left out and the end counted, so an event exactly on a frame's time is not
      // sent again by the next step.
      const bool inside = forward ? ((at > from || (includeFrom && at == from)) && at <= to)
                                  : ((at < from || (includeFrom && at == from)) && at >= to);
      if (!inside) continue;
      gameObject->SendMessage(event.message, event.argument);
      // The handle is tested first; once the player is gone, no member may be touched.
      if (!self || state.generation != generation) return false;
    }
  }
  return true;
}

float Animation::SamplePosition(const AnimationState& state) const {
  const float length = state.Length();
  if (length <= 0) return 0;
  switch (state.wrapMode) {
    case ClipWrapMode::Loop: {
      // fmod keeps the sign of the time: -0.25 with length 1 gives -0.25, which becomes 0.75.
      const float m = std::fmod(state.time, length);
      return m < 0 ? m + length : m;
    }
    case ClipWrapMode::PingPong: {
      // A full cycle is there and back, two lengths. With length 1, time 1.25 is on the way back
      // and reads the clip at 0.75.
      float m = std::fmod(state.time, 2 * length);
      if (m < 0) m += 2 * length;
      return m <= length ? m : 2 * length - m;
    }
    default:
      return std::clamp(state.time, 0.0f, length);
  }
}

// ---- Binding and applying ---------------------------------------------------------------------------

void Animation::Bind(AnimationState& state) {
  // Set even if some curves find no target, so their warnings are not repeated at each play. A
  // child added later is not picked up by this state.
  state.bound = true;
  state.curves.clear();
  for (const AnimationClipCurve& c : state.clip->curves) {
    int axis = 0;
    const AnimatedProperty* property = AnimatedProperty::Resolve(c.property, axis);
    if (!property) {
      Log::Warning("Animation: clip '{}' animates an unknown property '{}'", state.clip->Path(), c.property);
      continue;
    }
    GameObject* object = gameObject;
    if (!c.path.empty()) {
      Transform* child = transform->Find(c.path);
      object = child ? child->gameObject : nullptr;
    }
    Object* target = object ? property->find(object) : nullptr;
    if (!target) {
      Log::Warning("Animation: '{}' has nothing at '{}' for '{}' of clip '{}'", gameObject->name, c.path,
                   c.property, state.clip->Path());
      continue;
    }
    int channel = -1;
    // Curves of different clips on the same property of the same object must meet in one channel,
    // or they would overwrite each other instead of blending.
    for (size_t i = 0; i < channels.size(); ++i)
      if (channels[i].property == property && channels[i].target.Get() == target)
        channel = static_cast<int>(i);
    if (channel < 0) {
      channels.push_back({Handle<Object>(target), property, {}, {}});
      channel = static_cast<int>(channels.size() - 1);
    }
    // Holds a channel index because the channel list may move as it grows. The curve pointer leads
    // into the clip, which the state keeps alive; the clip's curve list must not be resized after
    // this.
    state.curves.push_back({&c.curve, channel, axis});
  }
}

void Animation::ApplyChannels() {
  for (Channel& channel : channels) {
    channel.sum.fill(0);
    channel.weight.fill(0);
  }
  for (const auto& state : states) {
    if (!state->playing || state->weight <= 0) continue;
    if (!state->bound) Bind(*state);
    const float position = SamplePosition(*state);
    for (const AnimationState::BoundCurve& bound : state->curves) {
      Channel& channel = channels[bound.channel];
      channel.sum[bound.axis] += state->weight * bound.curve->Evaluate(position);
      channel.weight[bound.axis] += state->weight;
    }
  }
  const Handle<Animation> self(this);
  for (size_t i = 0; i < channels.size() && self; ++i) {
    Channel& channel = channels[i];
    Object* target = channel.target.Get();
    if (!target) continue;
    float values[4] = {0, 0, 0, 0};
    unsigned mask = 0;
    for (int axis = 0; axis < channel.property->size; ++axis) {
      if (channel.weight[axis] <= 0) continue;
      // Dividing by the total weight makes this an average: 8 at weight 0.25 and 4 at weight 0.75
      // give 5. A clip fading in alone therefore shows its full value at once.
      values[axis] = channel.sum[axis] / channel.weight[axis];
      // Tells apply which axes were animated: axes 0 and 2 give mask 5. A channel with no
      // contributing clip has mask 0 and its target is left as it was.
      mask |= 1u << axis;
    }
    if (mask) channel.property->apply(target, values, mask);
  }
}

}  // namespace engine
