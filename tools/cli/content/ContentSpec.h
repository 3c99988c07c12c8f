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

struct ThemeSpec {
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
};

struct PackSpec {
  int obstacleId;
  int obstaclesCount;
  float extraRotationOffset = 0;
};

struct SegmentSpec {
  int difficulty;  // 1..5
  std::vector<PackSpec> packs;
};

struct PaletteSpec {
  std::string name;
  unsigned breakable, breakableDown, deathZone, deathZoneDown, center, ui, skyStart, skyMiddle, skyEnd;
};

struct DesignedLevelSpec {
  int theme;  // -1: the shuffled theme
  float rotationOffset;
  std::vector<std::pair<int, int>> segments;  // difficulty, position
};

const std::vector<ThemeSpec>& Themes();
// The segments of every theme, by difficulty and then position.
const std::vector<SegmentSpec>& Segments();
const std::vector<PaletteSpec>& Palettes();
const std::vector<DesignedLevelSpec>& DesignedLevels();

}  // namespace content
