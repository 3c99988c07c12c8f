/*
 * Starts clips on an animation player, picked by id or by a weighted draw from a group, and tracks
 * how long the last one still has to run. PlayById and PlayRandom both start clips through Play,
 * which records the id, the state and the length. Update runs that length down, and PlayRandom
 * reads it to decide whether a DiscardNext request is dropped.
 */
#include "frame/SimpleAnimation.h"

#include "frame/MonoEx.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

using engine::AnimationState;

ENGINE_DEFINE_TYPE(SimpleAnimation::AnimationData, "SimpleAnimation.AnimationData") {
  type.Field("name", &SimpleAnimation::AnimationData::name);
  type.Field("id", &SimpleAnimation::AnimationData::id);
  type.Field("group", &SimpleAnimation::AnimationData::group);
  type.Field("chance", &SimpleAnimation::AnimationData::chance);
}

ENGINE_DEFINE_TYPE(SimpleAnimation, "SimpleAnimation") {
  type.Field("target", &SimpleAnimation::target);
  type.Field("animations", &SimpleAnimation::animations);
}

std::shared_ptr<AnimationState> SimpleAnimation::Play(const AnimationData& anim) {
  lastId = anim.id;
  engine::Animation* player = target.Get();
  // A missing player or clip leaves nothing running (the player logs the missing clip).
  lastState = player ? player->Play(anim.name) : nullptr;
  animLength = lastState ? lastState->Length() : 0.0f;
  return lastState;
}

std::shared_ptr<AnimationState> SimpleAnimation::PlayById(int id, bool justOnce) {
  if (justOnce && id == lastId) return lastState;
  for (const AnimationData& anim : animations) {
    if (anim.id != id) continue;
    // Makes the next PlayRandom rebuild its pool, even for the group used before.
    lastGroup = -1;
    return Play(anim);
  }
  return nullptr;
}

std::shared_ptr<AnimationState> SimpleAnimation::PlayRandom(int group, Mode mode) {
  // The pool is kept while the same group is asked for. Chances of 3 and 1 give four entries,
  // three of them the first record; a chance of 0 or less adds none.
  if (group != lastGroup) {
    lastGroup = group;
    groups.clear();
    for (const AnimationData& anim : animations)
      if (anim.group == group)
        for (int i = 0; i < anim.chance; ++i) groups.push_back(anim);
  }
  if (mode == Mode::DiscardNext && animLength > 0) return lastState;
  if (groups.empty()) return lastState;
  const AnimationData drawn = MonoEx::RandomOne(groups, AnimationData{});
  if (drawn.id != lastId) return Play(drawn);
  // The running clip was drawn again: it goes on, and its countdown starts over.
  animLength = lastState ? lastState->Length() : 0.0f;
  return lastState;
}

void SimpleAnimation::Stop() {
  engine::Animation* player = target.Get();
  if (!player || !player->IsPlaying()) return;
  player->Rewind();
  player->Stop();
  // With the id forgotten, PlayById with justOnce can start the same clip again.
  lastId = -1;
}

void SimpleAnimation::Update() {
  animLength -= engine::Time::DeltaTime();
}

}  // namespace Brimel
