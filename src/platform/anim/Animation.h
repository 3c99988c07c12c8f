// Animation: the clip player. It holds named states of its clips, plays them on game time (in Update),
// blends the ones that play by weight, cross-fades between them, and fires each clip event once per
// pass (several in one frame when a step crosses them, also across a loop's wrap) by sending its
// message to this object.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/reflect/EnumNames.h"

namespace engine {

struct AnimatedProperty;

class Animation final : public Component {
  ENGINE_OBJECT(Animation, Component)

 public:
  enum class PlayMode { StopSameLayer = 0, StopAll = 1 };
  ENGINE_NESTED_ENUM_NAMES(PlayMode, StopSameLayer, StopAll)

  // The clip played when the component is enabled (with playAutomatically), and the others it knows.
  std::shared_ptr<AnimationClip> clip;
  std::vector<std::shared_ptr<AnimationClip>> clips;
  bool playAutomatically = true;

  // Adds a clip under a name (the clip's resource name when empty); replaces a state of that name.
  std::shared_ptr<AnimationState> AddClip(std::shared_ptr<AnimationClip> added, std::string name = {});
  // The state of that name, or nullptr.
  std::shared_ptr<AnimationState> GetState(std::string_view name);
  const std::vector<std::shared_ptr<AnimationState>>& States();

  // Plays the named clip from its start, stopping the others. nullptr when there is no such clip.
  std::shared_ptr<AnimationState> Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  // Plays the default clip.
  std::shared_ptr<AnimationState> Play();
  // Fades the named clip in over `fadeLength` seconds and the others out; it starts from its beginning
  // unless it already plays.
  std::shared_ptr<AnimationState> CrossFade(std::string_view name, float fadeLength = 0.3f,
                                            PlayMode mode = PlayMode::StopSameLayer);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // Stops every clip (or one) and rewinds it; the pose stays as it was last sampled.
  void Stop();
  void Stop(std::string_view name);
  // Back to the start of every clip (or one); playing clips go on from there.
  void Rewind();
  void Rewind(std::string_view name);
  // Applies the playing clips' values now, without advancing time.
  void Sample();

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Channel {
    Handle<Object> target;
    const AnimatedProperty* property = nullptr;
    std::array<float, 4> sum{};
    std::array<float, 4> weight{};
  };
  void EnsureStates();
  [[nodiscard]] std::shared_ptr<AnimationState> FindState(std::string_view name) const;
  void Bind(AnimationState& state);
  void StartState(AnimationState& state);
  void StopState(AnimationState& state);
  // Moves the state's time by `delta`, firing the events it passes. False when an event changed the
  // state (or destroyed this player) and the step must end.
  bool Advance(AnimationState& state, float delta);
  bool FireEvents(AnimationState& state, double from, double to, bool includeFrom);
  float SamplePosition(const AnimationState& state) const;
  void ApplyChannels();

  std::vector<std::shared_ptr<AnimationState>> states;
  std::vector<Channel> channels;
};

}  // namespace engine
