// The level content as the content tool describes it: themes (the shape of their ring pieces and the
// piece patterns of their obstacles), the segments every theme gets per difficulty, the colour sets and
// the designed levels. ContentWriter turns these into the resource files under Game/.
#pragma once

#include <string>
#include <vector>

namespace content {

// One obstacle as a ring pattern, one letter per piece going round: 'B' breakable, 'G' breakable with
// a gem spot, 'D' death zone, '.' a gap.
using RingPattern = std::string;

struct CurveKey {
  float time, value;
};

// A burst of particles that a ring throws out as it shatters, fired by effectors on its pieces (so it
// goes off whichever piece the ball comes down on).
struct BurstRecipe {
  std::string name;      // names the burst's object
  int trigger = 0;       // 0 always, 1 only out of full combo, 2 only in full combo
  int vibration = 0;     // 0 a tick, 1 low, 2 normal, 3 high
  std::string material;  // the particles' material
  unsigned color = 0xFFFFFF, otherColor = 0xFFFFFF;  // each particle's colour lies between the two
  int count = 30;
  float minSpeed = 1, maxSpeed = 2;
  float minSize = 0.05f, maxSize = 0.1f;
  float minLife = 0.5f, maxLife = 1;
  float gravity = 0;  // times the world's gravity; below 0 the particles rise
  float scatter = 0;  // 0: straight out from the pole, 1: any direction
  float spin = 0;     // degrees a second
  float streak = 0;   // drawn stretched along its motion, this much longer per unit of speed (0: not)
};

struct ThemeRecipe {
  std::string name;  // names the theme's mesh: Game/Meshes/RingPiece_<name>
  float innerRadius = 0.5f;
  float outerRadius = 1.6f;
  float thickness = 0.23f;  // matches the configuration's obstacle height
  float bevel = 0.035f;
  float gapDegrees = 0;  // the empty wedge between two pieces
  float envRotationSpeedFactor = 1;
  std::vector<CurveKey> scaleCurve;  // linear between keys
  // Obstacles in order of difficulty: segments name them by position.
  std::vector<RingPattern> obstacles;
  // The theme's two bursts and, one letter per obstacle, which one each ring throws: '.' none, 'B' the
  // break burst, 'C' the combo burst.
  BurstRecipe breakBurst, comboBurst;
  std::string bursts;
};

struct PackRecipe {
  int obstacleId;
  int obstaclesCount;
  float extraRotationOffset = 0;
};

struct SegmentRecipe {
  int difficulty;  // 1..5
  std::vector<PackRecipe> packs;
};

struct PaletteRecipe {
  std::string name;
  unsigned breakable, breakableDown, deathZone, deathZoneDown, center, ui, skyStart, skyMiddle, skyEnd;
};

struct DesignedLevelRecipe {
  int theme;  // -1: the shuffled theme
  float rotationOffset;
  std::vector<std::pair<int, int>> segments;  // difficulty, position
};

const std::vector<ThemeRecipe>& Themes();
// The segments of every theme, by difficulty and then position.
const std::vector<SegmentRecipe>& Segments();
const std::vector<PaletteRecipe>& Palettes();
const std::vector<DesignedLevelRecipe>& DesignedLevels();

}  // namespace content
