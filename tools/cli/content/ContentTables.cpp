// The tables of the level content. Every theme has the same nine obstacles by role, drawn with its
// own pieces: 0 an open ring with one short dark arc; 1 a ring of gaps with two small pieces, the lid of
// a gate; 2, 3 and 4 lighter and busier rings for spirals; 5 and 6 dark rings with narrow openings;
// 7 the darkest ring, two narrow openings, the floor of a gate; 8 a clean ring without death zones.
// Segments name them by index, so one segment table serves every theme. Clean rings throw the theme's
// break burst, and the dark rings their combo burst when the full combo smashes them.
//
// The tables were tuned with `ringfall-cli playtest` (the bot that plays like a person):
// - Every segment but the warm-up starts with a gate: the lid's gaps stop a falling ball so the player
//   sees the dark floor below, and the floor's dark arcs lie under the lid's pieces. A player taps the
//   lid and waits for the floor's opening; a finger that only holds lands on the floor and stays there.
// - What makes a segment harder is the number of runs of clean rings ending on a dark ring, deeper
//   than a player reads ahead: one or none at difficulty 1 and 2, two at 3, three at 4 and 5.
// - A level's length comes from its rings and gates, not from waiting for rare openings, so the last
//   levels of a cycle are harder without being much longer.
// - The themes are evened out by their pieces: slim pieces (Fan) get wider openings, wide slabs
//   narrower ones.
#include "ContentRecipes.h"

namespace content {

namespace {

// The bursts' particle materials: the soft sprites the combo effects use.
const char* const kConfetti = "Game/Materials/Confetti";
const char* const kSpark = "Game/BoostArt/Materials/SparkAdditive";
const char* const kGlow = "Game/BoostArt/Materials/GlowAdditive";
const char* const kPuff = "Game/BoostArt/Materials/PuffAlpha";
const char* const kStar = "Game/BoostArt/Materials/StarAlpha";

}  // namespace

const std::vector<ThemeRecipe>& Themes() {
  static const std::vector<ThemeRecipe> themes = {
      // Twelve chunky pieces with soft edges, touching.
      {"Classic",
       0.5f,
       1.6f,
       0.23f,
       0.04f,
       0,
       1.0f,
       {{0, 1}, {1, 1.25f}},
       {
           "GBBBBBBBBBBD",
           "G.....G.....",
           "GBDDDDBBDDDD",
           "GBBBDDBBBBDD",
           "GBBDDDBBBDDD",
           "GBDDDBBDDDBB",
           "GDDDBBBDDDDB",
           "GDDDDDBDDDDD",
           "GBBBBBGBBBBB",
       },
       // Confetti out of every clean ring; embers when the full combo smashes a dark ring.
       {.name = "Confetti",
        .trigger = 1,
        .material = kConfetti,
        .color = 0xFFD15C,
        .otherColor = 0xFF7BAC,
        .count = 48,
        .minSpeed = 1.4f,
        .maxSpeed = 2.8f,
        .minSize = 0.08f,
        .maxSize = 0.15f,
        .minLife = 0.6f,
        .maxLife = 1.0f,
        .gravity = 0.6f,
        .scatter = 0.5f},
       {.name = "Embers",
        .trigger = 2,
        .vibration = 2,
        .material = kSpark,
        .color = 0xFFE08A,
        .otherColor = 0xFF6A2B,
        .count = 60,
        .minSpeed = 3,
        .maxSpeed = 5.5f,
        .minSize = 0.12f,
        .maxSize = 0.24f,
        .minLife = 0.35f,
        .maxLife = 0.7f,
        .gravity = 0.2f,
        .scatter = 0.3f,
        .streak = 0.04f},
       ".....CCCB"},
      // Eight wide slabs with gaps: fewer, bigger decisions.
      {"Slab",
       0.5f,
       1.75f,
       0.23f,
       0.015f,
       6,
       0.85f,
       {{0, 1}, {1, 1.15f}},
       {
           "GBBBBBDD",
           "G...G...",
           "GBDDBBDD",
           "GBDDBBDD",
           "GBBDBBBD",
           "GDDDBDDD",
           "GDDDDBDD",
           "GDDDBDDD",
           "GBBBGBBB",
       },
       // Slow puffs of dust off the heavy slabs; a hot flare ring in full combo, with a heavy buzz.
       {.name = "Dust",
        .trigger = 1,
        .vibration = 1,
        .material = kPuff,
        .color = 0xFFFFFF,
        .otherColor = 0xFFF1DC,
        .count = 18,
        .minSpeed = 0.8f,
        .maxSpeed = 1.6f,
        .minSize = 0.3f,
        .maxSize = 0.5f,
        .minLife = 0.5f,
        .maxLife = 0.8f,
        .gravity = -0.05f,
        .scatter = 0.6f,
        .spin = 90},
       {.name = "Flare",
        .trigger = 2,
        .vibration = 3,
        .material = kGlow,
        .color = 0xFFF3B0,
        .otherColor = 0xFF8A3D,
        .count = 40,
        .minSpeed = 4,
        .maxSpeed = 6,
        .minSize = 0.25f,
        .maxSize = 0.4f,
        .minLife = 0.3f,
        .maxLife = 0.5f,
        .scatter = 0.1f},
       "....CCCCB"},
      // Sixteen slim pieces with sharp edges and hairline gaps: fast and fine-grained.
      {"Fan",
       0.5f,
       1.5f,
       0.2f,
       0.01f,
       2,
       1.15f,
       {{0, 1}, {0.5f, 1.1f}, {1, 1.35f}},
       {
           "GBBBBBBBBBBBBBBD",
           "G.......G.......",
           "GBDDDDDDBBDDDDDD",
           "GBBBBDDDBBBBBDDD",
           "GBBBBBDDBBBBBBDD",
           "GBBDDDDBBBDDDDBB",
           "GBDDDDDBBBDDDDDB",
           "BBDDDDDGBBDDDDDB",
           "GBBBBBBBGBBBBBBB",
       },
       // Quick spinning glitter off the slim pieces; a crackle of blue-white sparks in full combo.
       {.name = "Glitter",
        .trigger = 1,
        .material = kStar,
        .color = 0xFFFFFF,
        .otherColor = 0xBDF4FF,
        .count = 40,
        .minSpeed = 2,
        .maxSpeed = 4,
        .minSize = 0.1f,
        .maxSize = 0.18f,
        .minLife = 0.4f,
        .maxLife = 0.7f,
        .gravity = 0.3f,
        .scatter = 0.4f,
        .spin = 540},
       {.name = "Crackle",
        .trigger = 2,
        .vibration = 1,
        .material = kSpark,
        .color = 0xE8FBFF,
        .otherColor = 0x6FD3FF,
        .count = 70,
        .minSpeed = 5,
        .maxSpeed = 8,
        .minSize = 0.08f,
        .maxSize = 0.15f,
        .minLife = 0.2f,
        .maxLife = 0.4f,
        .scatter = 0.2f,
        .streak = 0.03f},
       ".....CCCB"},
  };
  return themes;
}

const std::vector<SegmentRecipe>& Segments() {
  // A gate is the lid turned so that the floor's dark arcs lie under its pieces: its extra turn is the
  // gate's 105 degrees less the level's own step at the difficulty (13 to 24 degrees). Spirals turn a
  // little further after every ring (extraRotationOffset), or a little back.
  static const std::vector<SegmentRecipe> segments = {
      {1, {{1, 1, 91}, {7, 1}, {0, 2}}},
      {1, {{1, 1, 91}, {7, 1}, {3, 1, -6}, {0, 1}}},
      {1, {{1, 1, 91}, {7, 1}, {0, 1}, {3, 1, -6}}},
      {1, {{1, 1, 91}, {7, 1}, {0, 1}, {5, 1}}},
      {2, {{1, 1, 91}, {7, 1}, {0, 1}, {5, 1}}},
      {2, {{1, 1, 91}, {7, 1}, {0, 1, 6}, {0, 1}, {6, 1}}},
      {2, {{1, 1, 91}, {7, 1}, {3, 1, 8}, {0, 1}, {5, 1}}},
      {2, {{1, 1, 91}, {7, 1}, {0, 1}, {2, 1}}},
      {3, {{1, 1, 89}, {7, 1}, {8, 2}, {5, 1}}},
      {3, {{1, 1, 89}, {7, 1}, {8, 2}, {6, 1}}},
      {3, {{1, 1, 89}, {7, 1}, {4, 1}, {0, 1}, {5, 1}}},
      {3, {{1, 1, 89}, {7, 1}, {0, 1}, {8, 1}, {5, 1}}},
      {4, {{1, 1, 85}, {7, 1}, {8, 2}, {5, 1}, {0, 1}}},
      {4, {{1, 1, 85}, {7, 1}, {0, 1}, {5, 1}, {3, 1}, {0, 1}}},
      {4, {{1, 1, 85}, {7, 1}, {0, 1}, {8, 2}, {5, 1}}},
      {4, {{1, 1, 85}, {7, 1}, {3, 1}, {0, 1}, {5, 1}, {0, 1}}},
      {5, {{1, 1, 81}, {7, 1}, {8, 2}, {7, 1}, {0, 1}, {5, 1}, {0, 1}}},
      {5, {{1, 1, 81}, {7, 1}, {8, 2}, {5, 1}, {8, 2}, {6, 1}}},
      {5, {{1, 1, 81}, {7, 1}, {8, 2}, {6, 1}, {8, 2}, {5, 1}}},
      {5, {{1, 1, 81}, {7, 1}, {8, 2}, {6, 1}, {6, 1}, {0, 2}}},
      {1, {{8, 6}}},
      {2, {{1, 1, 91}, {7, 1}, {8, 10, 4}, {5, 1}}},
      {1, {{0, 2, 6}, {0, 2, -6}}},
      {2, {{1, 1, 91}, {7, 1}, {0, 1, -6}, {0, 1}, {5, 1}}},
      {2, {{1, 1, 91}, {7, 1}, {3, 1, 10}, {0, 1}, {6, 1}}},
      {2, {{1, 1, 91}, {7, 1}, {2, 1}, {0, 1, 4}}},
      {1, {{1, 1, 91}, {7, 1}, {3, 2, -8}}},
      {1, {{1, 1, 91}, {7, 1}, {0, 1, 8}, {0, 1}}},
      {1, {{1, 1, 91}, {7, 1}, {2, 1, -4}, {0, 1}}},
  };
  return segments;
}

const std::vector<PaletteRecipe>& Palettes() {
  // Death zones are always much darker than breakable pieces, so they read without telling hues apart.
  // Warm sets stand at even positions and cool ones at odd: a level takes a set of its number's parity
  // (KelFactory::Levels::LevelsColor), so neighbouring levels differ in the kind of colour, not only in
  // the set.
  static const std::vector<PaletteRecipe> palettes = {
      {"Coral", 0xFF8A65, 0xE8456B, 0x2A1A2E, 0x140B18, 0xFFF4E6, 0xFF8A65, 0x2E3A8C, 0xC0569E, 0xFFC27A},
      {"Lagoon", 0x35C9C1, 0x6C63E6, 0x241B3A, 0x120C1E, 0xFFF1DC, 0x35C9C1, 0x3F5FE0, 0x9B7BEA, 0xFFB3C7},
      {"Sunset", 0xFFC94D, 0xFF7043, 0x33203A, 0x1A0F20, 0xFFF8E1, 0xFF7043, 0x5B2A86, 0xE0607E, 0xFFD27F},
      {"Mint", 0x7BE0A8, 0x2FA89A, 0x1C2A33, 0x0D161C, 0xF4FFF8, 0x2FA89A, 0x1E6F8E, 0x59C3B8, 0xD9F7C8},
      {"Berry", 0xF06292, 0xB44AC8, 0x221630, 0x100A18, 0xFDEFF4, 0xF06292, 0x283593, 0x8E44AD, 0xF8BBD0},
      {"Sky", 0x64B5F6, 0x5272D6, 0x1B2238, 0x0C101C, 0xEEF6FF, 0x3949AB, 0x1A237E, 0x3F7FD8, 0xB3E5FC},
      {"Peach", 0xFFAB91, 0xFF6F61, 0x2D1F2A, 0x170F15, 0xFFF3EE, 0xFF6F61, 0x6A3D9A, 0xF48FB1, 0xFFE0B2},
      {"Lime", 0xA5E26A, 0x4CAF50, 0x1F2B1D, 0x0E160D, 0xFAFFE8, 0x4CAF50, 0x1B5E20, 0x7CB342, 0xF0F4C3},
      {"Gold", 0xFFD54F, 0xFFA000, 0x2B2418, 0x15110A, 0xFFFBEA, 0xFFA000, 0x4E342E, 0xC77C3A, 0xFFE9A8},
      {"Ocean", 0x4DD0E1, 0x00838F, 0x16262E, 0x0A1419, 0xE8FBFD, 0x00838F, 0x0D3B66, 0x1F8AC0, 0xA7F0F9},
      {"Candy", 0xFF80AB, 0x7C4DFF, 0x261A36, 0x120C1B, 0xFFF0F6, 0x7C4DFF, 0x311B92, 0xB388FF, 0xFFD6E7},
      {"Dusk", 0xB39DDB, 0x8061D2, 0x1D1A2E, 0x0E0C17, 0xF5F0FF, 0x5E35B1, 0x1A1446, 0x6A4FB3, 0xE1BEE7},
  };
  return palettes;
}

const std::vector<DesignedLevelRecipe>& DesignedLevels() {
  // The first levels teach, one idea at a time and in every theme: hold to smash through clean rings;
  // the gate, where a ring of gaps stops the ball over a dark ring and a tap takes it through; a long
  // clean run fills the combo, and the full combo smashes the dark ring after it; then short spirals
  // and a dark piece at the foot of a run, with the gentlest segments of difficulty 1, up to where
  // generated levels begin (level 10, about twenty rings). Combos count from the combo run on (the
  // configuration's combo minLevel is its index), so the levels before it teach without a combo bar.
  static const std::vector<DesignedLevelRecipe> levels = {
      {0, 14, {{1, 4}}},          // hold: six clean rings
      {0, 14, {{1, 4}, {1, 5}}},  // the first dark pieces, one a ring, in a slow spiral
      {1, 14, {{1, 0}, {1, 2}}},  // the gate: a ring of gaps over a dark ring, on wide slabs
      {2, 14, {{1, 0}, {1, 2}}},  // slim pieces
      {0, 14, {{1, 4}, {2, 4}}},  // the combo run
      {1, 14, {{1, 1}, {1, 2}}},  // a dark piece at the foot of a run
      {2, 14, {{1, 2}, {1, 1}}},
      {0, 14, {{1, 0}, {1, 2}}},
      {1, 14, {{1, 2}, {1, 0}, {1, 1}}},
      {2, 14, {{1, 2}, {1, 0}, {1, 4}}},  // where generated levels begin, about twenty rings
  };
  return levels;
}

}  // namespace content
