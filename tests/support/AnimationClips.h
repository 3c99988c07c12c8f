// AnimationClips: clips made in code for tests of what drives the animation player.
#pragma once

#include <memory>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

namespace testing_support {

// A clip without curves, named `name`, of `length` seconds.
inline std::shared_ptr<engine::AnimationClip> MakeClip(
    const std::string& name, float length, engine::ClipWrapMode wrap = engine::ClipWrapMode::Once) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->length = length;
  clip->wrapMode = wrap;
  clip->SetPath("Test/" + name);
  return clip;
}

// A player holding `clips`, on a new object.
inline engine::Animation* MakePlayer(std::initializer_list<std::shared_ptr<engine::AnimationClip>> clips,
                                     bool playAutomatically = false) {
  engine::GameObject* object = engine::GameObject::Create("Animated");
  object->SetActive(false);
  auto* player = object->AddComponent<engine::Animation>();
  player->playAutomatically = playAutomatically;
  for (const auto& clip : clips) player->clips.push_back(clip);
  if (clips.size() > 0) player->clip = *clips.begin();
  object->SetActive(true);
  return player;
}

}  // namespace testing_support
