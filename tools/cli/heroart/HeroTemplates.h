// HeroTemplates: the shop's items as the game loads them. Game/Heros/Hero_<id> is a Hero with a copy of
// its skin's visual (templates cannot include other templates), the skin's death burst and splash, a
// combo holder at the ball's centre and the ball's shadow; Game/Boosts/Boost_<id> is a Boost on a copy
// of its effect. Ids follow the skin and effect tables, so the default of each comes first.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace heroart {

nlohmann::ordered_json HeroTemplate(size_t skin);
nlohmann::ordered_json BoostTemplate(size_t effect);

std::string HeroPath(size_t id);   // "Game/Heros/Hero_<id>"
std::string BoostPath(size_t id);  // "Game/Boosts/Boost_<id>"

// The ball's shadow on the ring (shared by every hero).
inline constexpr const char* kShadowMaterial = "Game/HeroArt/Shadow";

}  // namespace heroart
