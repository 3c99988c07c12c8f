// HeroArt: the resource files of the ball skins (Game/HeroArt) and the combo effects (Game/BoostArt),
// and the gallery scene that shows them all, made from the skin and effect tables.
//
// Per skin, under Game/HeroArt/<Skin>/: Texture.png (and GlowMap.png), the Ball material (and Glow, Ring),
// Visual (the ball's visible model: an Animation with the Rest and Press clips and a SimpleAnimation
// playing them as ids 0 and 1; the bounce raises "Instantiate" when the ball touches down), DeathBurst
// (a particle template that plays once when cloned), Splash.png, SplashMaterial and SplashDecal (the
// splat template the bounce leaves). Shared: Game/HeroArt/Meshes, Game/HeroArt/Clips.
// Per effect, under Game/BoostArt/<Effect>/Effect: a template whose root particle system (with its
// children) is the effect; it does not play until told to. Shared: Game/BoostArt/Sprites, Materials.
// The shop's items made of them: Game/Heros/Hero_<id> and Game/Boosts/Boost_<id> (HeroTemplates.h).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../GeneratedFiles.h"

namespace heroart {

// The ball: its radius, and how high the resting bounce lifts it off the ring.
inline constexpr float kBallRadius = 0.2f;
inline constexpr float kBounceHeight = 0.55f;

std::vector<tools::GeneratedFile> WriteHeroArt();

// The ball's visual as an object tree, for a template that holds it as a child: `self` is the
// reference ("#Path" from that template's root) to the visual object itself, "." for the root.
nlohmann::ordered_json BallVisual(size_t skin, const std::string& self);

// The combo effect as an object tree (the root carries the effect's particle system).
nlohmann::ordered_json EffectTree(size_t effect);

// Paths of the templates, for the templates that refer to them.
std::string SkinFolder(size_t skin);      // "Game/HeroArt/<Skin>"
std::string EffectFolder(size_t effect);  // "Game/BoostArt/<Effect>"

}  // namespace heroart
