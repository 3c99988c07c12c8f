// PhysicsLayer: the game's object layers on which physics contacts are filtered. Their names and the
// collision matrix live in the project settings ("ProjectSettings/Physics"), read when the engine
// starts, so templates can name them ("layer": "Breakable"); the numbers here must match that asset.
#pragma once

namespace Kel {

class PhysicsLayer {
 public:
  static constexpr int Hero = 8;
  static constexpr int Gem = 9;
  static constexpr int Key = 10;

  struct Part {
    static constexpr int Debris = 11;  // named "Derbis", as the content names it
    static constexpr int Breakable = 12;
    static constexpr int DeathZone = 13;
  };
};

}  // namespace Kel
