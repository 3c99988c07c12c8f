#include "gameplay/PhysicsLayer.h"

#include "platform/core/Layers.h"

namespace Kel {

namespace {

struct GameLayerNames {
  GameLayerNames() {
    engine::Layers::SetName(PhysicsLayer::Hero, "Hero");
    engine::Layers::SetName(PhysicsLayer::Gem, "Gem");
    engine::Layers::SetName(PhysicsLayer::Key, "Key");
    engine::Layers::SetName(PhysicsLayer::Part::Debris, "Derbis");
    engine::Layers::SetName(PhysicsLayer::Part::Breakable, "Breakable");
    engine::Layers::SetName(PhysicsLayer::Part::DeathZone, "DeathZone");
  }
};
const GameLayerNames gameLayerNames;

}  // namespace

}  // namespace Kel
