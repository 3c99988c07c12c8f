// Tuning of play: stack rotation by level, hero speed and collider, death-zone leniency, gem packs and
// the revive threshold.
#pragma once

#include "platform/assets/AnimationCurve.h"

namespace Kel::Config {

struct Gameplay {
  ENGINE_RECORD(Gameplay)

 public:
  struct Gem {
    ENGINE_RECORD(Gem)

   public:
    float respawnPossibility = 0.5f;           // chance that a pack of obstacles carries gems
    float minimumObstaclesCountInSegment = 4;  // a pack must have more obstacles than this
  };

  engine::AnimationCurve envRotationSpeed;  // by level index modulo the difficulty cycle
  float moveSpeed = 15;
  float ballColliderOffset = 0.2f;
  float leniencyDuration = 0.5f;  // seconds the hero may rest on a death zone
  Gem gem;
  int minObstaclePrelose = 15;  // obstacles destroyed before the revive offer is made
};

}  // namespace Kel::Config
