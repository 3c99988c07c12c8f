/*
 * Passes trigger contacts on to the hero, and drops them when its handle is empty.
 */
#include "gameplay/HeroContact.h"

#include "gameplay/Hero.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(HeroContact, "HeroContact") {}

void HeroContact::OnTriggerStay(engine::Collider* other) {
  if (Hero* owner = hero.Get()) owner->OnTriggerStay(other);
}

}  // namespace Kel
