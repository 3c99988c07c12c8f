#include "ShopItems.h"

#include <vector>

namespace heroart {

namespace {

// In the order of Skins(): Classic, Beach, Football, Smiley, Saturn, Earth, Neon, Lava, Bubblegum,
// Disco, Peppermint, EightBall, Watermelon, Tennis, Moon, Zebra.
const std::vector<ShopItem> kHeroes = {
    {"Gem", 0, 0},     {"Gem", 250, 3},    {"Ads", 0, 5},      {"Gem", 400, 8},
    {"Gem", 600, 12},  {"Ads", 0, 15},     {"Gem", 800, 20},   {"Gem", 1000, 25},
    {"Ads", 0, 30},    {"Gem", 1500, 40},  {"Ads", 0, 50},     {"Gem", 2000, 60},
    {"Gem", 2500, 80}, {"Gem", 3000, 110}, {"Gem", 4000, 150}, {"Gem", 5000, 200},
};

// In the order of Effects(): Fire, Sparkles, Rainbow, SmokeRings, Lightning, Hearts, Stars, Snow,
// Bubbles, Comet, Galaxy, Aurora.
const std::vector<ShopItem> kBoosts = {
    {"Gem", 0, 0},     {"Gem", 300, 5},   {"Ads", 0, 8},      {"Gem", 500, 10},
    {"Gem", 700, 15},  {"Ads", 0, 18},    {"Gem", 900, 22},   {"Ads", 0, 28},
    {"Gem", 1200, 35}, {"Gem", 1800, 60}, {"Gem", 2500, 100}, {"Gem", 3500, 160},
};

}  // namespace

const ShopItem& HeroItem(size_t skin) {
  return kHeroes.at(skin);
}

const ShopItem& BoostItem(size_t effect) {
  return kBoosts.at(effect);
}

size_t HeroItemCount() {
  return kHeroes.size();
}

size_t BoostItemCount() {
  return kBoosts.size();
}

}  // namespace heroart
