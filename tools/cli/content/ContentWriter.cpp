#include "ContentWriter.h"

#include <tuple>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "../ResourceJson.h"
#include "ContentRecipes.h"
#include "platform/reflect/Fields.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;
using tools::Hex;
using tools::JsonFile;
using tools::MeshRenderer;
using tools::Num;
using tools::Vec3;

constexpr float kEndOuterRadius = 1.6f;
constexpr float kEndThickness = 0.23f;
// Where the ball comes down on the end ring: the heroes stand this far out on the side that faces
// the camera (-z), so the chest sits right under the ball and opens as it lands.
constexpr float kBallLandingZ = -1.05f;

Json Curve(const std::vector<CurveKey>& keys) {
  Json out = Json::object();
  out["keys"] = Json::array();
  for (size_t i = 0; i < keys.size(); ++i) {
    // Tangents of the straight line to the neighbours, so the curve is linear between keys.
    const CurveKey& k = keys[i];
    const float in = i > 0 ? (k.value - keys[i - 1].value) / (k.time - keys[i - 1].time) : 0;
    const float out_ = i + 1 < keys.size() ? (keys[i + 1].value - k.value) / (keys[i + 1].time - k.time) : 0;
    out["keys"].push_back({{"time", Num(k.time)},
                           {"value", Num(k.value)},
                           {"inTangent", Num(i > 0 ? in : out_)},
                           {"outTangent", Num(i + 1 < keys.size() ? out_ : in)}});
  }
  return out;
}

// A piece's trigger: the convex hull of the piece's own ring-sector mesh (the one its MeshFilter shows,
// so it follows the piece's shape and the ring's widening). It starts disabled: only the top ring's
// triggers are ever in the physics world, so cloning a whole stack adds nothing to it.
Json PieceTrigger() {
  return {{"$type", "MeshCollider"}, {"enabled", false}, {"convex", true}, {"isTrigger", true}};
}

std::string PieceMesh(const ThemeRecipe& theme) {
  return "Game/Meshes/RingPiece_" + theme.name;
}

// A burst's particle system, played once by its effector: every particle thrown at once from `shape`,
// fading over the last third of its life and shrinking as it goes.
Json BurstParticles(const BurstRecipe& burst, Json transform, Json shape) {
  auto range = [](float low, float high) {
    return Json{{"mode", 3}, {"constantMin", Num(low)}, {"constant", Num(high)}};
  };
  Json main = {
      {"duration", Num(burst.maxLife + 0.2f)},
      {"loop", false},
      {"startLifetime", range(burst.minLife, burst.maxLife)},
      {"startSpeed", range(burst.minSpeed, burst.maxSpeed)},
      {"startSize", range(burst.minSize, burst.maxSize)},
      {"startRotation", range(0, 360)},
      {"startColor", {{"mode", 2}, {"colorMin", Hex(burst.color)}, {"color", Hex(burst.otherColor)}}},
      {"gravityModifier", {{"constant", Num(burst.gravity)}}},
      {"simulationSpace", 1},
      {"maxParticles", burst.count},
      {"playOnAwake", false}};
  Json fade = {{"enabled", true},
               {"color",
                {{"mode", 1},
                 {"gradient",
                  {{"colorKeys",
                    Json::array({{{"color", "#FFFFFF"}, {"time", 0}}, {{"color", "#FFFFFF"}, {"time", 1}}})},
                   {"alphaKeys", Json::array({{{"alpha", 1}, {"time", 0}},
                                              {{"alpha", 1}, {"time", Num(0.7f)}},
                                              {{"alpha", 0}, {"time", 1}}})}}}}}};
  shape["randomDirectionAmount"] = Num(burst.scatter);
  Json system = {{"$type", "ParticleSystem"},
                 {"main", main},
                 {"emission",
                  {{"rateOverTime", {{"constant", 0}}},
                   {"bursts", Json::array({{{"time", 0}, {"count", {{"constant", burst.count}}}}})}}},
                 {"shape", shape},
                 {"colorOverLifetime", fade},
                 {"sizeOverLifetime",
                  {{"enabled", true}, {"size", {{"mode", 1}, {"curve", Curve({{0, 1}, {1, 0.35f}})}}}}}};
  if (burst.spin != 0)
    system["rotationOverLifetime"] = {{"enabled", true}, {"angularVelocity", range(-burst.spin, burst.spin)}};
  Json renderer = {{"$type", "ParticleSystemRenderer"}, {"material", "@" + burst.material}};
  if (burst.streak > 0) {
    renderer["renderMode"] = 1;
    renderer["lengthScale"] = 1;
    renderer["velocityScale"] = Num(burst.streak);
  }
  return {{"name", burst.name},
          {"transform", std::move(transform)},
          {"components", Json::array({system, renderer})}};
}

// A ring's burst: a wide cone standing on the ring's top, so the particles fly out from round the pole
// and up, clear of the ring's own flying pieces.
Json RingBurst(const ThemeRecipe& theme, const BurstRecipe& burst) {
  return BurstParticles(burst, {{"position", Vec3(0, 0.5f * theme.thickness, 0)}},
                        {{"shapeType", 4},
                         {"radius", Num(0.9f * theme.outerRadius)},
                         {"radiusThickness", Num(0.5f)},
                         {"angle", Num(65)},
                         {"rotation", Vec3(-90, 0, 0)}});
}

Json Piece(const ThemeRecipe& theme, size_t index, char kind, float step, const BurstRecipe* burst) {
  const bool death = kind == 'D';
  const std::string name = fmt::format("Piece_{}", index);
  Json piece = {{"name", name},
                {"layer", death ? "DeathZone" : "Breakable"},
                {"transform", {{"rotation", Vec3(0, step * static_cast<float>(index), 0)}}}};
  Json components =
      MeshRenderer(PieceMesh(theme), death ? "Game/Materials/DeathZonePart" : "Game/Materials/BreakablePart");
  components.push_back(PieceTrigger());
  Json part = {{"$type", "Part"}, {"type", death ? 0 : 1}};
  if (kind == 'G') {
    part["hasGem"] = true;
    part["gemSpawnPos"] = "#" + name + "/GemSpot";
    const float middle = 0.5f * (theme.innerRadius + theme.outerRadius);
    piece["children"] =
        Json::array({{{"name", "GemSpot"},
                      {"transform", {{"position", Vec3(middle, 0.5f * theme.thickness + 0.14f, 0)}}}}});
  }
  // Whichever piece the ball comes down on sets off the ring's burst. The effector comes before the
  // part, so it hears the ball first and sees the combo the ball hit the ring in: the break itself may
  // fill the combo, and breaking the last ring wins the level and ends the combo at once.
  if (burst)
    components.push_back({{"$type", "Effector"},
                          {"trigType", burst->trigger},
                          {"vibration", burst->vibration},
                          {"particle", "#" + burst->name + ":ParticleSystem"}});
  components.push_back(part);
  piece["components"] = components;
  return piece;
}

Json Obstacle(const ThemeRecipe& theme, const RingPattern& pattern, const std::string& name,
              const BurstRecipe* burst) {
  const float step = 360.0f / static_cast<float>(pattern.size());
  Json children = Json::array();
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '.') children.push_back(Piece(theme, i, pattern[i], step, burst));
  if (burst) children.push_back(RingBurst(theme, *burst));
  return {{"name", name}, {"components", Json::array({{{"$type", "Obstacle"}}})}, {"children", children}};
}

void AddThemes(std::vector<tools::GeneratedFile>& files) {
  const auto& themes = Themes();
  for (size_t t = 0; t < themes.size(); ++t) {
    const ThemeRecipe& theme = themes[t];
    files.push_back(JsonFile(fmt::format("Game/Themes/Theme_{}_{}", t, theme.name),
                             {{"$type", "ThemeConfig"},
                              {"envRotationSpeedFactor", Num(theme.envRotationSpeedFactor)},
                              {"scaleCurve", Curve(theme.scaleCurve)}}));
    const float pieces = static_cast<float>(theme.obstacles.front().size());
    files.push_back(JsonFile(PieceMesh(theme), {{"$type", "RingSectorMesh"},
                                                {"innerRadius", Num(theme.innerRadius)},
                                                {"outerRadius", Num(theme.outerRadius)},
                                                {"angle", Num(360.0f / pieces - theme.gapDegrees)},
                                                {"thickness", Num(theme.thickness)},
                                                {"bevel", Num(theme.bevel)}}));
    for (size_t o = 0; o < theme.obstacles.size(); ++o) {
      const std::string name = fmt::format("Obstacle_{}", o);
      const std::string path = fmt::format("Game/Segments/Theme_{}/Prefabs/{}", t, name);
      // Every ring of a theme uses the theme's one piece mesh, so it has the theme's number of pieces.
      // A ring's burst letter is one the theme has ('.' for none).
      const RingPattern& pattern = theme.obstacles[o];
      const char mark = o < theme.bursts.size() ? theme.bursts[o] : '.';
      if (pattern.size() != theme.obstacles.front().size() ||
          pattern.find_first_not_of("BGD.") != std::string::npos ||
          std::string(".BC").find(mark) == std::string::npos) {
        files.push_back({path + ".json", ""});  // reported as a file the tool could not make
        continue;
      }
      const BurstRecipe* burst = mark == 'B' ? &theme.breakBurst : mark == 'C' ? &theme.comboBurst : nullptr;
      files.push_back(JsonFile(path, Obstacle(theme, pattern, name, burst)));
    }
    int counts[6] = {};
    for (const SegmentRecipe& segment : Segments()) {
      Json packs = Json::array();
      for (const PackRecipe& p : segment.packs)
        packs.push_back({{"obstacleId", p.obstacleId},
                         {"obstaclesCount", p.obstaclesCount},
                         {"extraRotationOffset", Num(p.extraRotationOffset)}});
      files.push_back(JsonFile(fmt::format("Game/Segments/Theme_{}/Difficulty_{}/Segment_{}", t,
                                           segment.difficulty, counts[segment.difficulty]++),
                               {{"$type", "SegmentConfig"}, {"packs", packs}}));
    }
  }
}

void AddLevels(std::vector<tools::GeneratedFile>& files) {
  const auto& levels = DesignedLevels();
  for (size_t i = 0; i < levels.size(); ++i) {
    Json segments = Json::array();
    for (const auto& [difficulty, id] : levels[i].segments)
      segments.push_back({{"difficulty", difficulty}, {"id", id}});
    files.push_back(
        JsonFile(fmt::format("Game/Levels/Level_{}", i), {{"$type", "LevelConfig"},
                                                          {"rotationOffset", Num(levels[i].rotationOffset)},
                                                          {"segments", segments},
                                                          {"theme", levels[i].theme}}));
  }
  const auto& palettes = Palettes();
  for (size_t i = 0; i < palettes.size(); ++i) {
    const PaletteRecipe& p = palettes[i];
    files.push_back(JsonFile(fmt::format("Game/LevelsColors/Colors_{}_{}", i, p.name),
                             {{"$type", "LevelColorConfig"},
                              {"uiColor", Hex(p.ui)},
                              {"centerColor", Hex(p.center)},
                              {"deathZoneColor", Hex(p.deathZone)},
                              {"deathZoneColorDown", Hex(p.deathZoneDown)},
                              {"breakableColor", Hex(p.breakable)},
                              {"breakableColorDown", Hex(p.breakableDown)},
                              {"skyColor",
                               {{"startColor", Hex(p.skyStart)},
                                {"middleColor", Hex(p.skyMiddle)},
                                {"endColor", Hex(p.skyEnd)}}}}));
  }
}

Json Box(const std::string& name, Json position, Json scale, const std::string& material) {
  return {{"name", name},
          {"transform", {{"position", std::move(position)}, {"scale", std::move(scale)}}},
          {"components", MeshRenderer("Game/Meshes/Box", material)}};
}

// Gold and pink flakes out of the opening chest, thrown by the end ring's effector.
const BurstRecipe kChestConfetti = {.name = "Confetti",
                                    .vibration = 2,
                                    .material = "Game/Materials/Confetti",
                                    .color = 0xFFD15C,
                                    .otherColor = 0xFF7BAC,
                                    .count = 48,
                                    .minSpeed = 1.6f,
                                    .maxSpeed = 3.2f,
                                    .minSize = 0.05f,
                                    .maxSize = 0.11f,
                                    .minLife = 0.8f,
                                    .maxLife = 1.4f,
                                    .gravity = 0.5f};

// A warm flash out of the opening chest, under the confetti (the effector plays them together).
Json ChestFlash() {
  return {
      {"name", "Flash"},
      {"components",
       Json::array(
           {{{"$type", "ParticleSystem"},
             {"main",
              {{"duration", 1},
               {"loop", false},
               {"startLifetime", {{"constant", Num(0.45f)}}},
               {"startSpeed", {{"constant", 0}}},
               {"startSize", {{"constant", Num(1.6f)}}},
               {"startColor", {{"color", "#FFE08A"}}},
               {"simulationSpace", 1},
               {"maxParticles", 2},
               {"playOnAwake", false}}},
             {"emission",
              {{"rateOverTime", {{"constant", 0}}},
               {"bursts", Json::array({{{"time", 0}, {"count", {{"constant", 1}}}}})}}},
             {"shape", {{"shapeType", 0}, {"radius", Num(0.01f)}}},
             {"colorOverLifetime",
              {{"enabled", true},
               {"color",
                {{"mode", 1},
                 {"gradient",
                  {{"colorKeys", Json::array({{{"color", "#FFFFFF"}, {"time", 0}}})},
                   {"alphaKeys",
                    Json::array({{{"alpha", Num(0.9f)}, {"time", 0}}, {{"alpha", 0}, {"time", 1}}})}}}}}}},
             {"sizeOverLifetime",
              {{"enabled", true}, {"size", {{"mode", 1}, {"curve", Curve({{0, 0.4f}, {1, 1.2f}})}}}}}},
            {{"$type", "ParticleSystemRenderer"}, {"material", "@Game/BoostArt/Materials/GlowAdditive"}}})}};
}

Json Confetti() {
  Json confetti = BurstParticles(kChestConfetti, {{"position", Vec3(0, 0.2f, 0)}},
                                 {{"shapeType", 0}, {"radius", Num(0.12f)}});
  confetti["children"] = Json::array({ChestFlash()});
  return confetti;
}

// The end chest: a wooden box with gold corners and band, and a rounded lid with gold straps that
// hinges at its back edge. The player's clip 0 (ChestOpen) throws the lid open and gives the chest a
// little hop. Closed, it stays lower than the gap between two rings (kChestHeight), so the last ring
// never cuts into it; it is wider than the ball, so it shows on both sides of the ball that lands on it.
constexpr float kChestBody = 0.1f;    // the box's height
constexpr float kChestDome = 0.088f;  // the lid's rise over the box
constexpr float kChestHeight = kChestBody + kChestDome;

Json Mesh(const std::string& name, const std::string& mesh, const std::string& material, Json transform) {
  return {{"name", name}, {"transform", std::move(transform)}, {"components", MeshRenderer(mesh, material)}};
}

Json EndChest() {
  const float top = 0.5f * kEndThickness;
  const std::string wood = "Game/Materials/Chest", gold = "Game/Materials/ChestTrim";
  // The lid's half cylinders lie along the chest's width, their arcs up, squashed to the dome's rise.
  const auto dome = [&](const std::string& name, const std::string& mesh, float x) {
    return Json{{"name", name},
                {"transform", {{"position", Vec3(x, 0, 0.16f)}, {"scale", Vec3(1, kChestDome / 0.165f, 1)}}},
                {"children", Json::array({Mesh(name + "Shape", mesh, name == "Dome" ? wood : gold,
                                               {{"rotation", Vec3(0, 0, 90)}})})}};
  };
  Json lid = {
      {"name", "Lid"},
      {"transform", {{"position", Vec3(0, kChestBody, -0.16f)}}},
      {"children", Json::array({dome("Dome", "Game/Meshes/ChestLid", 0),
                                dome("StrapLeft", "Game/Meshes/ChestStrap", -0.15f),
                                dome("StrapRight", "Game/Meshes/ChestStrap", 0.15f),
                                Box("Clasp", Vec3(0, 0.0f, 0.33f), Vec3(0.07f, 0.07f, 0.025f), gold)})}};
  Json body = Json::array({Confetti(),
                           Box("Body", Vec3(0, 0.5f * kChestBody, 0), Vec3(0.46f, kChestBody, 0.32f), wood),
                           Box("Band", Vec3(0, 0.5f * kChestBody, 0), Vec3(0.47f, 0.03f, 0.33f), gold)});
  for (const float x : {-0.215f, 0.215f})
    for (const float z : {-0.145f, 0.145f})
      body.push_back(Box(fmt::format("Corner_{}_{}", x < 0 ? "L" : "R", z < 0 ? "B" : "F"),
                         Vec3(x, 0.5f * kChestBody, z), Vec3(0.04f, kChestBody + 0.005f, 0.04f), gold));
  body.push_back(lid);
  return {{"name", "Chest"},
          {"transform", {{"position", Vec3(0, top, kBallLandingZ)}, {"rotation", Vec3(0, 180, 0)}}},
          {"components", Json::array({{{"$type", "Animation"},
                                       {"clips", Json::array({"@Game/Animations/ChestOpen"})},
                                       {"playAutomatically", false}},
                                      {{"$type", "SimpleAnimation"},
                                       {"target", "#Reward/Chest:Animation"},
                                       {"animations", Json::array({{{"name", "ChestOpen"}, {"id", 0}}})}}})},
          {"children", body}};
}

Json ChestOpenClip() {
  auto key = [](float time, float value) { return CurveKey{time, value}; };
  Json curves = Json::array();
  curves.push_back({{"path", "Lid"},
                    {"property", "localEulerAngles.x"},
                    {"curve", Curve({key(0, 0), key(0.12f, 8), key(0.38f, -118), key(0.5f, -104)})}});
  for (const char* axis : {"x", "y", "z"}) {
    const bool up = std::string(axis) == "y";
    curves.push_back({{"path", ""},
                      {"property", std::string("localScale.") + axis},
                      {"curve", Curve({key(0, 1), key(0.12f, up ? 0.82f : 1.12f),
                                       key(0.3f, up ? 1.14f : 0.94f), key(0.5f, 1)})}});
  }
  return {{"$type", "AnimationClip"}, {"length", Num(0.5f)}, {"wrapMode", 0}, {"curves", curves}};
}

void AddSharedPieces(std::vector<tools::GeneratedFile>& files) {
  // The end obstacle: a closed ring the hero lands on. Its pieces are parts that never break, each
  // with its own trigger; the reward spawner's trigger covers the whole ring top, so the hero opens
  // the chest wherever it lands, and the effector beside it throws confetti out of the chest.
  Json ring = Json::array();
  for (int i = 0; i < 4; ++i)
    ring.push_back({{"name", fmt::format("Base_{}", i)},
                    {"layer", "DeathZone"},
                    {"transform", {{"rotation", Vec3(0, 90.0f * static_cast<float>(i), 0)}}},
                    {"components", [&] {
                       Json c = MeshRenderer("Game/Meshes/EndPiece", "Game/Materials/Finish");
                       c.push_back(PieceTrigger());
                       c.push_back({{"$type", "Part"}, {"type", 2}});
                       return c;
                     }()}});
  const float span = 2 * kEndOuterRadius;
  ring.push_back({{"name", "Reward"},
                  {"components", Json::array({{{"$type", "BoxCollider"},
                                               {"isTrigger", true},
                                               {"center", Vec3(0, 0.5f * kEndThickness + 0.1f, 0)},
                                               {"size", Vec3(span, 0.3f, span)}},
                                              {{"$type", "SpawnReward"},
                                               {"chest", "#Reward/Chest:SimpleAnimation"},
                                               {"landingHeight", Num(kChestHeight)}},
                                              {{"$type", "Effector"},
                                               {"trigType", kChestConfetti.trigger},
                                               {"vibration", kChestConfetti.vibration},
                                               {"particle", "#Reward/Chest/Confetti:ParticleSystem"}}})},
                  {"children", Json::array({EndChest()})}});
  files.push_back(JsonFile(
      "Game/Segments/LevelEnd",
      {{"name", "LevelEnd"}, {"components", Json::array({{{"$type", "Obstacle"}}})}, {"children", ring}}));
  files.push_back(JsonFile("Game/Animations/ChestOpen", ChestOpenClip()));
  for (const auto& [name, inner, outer, length] :
       {std::tuple{"ChestLid", 0.005f, 0.165f, 0.46f}, std::tuple{"ChestStrap", 0.14f, 0.172f, 0.035f}})
    files.push_back(JsonFile(std::string("Game/Meshes/") + name, {{"$type", "RingSectorMesh"},
                                                                  {"innerRadius", Num(inner)},
                                                                  {"outerRadius", Num(outer)},
                                                                  {"angle", 180},
                                                                  {"thickness", Num(length)},
                                                                  {"bevel", Num(0.008f)},
                                                                  {"arcSegments", 24},
                                                                  {"bevelSegments", 1},
                                                                  {"roundEnds", false}}));
  files.push_back(JsonFile("Game/Meshes/EndPiece", {{"$type", "RingSectorMesh"},
                                                    {"innerRadius", Num(0.5f)},
                                                    {"outerRadius", Num(kEndOuterRadius)},
                                                    {"angle", Num(90)},
                                                    {"thickness", Num(kEndThickness)},
                                                    {"bevel", Num(0.03f)}}));
  // The pole: two units tall, so its scale height is in half-lengths.
  files.push_back(
      JsonFile("Game/Meshes/Pole",
               {{"$type", "CylinderMesh"}, {"radius", Num(0.45f)}, {"height", Num(2)}, {"segments", 40}}));
  files.push_back(JsonFile("Game/Segments/LevelCenterCylinder",
                           {{"name", "LevelCenterCylinder"},
                            {"components", MeshRenderer("Game/Meshes/Pole", "Game/Materials/Center")}}));

  files.push_back(
      JsonFile("Game/Meshes/Gem",
               {{"$type", "GemMesh"}, {"radius", Num(0.11f)}, {"height", Num(0.16f)}, {"facets", 8}}));
  files.push_back(JsonFile("Game/Meshes/Box", {{"$type", "BoxMesh"}, {"size", Vec3(1, 1, 1)}}));
  // The pickups and the reward displays carry triggers on their layers: they push nothing, and only
  // the hero's collider can meet them.
  Json gem = MeshRenderer("Game/Meshes/Gem", "Game/Materials/Gem");
  gem.push_back({{"$type", "SphereCollider"}, {"isTrigger", true}, {"radius", Num(0.13f)}});
  gem.push_back({{"$type", "Gem"}});
  files.push_back(JsonFile("Game/Prefabs/Gem", {{"name", "Gem"}, {"layer", "Gem"}, {"components", gem}}));
  files.push_back(JsonFile("Game/Prefabs/Empty", {{"name", "Empty"}}));
  Json pack = Json::array();
  for (int i = 0; i < 3; ++i)
    pack.push_back(
        {{"name", fmt::format("Gem_{}", i)},
         {"transform",
          {{"position", Vec3(-0.12f + 0.12f * static_cast<float>(i), 0.04f * static_cast<float>(i % 2), 0)}}},
         {"components", MeshRenderer("Game/Meshes/Gem", "Game/Materials/Gem")}});
  files.push_back(
      JsonFile("Game/Prefabs/GemPack", {{"name", "GemPack"},
                                        {"layer", "Gem"},
                                        {"components", Json::array({{{"$type", "BoxCollider"},
                                                                     {"isTrigger", true},
                                                                     {"center", Vec3(0, 0.02f, 0)},
                                                                     {"size", Vec3(0.4f, 0.22f, 0.22f)}},
                                                                    {{"$type", "GemBase"}}})},
                                        {"children", pack}}));
  const std::string gold = "Game/Materials/Key";
  files.push_back(JsonFile(
      "Game/Prefabs/Key",
      {{"name", "Key"},
       {"layer", "Key"},
       {"components",
        Json::array({{{"$type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec3(0.44f, 0.16f, 0.08f)}},
                     {{"$type", "KeyBase"}}})},
       {"children",
        Json::array({Box("Bow", Vec3(-0.16f, 0, 0), Vec3(0.12f, 0.14f, 0.05f), gold),
                     Box("Shaft", Vec3(0.04f, 0, 0), Vec3(0.3f, 0.045f, 0.045f), gold),
                     Box("Tooth_0", Vec3(0.13f, -0.04f, 0), Vec3(0.035f, 0.05f, 0.04f), gold),
                     Box("Tooth_1", Vec3(0.18f, -0.035f, 0), Vec3(0.035f, 0.04f, 0.04f), gold)})}}));

  // Materials: the four a level is coloured by, and the fixed ones of the pickups and the chest.
  auto material = [&](const std::string& name, const std::string& shader, Json colors, Json floats) {
    files.push_back(
        JsonFile("Game/Materials/" + name,
                 {{"$type", "Material"}, {"shader", shader}, {"colors", colors}, {"floats", floats}}));
  };
  material("Center", "Lit", {{"_Color", "#FFF1DC"}}, {{"_Glossiness", Num(0.15f)}});
  material("BreakablePart", "Ring", {{"_Color", "#35C9C1"}, {"_ColorDown", "#6C63E6"}},
           {{"_UpY", 0}, {"_DownY", -20}, {"_Glossiness", Num(0.25f)}});
  material("DeathZonePart", "Ring", {{"_Color", "#2B2140"}, {"_ColorDown", "#120C1E"}},
           {{"_UpY", 0}, {"_DownY", -20}, {"_Glossiness", Num(0.4f)}});
  material("SkyBox", "Sky", {{"_BgColor1", "#3F5FE0"}, {"_BgColor2", "#9B7BEA"}, {"_BgColor3", "#FFB3C7"}},
           {{"_Middle", Num(0.55f)}});
  material("Gem", "Lit", {{"_Color", "#4FE3FF"}}, {{"_Glossiness", Num(0.8f)}});
  material("Key", "Lit", {{"_Color", "#FFC83D"}}, {{"_Glossiness", Num(0.6f)}});
  material("Chest", "Lit", {{"_Color", "#B5763A"}}, {{"_Glossiness", Num(0.2f)}});
  material("ChestTrim", "Lit", {{"_Color", "#FFD15C"}}, {{"_Glossiness", Num(0.7f)}});
  // The finish ring: gold, apart from the pole and the rings above it.
  material("Finish", "Lit", {{"_Color", "#FFD56A"}}, {{"_Glossiness", Num(0.55f)}});
  files.push_back(JsonFile(
      "Game/Materials/Confetti",
      {{"$type", "Material"}, {"shader", "Particle"}, {"blend", 1}, {"colors", {{"_Color", "#FFFFFF"}}}}));
}

}  // namespace

std::vector<tools::GeneratedFile> WriteLevelContent() {
  std::vector<tools::GeneratedFile> files;
  AddThemes(files);
  AddLevels(files);
  AddSharedPieces(files);
  return files;
}

}  // namespace content
