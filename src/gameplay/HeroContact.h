// HeroContact: sits on the hero's collider object (a child of the hero) and hands the trigger contacts
// heard there to the hero.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Kel {

class Hero;

class HeroContact : public engine::Component {
  ENGINE_OBJECT(HeroContact, engine::Component)

 public:
  engine::Handle<Hero> hero;

  void OnTriggerStay(engine::Collider* other) override;
};

}  // namespace Kel
