#include "HeroTemplates.h"

#include <stdexcept>

#include "../ResourceJson.h"
#include "HeroArt.h"
#include "ShopItems.h"

namespace heroart {

namespace {

using Json = nlohmann::ordered_json;
using tools::Num;
using tools::Vec3;

// Where a hero stands: on the ring's middle, on the side of the tower that faces the camera.
constexpr float kRingMiddle = 1.05f;
// The play camera looks at the ball from behind it (-z) and above: the ball's front (+z, where the
// faces are painted) turns round and up toward it.
constexpr float kFrontTilt = -20;

Json* Child(Json& node, const std::string& name) {
  for (Json& child : node["children"])
    if (child["name"] == name) return &child;
  throw std::logic_error("the ball visual has no child " + name);
}

Json Purchase(const ShopItem& item) {
  return {{"type", item.unlock}, {"gemPrice", item.gemPrice}, {"minLevelRequired", item.minLevelRequired}};
}

// The skin's visual as the hero's child "Visual": the ball turned to the camera, the combo holder at its
// centre (inside "Bounce", so the effect bounces with the ball), and the splash left where it touches
// down (the clip's event arrives on the visual's own object).
Json HeroVisual(size_t skin) {
  const std::string folder = SkinFolder(skin);
  Json visual = BallVisual(skin, "Visual");
  Json& bounce = *Child(visual, "Bounce");
  (*Child(bounce, "Ball"))["transform"]["rotation"] = Vec3(kFrontTilt, 180, 0);
  bounce["children"].push_back({{"name", "Combo"}, {"transform", {{"position", Vec3(0, kBallRadius, 0)}}}});
  visual["components"].push_back(
      {{"$type", "HeroDecal"}, {"toInstantiate", "@" + folder + "/SplashDecal"}, {"lifeTime", Num(1.5f)}});
  return visual;
}

Json Shadow() {
  return {{"name", "Shadow"},
          {"components",
           {{{"$type", "HeroShadow"}, {"ball", "#Visual/Bounce"}, {"fullHeight", Num(kBounceHeight)}}}},
          {"children",
           {{{"name", "Blot"},
             {"transform", {{"scale", Vec3(0.7f, 1, 0.7f)}}},
             {"components",
              {{{"$type", "MeshFilter"}, {"mesh", "@Game/HeroArt/Meshes/Decal"}},
               {{"$type", "MeshRenderer"}, {"material", std::string("@") + kShadowMaterial}}}}}}}};
}

}  // namespace

std::string HeroPath(size_t id) {
  return "Game/Heros/Hero_" + std::to_string(id);
}

std::string BoostPath(size_t id) {
  return "Game/Boosts/Boost_" + std::to_string(id);
}

Json HeroTemplate(size_t skin) {
  Json hero = {{"$type", "Hero"},
               {"movement", "#:HeroMovement"},
               {"collider", "#Collider:SphereCollider"},
               {"visual", "#Visual:SimpleAnimation"},
               {"explosion", "@" + SkinFolder(skin) + "/DeathBurst"},
               {"comboParticleHolder", "#Visual/Bounce/Combo"},
               {"previewAutoRotate", true}};
  hero.update(Purchase(HeroItem(skin)));
  return {{"name", "Hero_" + std::to_string(skin)},
          {"transform", {{"position", Vec3(0, 0, -kRingMiddle)}}},
          {"components", {hero, {{"$type", "HeroMovement"}}}},
          {"children",
           {{{"name", "Collider"},
             {"layer", "Hero"},
             {"transform", {{"position", Vec3(0, kBallRadius, 0)}}},
             {"components", {{{"$type", "SphereCollider"}, {"radius", Num(kBallRadius)}}}}},
            HeroVisual(skin),
            Shadow()}}};
}

Json BoostTemplate(size_t effect) {
  Json tree = EffectTree(effect);
  Json boost = {{"$type", "Boost"}, {"particle", "#."}};
  boost.update(Purchase(BoostItem(effect)));
  tree["components"].insert(tree["components"].begin(), boost);
  Json out = {{"name", "Boost_" + std::to_string(effect)}};
  for (const auto& [key, value] : tree.items())
    if (key != "name") out[key] = value;
  return out;
}

}  // namespace heroart
