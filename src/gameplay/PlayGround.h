// PlayGround: the scene object under which a level exists while it is shown or played: the turning
// stack with its cylinder, the end obstacle, the hero and the flying debris. Loading colours the shared
// level materials and builds it all anew; each explosion lowers the top, activates the next obstacle,
// counts, feeds the combo, plays the breaking sound and vibrates. One per scene, reached through
// Instance().
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class AudioSource;
}

namespace Kel {

class DebrisPool;
class Hero;
class Obstacle;

class PlayGround : public engine::Component {
  ENGINE_OBJECT(PlayGround, engine::Component)

 public:
  // The cached playground; else the first in the scene; else a new object "PlayGround" with one.
  static PlayGround* Instance();
  // The hero of the level, or none.
  static Hero* GetHero();

  float TopY() const { return topY; }
  // The obstacles still standing, top first, the end obstacle last.
  std::vector<engine::Handle<Obstacle>>& Obstacles() { return obstacles; }
  // Told (obstacles left without the end obstacle, obstacles of the level) after each explosion.
  std::function<void(int, int)> OnObstacleExplode;
  engine::Handle<engine::AudioSource> audioSource;  // plays the breaking sounds

  // Throws every child away and builds the level of PlayModel with a new hero.
  void Load();
  void LoadObstacles();
  // Degrees per second of the stack about the vertical axis.
  float CalcualteRotationSpeed() const;
  void ObstacleExploded();
  void PlayBreakingAudio();
  // Replaces the hero with a new one of PlayModel.heroId (and its boost).
  void ResetHero();
  // The pivots exploded pieces fly on, kept under the playground across its loads.
  DebrisPool& Debris();

  void OnDestroy() override;

 private:
  float topY = 0;
  std::vector<engine::Handle<Obstacle>> obstacles;
  engine::Handle<DebrisPool> debris;
  static inline engine::Handle<Hero> hero;
  static inline engine::Handle<PlayGround> instance;
};

}  // namespace Kel
