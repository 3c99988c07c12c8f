// PlayGround: the scene object under which a level exists while it is shown or played: the turning
// stack, the end obstacle and the hero. One per scene, reached through Instance().
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class AudioSource;
}

namespace Kel {

class Hero;
class Obstacle;

class PlayGround : public engine::Component {
  ENGINE_OBJECT(PlayGround, engine::Component)

 public:
  // The cached playground; else the first in the scene; else a new object "PlayGround" with one.
  static PlayGround* Instance();

  float TopY() const { return topY; }
  // The obstacles still standing, top first, the end obstacle last.
  std::vector<engine::Handle<Obstacle>>& Obstacles() { return obstacles; }
  // Told (obstacles left without the end obstacle, obstacles of the level) after each explosion.
  std::function<void(int, int)> OnObstacleExplode;
  engine::Handle<engine::AudioSource> audioSource;  // plays the breaking sounds
  static inline engine::Handle<Hero> hero;          // the hero of the level

 private:
  float topY = 0;
  std::vector<engine::Handle<Obstacle>> obstacles;
  static inline engine::Handle<PlayGround> instance;
};

}  // namespace Kel
