// Reward tables: the packs a won level and a chest of the board roll from.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/reflect/TypeInfo.h"

namespace Kel::Config {

struct RewardData {
  ENGINE_RECORD(RewardData)

 public:
  struct Pack {
    ENGINE_RECORD(Pack)

   public:
    glm::ivec3 gems{0};
    glm::ivec3 keys{0};
    int chanceHole = 0;
    int chanceHero = 0;
  };

  std::vector<Pack> packs;
};

struct Rewards {
  ENGINE_RECORD(Rewards)

 public:
  RewardData levelEnds;
  RewardData chests;
};

}  // namespace Kel::Config
