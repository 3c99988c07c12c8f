#include "support/PlaySupport.h"

#include "gameplay/Gem.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Part.h"
#include "gameplay/PlayGround.h"
#include "platform/physics/Collider.h"

namespace testing_support {

void MakeEveryPieceBreakable() {
  MakeEveryPiece(Kel::PartType::Breakable);
}

void GiveEveryPieceItsGem() {
  for (const auto& obstacle : Kel::PlayGround::Instance()->Obstacles())
    for (const auto& handle : obstacle->parts)
      if (Kel::Part* part = handle.Get(); part && !part->gem) part->EnableGem();
}

void MakeEveryPiece(Kel::PartType type) {
  auto& obstacles = Kel::PlayGround::Instance()->Obstacles();
  for (size_t i = 0; i + 1 < obstacles.size(); ++i)
    for (const auto& handle : obstacles[i]->parts) {
      Kel::Part* part = handle.Get();
      part->type = type;
      part->ResetLayer();
      // The trigger is switched off and on so the physics takes the piece's new layer.
      if (engine::Collider* trigger = part->trigger.Get(); trigger && trigger->IsEnabled()) {
        trigger->SetEnabled(false);
        trigger->SetEnabled(true);
      }
    }
}

}  // namespace testing_support
