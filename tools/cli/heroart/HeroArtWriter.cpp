/*
 * Turns the skin and effect tables into one in-memory list of files: painted PNGs and JSON trees
 * of materials, meshes, clips, particle templates, shop items and a gallery scene. WriteHeroArt
 * passes the list through the Add functions, which only append to it and never read what is
 * already there. The files are tied together by path strings: "@" plus a path names another
 * resource, so a reference and the file it means must be built from the same folder constants and
 * helpers. A part that only some skins have is guarded by the same test where its file is made and
 * where it is referred to, and those tests must change together.
 */
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "../ResourceJson.h"
#include "EffectSprites.h"
#include "Effects.h"
#include "HeroArt.h"
#include "HeroTemplates.h"
#include "ShopItems.h"
#include "Skins.h"
#include "platform/reflect/Fields.h"

namespace heroart {

namespace {

using Json = nlohmann::ordered_json;
using tools::Hex;
using tools::JsonFile;
using tools::MeshRenderer;
using tools::Num;
using tools::Vec3;

// Passed to PaintSphere for both the body texture and the glow map, so the two come out at the
// same width for a skin that has both.
constexpr int kTextureWidth = 256;
constexpr int kSplashSize = 128;

// The resting bounce: off the ring and back in `kBouncePeriod` seconds, `kBounceHeight` high at the top,
// squashed where it touches down.
constexpr float kBouncePeriod = 0.62f;
// The pressing wobble.
constexpr float kPressPeriod = 0.24f;

// These folders end in a slash because file names are appended straight to them. They are plain
// char pointers, so an expression that joins one to a literal must start from a std::string, or it
// would be adding two pointers.
const char* const kMeshes = "Game/HeroArt/Meshes/";
const char* const kClips = "Game/HeroArt/Clips/";
const char* const kSprites = "Game/BoostArt/Sprites/";
const char* const kEffectMaterials = "Game/BoostArt/Materials/";

// Halfway to white: added light reads brighter than the colour it is drawn in.
unsigned HalfWhite(unsigned rgb) {
  // Each channel becomes (c + 255) / 2, rounded down: 0xFF8000 gives 255, 191 and 127, which is
  // 0xFFBF7F. Black becomes 0x7F7F7F and white stays white. Bits above the low 24 are dropped.
  unsigned out = 0;
  for (int shift : {16, 8, 0}) out |= ((((rgb >> shift) & 0xff) + 255) / 2) << shift;
  return out;
}

struct Key {
  float time, value, slope;  // slope: the curve's tangent on both sides
};

// Writes the one slope of a key as both its tangents, so the curve has no corner at a key. An
// empty list gives a curve with an empty key array.
Json Curve(const std::vector<Key>& keys) {
  Json list = Json::array();
  for (const Key& k : keys)
    list.push_back({{"time", Num(k.time)},
                    {"value", Num(k.value)},
                    {"inTangent", Num(k.slope)},
                    {"outTangent", Num(k.slope)}});
  return {{"keys", list}};
}

// A curve through keys with flat tangents.
Json Flat(const std::vector<std::pair<float, float>>& keys) {
  // Slope 0 at each key makes the value ease in and out of it and keeps it between the two
  // neighbouring keys' values, with no overshoot.
  std::vector<Key> out;
  for (const auto& [t, v] : keys) out.push_back({t, v, 0});
  return Curve(out);
}

// A curve that is straight between its keys.
Json Linear(const std::vector<SizeKey>& keys) {
  // The first key takes the slope towards the next one, the last key the slope from the one
  // before, and an inner key the mean of both. Keys (0, 1), (0.7, 0.8), (1, 0.1) have slopes of
  // about -0.29 and -2.33, so the middle key gets about -1.31. A single key gets 0.
  std::vector<Key> out;
  for (size_t i = 0; i < keys.size(); ++i) {
    const SizeKey* prev = i > 0 ? &keys[i - 1] : nullptr;
    const SizeKey* next = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
    // Neighbouring keys must have different, rising times: two keys at the same time would divide
    // by zero here and put an infinite or undefined tangent in the file.
    const float in = prev ? (keys[i].value - prev->value) / (keys[i].time - prev->time) : 0;
    const float out_ = next ? (next->value - keys[i].value) / (next->time - keys[i].time) : 0;
    out.push_back({keys[i].time, keys[i].value, prev && next ? 0.5f * (in + out_) : (prev ? in : out_)});
  }
  return Curve(out);
}

// Colour and alpha have separate key lists, which need not match in length or times. An empty list
// is replaced by one key at time 0, white or fully opaque, so a caller can animate one of the two
// and leave the other neutral.
Json Gradient(const std::vector<ColorKey>& colors, const std::vector<AlphaKey>& alphas) {
  Json colorKeys = Json::array(), alphaKeys = Json::array();
  for (const ColorKey& c : colors) colorKeys.push_back({{"color", Hex(c.color)}, {"time", Num(c.time)}});
  if (colors.empty()) colorKeys = Json::array({{{"color", "#FFFFFF"}, {"time", 0}}});
  for (const AlphaKey& a : alphas) alphaKeys.push_back({{"alpha", Num(a.alpha)}, {"time", Num(a.time)}});
  if (alphas.empty()) alphaKeys = Json::array({{{"alpha", 1}, {"time", 0}}});
  return {{"colorKeys", colorKeys}, {"alphaKeys", alphaKeys}};
}

// Equal ends give a plain constant; otherwise the low end goes to "constantMin" and the high end
// to "constant". {0.5, 0.8} is written as mode TwoConstants from 0.5 to 0.8, {0.24, 0.24} as the
// constant 0.24. The ends are not sorted, so low has to be the smaller one.
Json Between(Range r) {
  if (r.low == r.high) return {{"constant", Num(r.low)}};
  return {{"mode", "TwoConstants"}, {"constantMin", Num(r.low)}, {"constant", Num(r.high)}};
}

// ---- the clips ---------------------------------------------------------------------------------

Json RestClip() {
  // A parabola off the ring and back; the keys' tangents make the curve exactly that parabola.
  const float t = kBouncePeriod, h = kBounceHeight, v0 = 4 * h / t;
  // With h = 0.55 and t = 0.62 the take-off slope is 4 * 0.55 / 0.62, about 3.55 units a second.
  // The parabola 4h * x * (1 - x), with x = time / t, has just this slope at the start, none at
  // the top and its negative at the end, so three cubic keys reproduce it.
  const Json height = Curve({{0, 0, v0}, {t / 2, h, 0}, {t, 0, -v0}});
  // Squashed where it touches (t = 0 and t = period), stretched while it is fast near the ring.
  const std::vector<std::pair<float, float>> wide = {{0, 1.2f},      {0.06f, 0.9f},      {0.2f, 1},
                                                     {t - 0.12f, 1}, {t - 0.04f, 0.92f}, {t, 1.2f}};
  // In both lists the last value equals the first, so the loop restarts without a jump. The later
  // keys are counted back from the period and the early ones are fixed, so the period must stay
  // above 0.32 seconds for the times to keep rising (0.2 before t - 0.12).
  const std::vector<std::pair<float, float>> tall = {{0, 0.78f},     {0.06f, 1.12f},    {0.2f, 1},
                                                     {t - 0.12f, 1}, {t - 0.04f, 1.1f}, {t, 0.78f}};
  return {{"$type", "AnimationClip"},
          {"length", Num(t)},
          {"wrapMode", "Loop"},
          {"curves",
           {{{"path", "Bounce"}, {"property", "localPosition.y"}, {"curve", height}},
            {{"path", "Bounce"}, {"property", "localScale.x"}, {"curve", Flat(wide)}},
            {{"path", "Bounce"}, {"property", "localScale.y"}, {"curve", Flat(tall)}},
            {{"path", "Bounce"}, {"property", "localScale.z"}, {"curve", Flat(wide)}}}},
          // The lowest point: where the splash goes down.
          {"events", {{{"time", 0}, {"message", "Instantiate"}}}}};
}

// A loop of small squashes with the ball held on the ring. The height curve is flat zero but
// needed: Rest moves the same property, and without it nothing in this clip would bring down a
// ball caught in mid-air by the switch. There are no events, so pressing leaves no splashes.
Json PressClip() {
  const float t = kPressPeriod;
  const std::vector<std::pair<float, float>> wide = {{0, 1.12f}, {t / 2, 1.04f}, {t, 1.12f}};
  const std::vector<std::pair<float, float>> tall = {{0, 0.86f}, {t / 2, 0.95f}, {t, 0.86f}};
  return {{"$type", "AnimationClip"},
          {"length", Num(t)},
          {"wrapMode", "Loop"},
          {"curves",
           {{{"path", "Bounce"}, {"property", "localPosition.y"}, {"curve", Flat({{0, 0}, {t, 0}})}},
            {{"path", "Bounce"}, {"property", "localScale.x"}, {"curve", Flat(wide)}},
            {{"path", "Bounce"}, {"property", "localScale.y"}, {"curve", Flat(tall)}},
            {{"path", "Bounce"}, {"property", "localScale.z"}, {"curve", Flat(wide)}}}}};
}

// ---- skins -------------------------------------------------------------------------------------

Json BallMaterial(const SkinSpec& skin, const std::string& folder) {
  // Colour and gloss are written for every skin. Emission 0 means none, so the key is left out,
  // and black cannot be asked for as an emission. The texture is referred to only when the skin
  // has a body painter, the same test by which AddSkins writes Texture.png.
  Json m = {{"$type", "Material"},
            {"shader", "Lit"},
            {"colors", {{"_Color", Hex(skin.color)}}},
            {"floats", {{"_Glossiness", Num(skin.glossiness)}}}};
  if (skin.emission != 0) m["colors"]["_EmissionColor"] = Hex(skin.emission);
  if (skin.body) m["textures"] = {{"_MainTex", "@" + folder + "/Texture"}};
  return m;
}

// The pieces of a one-shot particle system: its settings, a single burst at its start, and the system.
// It waits to be played: the hero makes its burst with the level and plays it when it dies.
Json BurstMain(Range life, Range speed, Range size, Json color, float gravity) {
  // The cap of 64 particles holds for one system, not for the whole burst, and must stay at or
  // above the largest count passed to OneBurst, now 44. The longest lifetime used is 0.85 seconds,
  // within the duration of 1. World space leaves flying pieces where they are if the object moves.
  return Json{{"duration", 1},
              {"loop", false},
              {"startLifetime", Between(life)},
              {"startSpeed", Between(speed)},
              {"startSize", Between(size)},
              {"startRotation", Between({0, 360})},
              {"startColor", std::move(color)},
              {"gravityModifier", {{"constant", Num(gravity)}}},
              {"simulationSpace", "World"},
              {"scalingMode", "Hierarchy"},
              {"playOnAwake", false},
              {"maxParticles", 64}};
}

// The steady rate is zero, so the particles come from the single burst at time 0 and, as BurstMain
// turns looping off, they come once per play.
Json OneBurst(int count) {
  return Json{{"rateOverTime", {{"constant", 0}}},
              {"bursts", {{{"time", 0}, {"count", {{"constant", count}}}}}}};
}

// Out of a sphere, or up and out of a half sphere (what flies down would only go into the ring).
Json Sphere(float radius) {
  return {{"shapeType", "Sphere"}, {"radius", Num(radius)}};
}
// A turn of -90 degrees about x carries the z axis onto the y axis, which stands the half sphere
// upright.
Json Dome(float radius) {
  return {{"shapeType", "Hemisphere"}, {"radius", Num(radius)}, {"rotation", Vec3(-90, 0, 0)}};
}

// Puts the common parts together, then copies in the optional modules key by key. A module named
// like a part already set, such as "shape", would replace it.
Json BurstSystem(Json main, int count, Json shape, const Json& modules) {
  Json s = {{"$type", "ParticleSystem"},
            {"main", std::move(main)},
            {"emission", OneBurst(count)},
            {"shape", std::move(shape)}};
  for (const auto& [k, v] : modules.items()) s[k] = v;
  return s;
}

// The material is a name inside the effects' material folder, sprite plus blend, as in
// "PuffAlpha". AddEffects has to put that pair in its set, or the reference has no file behind it.
// Without a mode the render mode is not written; with one, the two stretch settings are written
// too, whichever mode it is.
Json Renderer(const std::string& material, const char* mode = nullptr) {
  Json r = {{"$type", "ParticleSystemRenderer"},
            {"material", "@" + std::string(kEffectMaterials) + material}};
  if (mode) {
    r["renderMode"] = mode;
    r["lengthScale"] = 2;
    r["velocityScale"] = Num(0.03f);
  }
  return r;
}

// Mind the order of the fields: a SizeKey is time then value, while an AlphaKey is alpha then
// time. {0, 0.2f} here means a size of 0.2 at birth, but {1, 0} in AlphaOverLife means opaque at
// birth.
Json SizeOverLife(const std::vector<SizeKey>& keys) {
  return {{"enabled", true}, {"size", {{"mode", "Curve"}, {"curve", Linear(keys)}}}};
}
// No colour keys are passed, so Gradient fills in white and the particles keep the tint of their
// start colour while they fade.
Json AlphaOverLife(const std::vector<AlphaKey>& keys) {
  return {{"enabled", true}, {"color", {{"mode", "Gradient"}, {"gradient", Gradient({}, keys)}}}};
}

// The chunks are the root's own system and the other four parts are its children, each with its
// own lifetime, gravity and material. Flash and Shockwave are a single particle with no speed that
// grows while it fades; the shockwave goes from 0.2 of its size to the full 2.4 in 0.38 seconds.
// The chunks, droplets and sparks add 44, 26 and 20 particles.
Json DeathBurst(const SkinSpec& skin) {
  const auto two = [](unsigned a, unsigned b) {
    return Json{{"mode", "TwoColors"}, {"colorMin", Hex(a)}, {"color", Hex(b)}};
  };
  // Fully opaque for the first 65% of a particle's life, then fading to nothing at its end. A
  // chunk that lives 0.8 seconds starts to fade at 0.52.
  const Json late = AlphaOverLife({{1, 0}, {1, 0.65f}, {0, 1}});
  // Chunks of the ball flying up and out and falling back, a flash where it was, a ring of light
  // across the piece, droplets of its splash colour, and quick sparks.
  return {
      {"name", "DeathBurst"},
      {"components",
       {BurstSystem(
            BurstMain({0.5f, 0.85f}, {1.8f, 3.8f}, {0.14f, 0.28f}, two(skin.burst[0], skin.burst[1]), 1.4f),
            44, Dome(0.14f),
            {{"sizeOverLifetime", SizeOverLife({{0, 1}, {0.7f, 0.8f}, {1, 0.1f}})},
             {"colorOverLifetime", late},
             {"rotationOverLifetime", {{"enabled", true}, {"angularVelocity", Between({-220, 220})}}}}),
        Renderer("PuffAlpha")}},
      {"children",
       {{{"name", "Flash"},
         {"components",
          {BurstSystem(
               BurstMain({0.24f, 0.24f}, {0, 0}, {1.8f, 1.8f}, {{"color", Hex(HalfWhite(skin.burst[0]))}}, 0),
               1, Sphere(0.01f),
               {{"sizeOverLifetime", SizeOverLife({{0, 0.45f}, {1, 1.3f}})},
                {"colorOverLifetime", AlphaOverLife({{1, 0}, {0, 1}})}}),
           Renderer("GlowAdditive")}}},
        // A hair over the piece's top, where the ball's centre was when it died.
        {{"name", "Shockwave"},
         {"transform", {{"position", Vec3(0, 0.02f, 0)}}},
         {"components",
          {BurstSystem(BurstMain({0.38f, 0.38f}, {0, 0}, {2.4f, 2.4f}, {{"color", Hex(skin.burst[0])}}, 0), 1,
                       Sphere(0.01f),
                       {{"sizeOverLifetime", SizeOverLife({{0, 0.2f}, {1, 1}})},
                        {"colorOverLifetime", AlphaOverLife({{0.95f, 0}, {0.6f, 0.5f}, {0, 1}})}}),
           Renderer("SmokeRingAlpha", "HorizontalBillboard")}}},
        {{"name", "Droplets"},
         {"components",
          {BurstSystem(
               BurstMain({0.35f, 0.6f}, {3, 5.5f}, {0.05f, 0.09f}, two(skin.splash[0], skin.burst[1]), 2.4f),
               26, Dome(0.1f), {{"colorOverLifetime", late}}),
           Renderer("PuffAlpha", "Stretch")}}},
        {{"name", "Sparks"},
         {"components",
          {BurstSystem(BurstMain({0.15f, 0.3f}, {2.5f, 4.5f}, {0.03f, 0.05f},
                                 {{"color", Hex(HalfWhite(skin.burst[0]))}}, 0.4f),
                       20, Sphere(0.1f), {{"colorOverLifetime", late}}),
           Renderer("GlowAdditive", "Stretch")}}}}}};
}

// The shared decal quad is one unit square and lies flat, so scaling x and z by 0.55 makes a splat
// 0.55 units wide. The height scale stays 1, as the quad has no thickness.
Json SplashDecal(const std::string& folder) {
  return {{"name", "Splash"},
          {"transform", {{"scale", Vec3(0.55f, 1, 0.55f)}}},
          {"components", MeshRenderer(std::string(kMeshes) + "Decal", folder + "/SplashMaterial")}};
}

void AddSkins(std::vector<tools::GeneratedFile>& files) {
  const auto& skins = Skins();
  // The index is more than a counter: it picks the folder, the visual and the seed of the splat,
  // so moving a skin in the table also changes the shape of its splash.
  for (size_t i = 0; i < skins.size(); ++i) {
    const SkinSpec& skin = skins[i];
    const std::string folder = SkinFolder(i);
    if (skin.body) files.push_back({folder + "/Texture.png", PaintSphere(skin.body, kTextureWidth)});
    files.push_back(JsonFile(folder + "/Ball", BallMaterial(skin, folder)));
    // The glow map and its material are made together or not at all. BallVisual makes the same
    // test before it adds the shell that uses them.
    if (skin.glow) {
      files.push_back({folder + "/GlowMap.png", PaintSphere(skin.glow, kTextureWidth)});
      files.push_back(JsonFile(folder + "/Glow", {{"$type", "Material"},
                                                  {"shader", "Unlit"},
                                                  {"blend", "Additive"},
                                                  {"colors", {{"_Color", "#FFFFFF"}}},
                                                  {"textures", {{"_MainTex", "@" + folder + "/GlowMap"}}}}));
    }
    // Ring colour 0 stands for no ring, so a black ring cannot be asked for. BallVisual leaves the
    // ring object out on the same value.
    if (skin.ringColor != 0)
      files.push_back(JsonFile(folder + "/Ring", {{"$type", "Material"},
                                                  {"shader", "Lit"},
                                                  {"colors", {{"_Color", Hex(skin.ringColor)}}},
                                                  {"floats", {{"_Glossiness", Num(0.3f)}}}}));
    files.push_back(JsonFile(folder + "/Visual", BallVisual(i, ".")));
    files.push_back(JsonFile(folder + "/DeathBurst", DeathBurst(skin)));
    // The seed is the index plus one: the first skin gets seed 1, the second 2, so each skin
    // passes a seed of its own and the same one on every run.
    files.push_back({folder + "/Splash.png",
                     DrawSplat(static_cast<unsigned>(i) + 1, skin.splash[0], skin.splash[1], kSplashSize)});
    files.push_back(
        JsonFile(folder + "/SplashMaterial", {{"$type", "Material"},
                                              {"shader", "Decal"},
                                              {"colors", {{"_Color", "#FFFFFFE6"}}},
                                              {"textures", {{"_MainTex", "@" + folder + "/Splash"}}}}));
    files.push_back(JsonFile(folder + "/SplashDecal", SplashDecal(folder)));
  }
}

// Writes what the skins share, so that it exists once and not in each skin's folder. The names
// after the folder constants are spelled out again in BallVisual and SplashDecal; a rename here
// has to be made there too.
void AddShared(std::vector<tools::GeneratedFile>& files) {
  const std::string meshes = kMeshes;
  files.push_back(
      JsonFile(meshes + "Ball",
               {{"$type", "SphereMesh"}, {"radius", Num(kBallRadius)}, {"segments", 40}, {"rings", 24}}));
  // The glow shell sits a hair outside the ball, so it never fights the ball's own surface for depth.
  files.push_back(JsonFile(
      meshes + "GlowShell",
      {{"$type", "SphereMesh"}, {"radius", Num(kBallRadius * 1.01f)}, {"segments", 40}, {"rings", 24}}));
  // With a ball radius of 0.2 the ring runs from 0.27 to 0.41, which leaves a gap of 0.07 round
  // the ball. All three sizes hang on kBallRadius, so the gap grows and shrinks with the ball.
  files.push_back(JsonFile(meshes + "PlanetRing", {{"$type", "RingSectorMesh"},
                                                   {"innerRadius", Num(kBallRadius * 1.35f)},
                                                   {"outerRadius", Num(kBallRadius * 2.05f)},
                                                   {"angle", 360},
                                                   {"thickness", Num(0.012f)},
                                                   {"bevel", Num(0.004f)},
                                                   {"arcSegments", 72},
                                                   {"bevelSegments", 1},
                                                   {"roundEnds", false}}));
  files.push_back(JsonFile(meshes + "Decal",
                           {{"$type", "QuadMesh"}, {"size", Json::array({1, 1})}, {"horizontal", true}}));
  files.push_back(JsonFile(kShadowMaterial, {{"$type", "Material"},
                                             {"shader", "Decal"},
                                             {"colors", {{"_Color", "#FFFFFFD0"}}},
                                             {"textures", {{"_MainTex", "@Game/Sprites/SoftShadow"}}}}));
  files.push_back(JsonFile(std::string(kClips) + "Rest", RestClip()));
  files.push_back(JsonFile(std::string(kClips) + "Press", PressClip()));
}

// ---- effects -----------------------------------------------------------------------------------

std::string EffectMaterial(const std::string& sprite, Blend blend) {
  // The one place that makes a material's path for emitters and trails, both when it is written
  // and when it is referred to: Puff with Alpha gives "Game/BoostArt/Materials/PuffAlpha". The
  // death burst writes the last part by hand through Renderer, so a change of suffix must reach
  // those names too.
  return std::string(kEffectMaterials) + sprite + (blend == Blend::Additive ? "Additive" : "Alpha");
}

// Returns the two components a particle object needs, the system and its renderer, as an array for
// the caller to use as "components". The optional modules are written only when the spec asks for
// them.
Json Emitter(const EmitterSpec& e) {
  // Two colours become a pick between them, and further entries are ignored. One colour is written
  // plainly. An empty list throws from at(0), so a spec that clears the default white must put
  // something in its place.
  Json color = e.colors.size() > 1
                   ? Json{{"mode", "TwoColors"}, {"colorMin", Hex(e.colors[0])}, {"color", Hex(e.colors[1])}}
                   : Json{{"color", Hex(e.colors.at(0))}};
  Json system = {{"$type", "ParticleSystem"},
                 {"main",
                  {{"duration", 1},
                   {"loop", true},
                   {"startLifetime", Between(e.lifetime)},
                   {"startSpeed", Between(e.speed)},
                   {"startSize", Between(e.size)},
                   {"startRotation", Between(e.rotation)},
                   {"startColor", color},
                   {"gravityModifier", {{"constant", Num(e.gravity)}}},
                   {"simulationSpace", e.local ? "Local" : "World"},
                   // Every part of an effect grows with what carries it (a shop preview scales the
                   // effect up), not only the part a preview knows of.
                   {"scalingMode", "Hierarchy"},
                   {"playOnAwake", false},
                   {"maxParticles", e.maxParticles}}},
                 {"emission", {{"rateOverTime", {{"constant", Num(e.rate)}}}}},
                 {"shape",
                  {{"shapeType", e.shape},
                   {"radius", Num(e.radius)},
                   {"radiusThickness", Num(e.radiusThickness)},
                   {"angle", Num(e.angle)},
                   {"rotation", Vec3(e.shapeRotation)},
                   {"position", Vec3(e.shapePosition)},
                   {"randomDirectionAmount", Num(e.randomDirection)}}}};
  // One gradient carries both colour and alpha, so either list is enough to need the module, and
  // Gradient fills in the neutral key for the list that is empty.
  if (!e.colorOverLife.empty() || !e.alphaOverLife.empty())
    system["colorOverLifetime"] = {
        {"enabled", true},
        {"color", {{"mode", "Gradient"}, {"gradient", Gradient(e.colorOverLife, e.alphaOverLife)}}}};
  if (!e.sizeOverLife.empty())
    system["sizeOverLifetime"] = {{"enabled", true},
                                  {"size", {{"mode", "Curve"}, {"curve", Linear(e.sizeOverLife)}}}};
  // Both ends are tested, so a range such as 0 to 90 still counts as spin; only 0 to 0 leaves the
  // module out.
  if (e.spin.low != 0 || e.spin.high != 0)
    system["rotationOverLifetime"] = {{"enabled", true}, {"angularVelocity", Between(e.spin)}};
  Json renderer = {{"$type", "ParticleSystemRenderer"},
                   {"material", "@" + EffectMaterial(e.sprite, e.blend)}};
  // The stretch settings of a spec matter only for a mode other than Billboard; for a billboard
  // they are dropped, even if the spec sets them.
  if (e.renderMode != "Billboard") {
    renderer["renderMode"] = e.renderMode;
    renderer["lengthScale"] = Num(e.lengthScale);
    renderer["velocityScale"] = Num(e.velocityScale);
  }
  return Json::array({system, renderer});
}

// A trail gets an object of its own so that it can sit off the ball's centre. It starts with
// emitting off, and the component beside it ties it to the effect's particles. The width curve has
// no fallback as the gradient has: an empty widthOverLength gives a curve without keys.
Json Trail(const TrailSpec& t) {
  return {{"name", t.name},
          {"transform", {{"position", Vec3(t.position)}}},
          {"components",
           {{{"$type", "TrailRenderer"},
             {"material", "@" + EffectMaterial("TrailStrip", t.blend)},
             {"time", Num(t.time)},
             {"minVertexDistance", Num(0.03f)},
             {"widthMultiplier", Num(t.width)},
             {"widthCurve", Linear(t.widthOverLength)},
             {"colorGradient", Gradient(t.colors, t.alphas)},
             {"emitting", false}},
            // The trail draws only while the effect plays.
            {{"$type", "TrailWithParticles"}}}}};
}

void AddEffects(std::vector<tools::GeneratedFile>& files) {
  for (const EffectSprite& sprite : DrawEffectSprites())
    files.push_back({std::string(kSprites) + sprite.name + ".png", sprite.png});
  // A set of sprite and blend pairs, so emitters that share a look share one material file, and
  // the same path is not written twice. The set is sorted, so the files come out in the same order
  // however the effects are arranged.
  std::set<std::pair<std::string, Blend>> materials;
  for (const EffectSpec& effect : Effects()) {
    for (const EmitterSpec& e : effect.emitters) materials.insert({e.sprite, e.blend});
    for (const TrailSpec& t : effect.trails) materials.insert({"TrailStrip", t.blend});
  }
  // The death bursts' materials.
  materials.insert({"Puff", Blend::Alpha});
  // If an effect already uses this pair, the insert does nothing. The three pairs must match the
  // names DeathBurst gives to Renderer: PuffAlpha, GlowAdditive and SmokeRingAlpha.
  materials.insert({"Glow", Blend::Additive});
  materials.insert({"SmokeRing", Blend::Alpha});
  for (const auto& [sprite, blend] : materials)
    files.push_back(JsonFile(EffectMaterial(sprite, blend),
                             {{"$type", "Material"},
                              {"shader", "Particle"},
                              {"blend", blend == Blend::Additive ? "Additive" : "Alpha"},
                              {"colors", {{"_Color", "#FFFFFF"}}},
                              {"textures", {{"_MainTex", std::string("@") + kSprites + sprite}}}}));
  for (size_t i = 0; i < Effects().size(); ++i)
    files.push_back(JsonFile(EffectFolder(i) + "/Effect", EffectTree(i)));
}

// ---- the gallery -------------------------------------------------------------------------------

void AddGallery(std::vector<tools::GeneratedFile>& files) {
  // The first three lists are filled in one loop, so entry i of each belongs to the same skin. The
  // effects have their own list, whose length need not match.
  Json balls = Json::array(), bursts = Json::array(), splashes = Json::array(), effects = Json::array();
  for (size_t i = 0; i < Skins().size(); ++i) {
    balls.push_back("@" + SkinFolder(i) + "/Visual");
    bursts.push_back("@" + SkinFolder(i) + "/DeathBurst");
    splashes.push_back("@" + SkinFolder(i) + "/SplashDecal");
  }
  for (size_t i = 0; i < Effects().size(); ++i) effects.push_back("@" + EffectFolder(i) + "/Effect");
  files.push_back(
      JsonFile("Scenes/HeroGallery", {{"name", "HeroGallery"},
                                      {"children",
                                       {{{"name", "Main Camera"},
                                         {"transform", {{"position", Vec3(0, 3.1f, 9.7f)}}},
                                         {"components",
                                          {{{"$type", "Camera"},
                                            {"fieldOfView", 42},
                                            {"nearClipPlane", Num(0.1f)},
                                            {"farClipPlane", 60},
                                            {"clearFlags", 1}},
                                           {{"$type", "Skybox"}, {"material", "@Showcase/Materials/Sky"}},
                                           {{"$type", "ShowcaseLookAt"}, {"target", Vec3(0, -0.45f, 0)}}}}},
                                        {{"name", "Directional Light"},
                                         {"transform", {{"rotation", Vec3(50, 160, 0)}}},
                                         {"components",
                                          {{{"$type", "Light"},
                                            {"color", "#FFF6E8"},
                                            {"intensity", Num(0.75f)},
                                            {"ambient", Vec3(0.38f, 0.39f, 0.46f)}}}}},
                                        {{"name", "Gallery"},
                                         {"components",
                                          {{{"$type", "ShowcaseGallery"},
                                            {"balls", balls},
                                            {"bursts", bursts},
                                            {"splashes", splashes},
                                            {"effects", effects},
                                            {"pad", "@" + std::string(kMeshes) + "Pad"},
                                            {"padMaterial", "@Game/Materials/BreakablePart"},
                                            {"carrier", "@" + std::string(kMeshes) + "Ball"},
                                            {"carrierMaterial", "@" + SkinFolder(0) + "/Ball"}}}}}}}}));
  // The pad's mesh is made here and not in AddShared, as the gallery scene is what refers to it.
  files.push_back(
      JsonFile(std::string(kMeshes) + "Pad",
               {{"$type", "CylinderMesh"}, {"radius", Num(0.42f)}, {"height", Num(0.1f)}, {"segments", 40}}));
}

// ---- the shop's items --------------------------------------------------------------------------

void AddShopItems(std::vector<tools::GeneratedFile>& files) {
  // Checked before the first item is added, because the loops below index the items by skin and by
  // effect. Only the counts are compared: a table with the right number of items in another order
  // passes.
  if (HeroItemCount() != Skins().size() || BoostItemCount() != Effects().size())
    throw std::logic_error("every skin and every effect needs its shop item (ShopItems.cpp)");
  for (size_t i = 0; i < Skins().size(); ++i) files.push_back(JsonFile(HeroPath(i), HeroTemplate(i)));
  for (size_t i = 0; i < Effects().size(); ++i) files.push_back(JsonFile(BoostPath(i), BoostTemplate(i)));
}

}  // namespace

// An index past the end throws std::out_of_range. The name is the folder, so two skins with the
// same name would produce files at the same paths.
std::string SkinFolder(size_t skin) {
  return "Game/HeroArt/" + Skins().at(skin).name;
}

std::string EffectFolder(size_t effect) {
  return "Game/BoostArt/" + Effects().at(effect).name;
}

// The tree is Visual, then Bounce, then Ball, with the glow shell and ring below the ball so that
// they move and squash with it. The clips find their target by the path "Bounce" from the object
// that holds the Animation, so that name and its place directly under the root must stay. For
// `self` equal to "." the target is written as "#.".
Json BallVisual(size_t index, const std::string& self) {
  const SkinSpec& skin = Skins().at(index);
  const std::string folder = SkinFolder(index);
  const std::string meshes = kMeshes;
  Json details = Json::array();
  if (skin.glow)
    details.push_back(
        {{"name", "Glow"}, {"components", MeshRenderer(meshes + "GlowShell", folder + "/Glow")}});
  if (skin.ringColor != 0)
    details.push_back({{"name", "Ring"},
                       {"transform", {{"rotation", Vec3(-22, 0, 14)}}},
                       {"components", MeshRenderer(meshes + "PlanetRing", folder + "/Ring")}});
  // Lifting the ball by its own radius puts its lowest point at Bounce's origin. At the landing
  // squash of 0.78 the centre comes down from 0.2 to 0.156 and the top from 0.4 to 0.312, while
  // the bottom stays at 0.
  Json ball = {{"name", "Ball"},
               {"transform", {{"position", Vec3(0, kBallRadius, 0)}}},
               {"components", MeshRenderer(meshes + "Ball", folder + "/Ball")}};
  if (!details.empty()) ball["children"] = details;
  const std::string clips = kClips;
  return {{"name", "Visual"},
          {"components",
           {{{"$type", "Animation"},
             {"clip", "@" + clips + "Rest"},
             {"clips", {"@" + clips + "Rest", "@" + clips + "Press"}}},
            {{"$type", "SimpleAnimation"},
             {"target", "#" + self},
             {"animations", {{{"name", "Rest"}, {"id", 0}}, {{"name", "Press"}, {"id", 1}}}}}}},
          // The ball scales about its lowest point, so a squash keeps it on the ring.
          {"children", {{{"name", "Bounce"}, {"children", {ball}}}}}};
}

// The first emitter goes on the root under the effect's name, and its own name is not used; the
// rest become children, followed by the trails. An effect without emitters throws from at(0), even
// if it has trails.
Json EffectTree(size_t index) {
  const EffectSpec& effect = Effects().at(index);
  Json children = Json::array();
  for (size_t i = 1; i < effect.emitters.size(); ++i)
    children.push_back({{"name", effect.emitters[i].name}, {"components", Emitter(effect.emitters[i])}});
  for (const TrailSpec& t : effect.trails) children.push_back(Trail(t));
  Json root = {{"name", effect.name}, {"components", Emitter(effect.emitters.at(0))}};
  if (!children.empty()) root["children"] = children;
  return root;
}

// The order of the calls sets only the order of the list. If AddShopItems throws, the exception
// leaves this function and the caller gets no files at all.
std::vector<tools::GeneratedFile> WriteHeroArt() {
  std::vector<tools::GeneratedFile> files;
  AddShared(files);
  AddSkins(files);
  AddEffects(files);
  AddGallery(files);
  AddShopItems(files);
  return files;
}

}  // namespace heroart
