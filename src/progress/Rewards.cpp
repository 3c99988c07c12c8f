/*
 * Turns each pack of a reward table into one weighted draw and gathers what the draws give in a
 * single result. Nothing is paid here: the profile is only read, to leave out heroes and boosts
 * already owned, and applying the result is up to the caller.
 */
#include "progress/Rewards.h"

#include <vector>

#include "config/KelFactory.h"
#include "frame/MonoEx.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "progress/Profile.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Rewards::Result, "Rewards.Result") {
  type.Field("keys", &Rewards::Result::keys)
      .Field("gems", &Rewards::Result::gems)
      .Field("hero", &Rewards::Result::hero)
      .Field("boost", &Rewards::Result::boost);
}

namespace {

enum class Ticket { Empty, Key, Gem, Hero, Hole };

// A whole number from min to max, both included.
int Amount(const glm::ivec3& range) {
  // The generator leaves out its upper bound, hence the + 1: y = 2 and z = 5 give 2, 3, 4 or 5.
  // The x of the same vector is no part of the range; GetResult uses it as the ticket count.
  return engine::Random::Range(range.y, range.z + 1);
}

void AddTickets(std::vector<Ticket>& bag, Ticket ticket, int count) {
  for (int i = 0; i < count; ++i) bag.push_back(ticket);
}

// Ids are positions in the catalogue list, so reordering the catalogue changes which entry an
// owned id means. With nothing left to own the draw falls back to 0, which Exist counts as no
// reward.
template <class Owns>
int RandomUnowned(const std::vector<KelFactory::File>& all, Owns owns) {
  std::vector<int> unowned;
  for (int id = 0; id < static_cast<int>(all.size()); ++id)
    if (!owns(id)) unowned.push_back(id);
  return Brimel::MonoEx::RandomOne(unowned, 0);
}

}  // namespace

Rewards::Result Rewards::GetResult(const Config::RewardData& model) {
  Result result;
  std::vector<Ticket> bag;
  for (const Config::RewardData::Pack& pack : model.packs) {
    bag.clear();
    AddTickets(bag, Ticket::Key, pack.keys.x);
    AddTickets(bag, Ticket::Gem, pack.gems.x);
    AddTickets(bag, Ticket::Hero, pack.chanceHero);
    AddTickets(bag, Ticket::Hole, pack.chanceHole);
    // Chances of 20, 30, 5 and 5 make 60 tickets, and 40 empty ones fill the bag to 100. Above 100
    // the roll still goes on, without an empty ticket, and each chance becomes a share of the
    // larger bag.
    if (bag.size() > 100)
      engine::Log::Error("The sum of, each Pack chance Percents, should not exceed 100");
    else
      AddTickets(bag, Ticket::Empty, 100 - static_cast<int>(bag.size()));

    switch (Brimel::MonoEx::RandomOne(bag, Ticket::Empty)) {
      case Ticket::Empty:
        continue;  // nothing, and no fallback
      case Ticket::Key:
        result.keys = Amount(pack.keys);
        break;
      case Ticket::Gem:
        result.gems = Amount(pack.gems);
        break;
      case Ticket::Hero:
        result.hero = GetHero();
        break;
      case Ticket::Hole:
        result.boost = GetHole();
        break;
    }
    // A drawn ticket that gave nothing (an empty range, everything owned) still pays gems.
    if (!result.Exist()) result.gems = Amount(pack.gems);
  }
  return result;
}

int Rewards::GetHero() {
  return RandomUnowned(KelFactory::Heros::All(), [](int id) { return Profile::HasHero(id); });
}

int Rewards::GetHole() {
  return RandomUnowned(KelFactory::Boosts::All(), [](int id) { return Profile::HasBoost(id); });
}

}  // namespace Kel
