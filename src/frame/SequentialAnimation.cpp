/*
 * Whenever the player has gone quiet, Update steps currIndex on to the next entry, back to the
 * first after the last, and Play cross-fades into it and keeps its state in currState.
 */
#include "frame/SequentialAnimation.h"

#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(SequentialAnimation::AnimationData, "SequentialAnimation.AnimationData") {
  type.Field("name", &SequentialAnimation::AnimationData::name);
}

ENGINE_DEFINE_TYPE(SequentialAnimation, "SequentialAnimation") {
  type.Field("target", &SequentialAnimation::target);
  type.Field("animations", &SequentialAnimation::animations);
  type.Field("currIndex", &SequentialAnimation::currIndex);
}

std::shared_ptr<engine::AnimationState> SequentialAnimation::Play(const AnimationData& anim) {
  engine::Animation* player = target.Get();
  if (!player) return currState = nullptr;
  currState = player->GetState(anim.name);
  player->CrossFade(anim.name, 0.1f, engine::Animation::PlayMode::StopAll);
  return currState;
}

void SequentialAnimation::Update() {
  engine::Animation* player = target.Get();
  if (!player || player->IsPlaying() || animations.empty()) return;
  // The index moves before the clip plays, so with three entries and currIndex at 0 the order is
  // 1, 2, 0. The empty check above also keeps this remainder from dividing by zero.
  currIndex = (currIndex + 1) % static_cast<int32_t>(animations.size());
  Play(animations[static_cast<size_t>(currIndex)]);
}

}  // namespace Brimel
