// LevelCreator: turns a level number into the stack of obstacles the hero falls through. A designed
// level asset gives the segments when one exists; otherwise the difficulty curves of the configuration
// and a generator seeded with the level number choose them, so a level number always gives the same
// obstacles in the same order with the same turns. Only the starting angle (carried on from the level
// built before) and the gems (the global generator) differ between attempts. The stack is a stored
// format: changing how numbers are drawn here changes every player's levels.
#pragma once

#include <vector>

#include "platform/core/Handle.h"

namespace engine {
class Transform;
}

namespace Kel {

class Obstacle;
class SegmentConfig;

class LevelCreator {
 public:
  // Hands out the items of one shuffled list in turn, starting after position `index`.
  class IndexedList {
   public:
    IndexedList() = default;
    IndexedList(std::vector<int> list, int start) : items(std::move(list)), index(start) {}
    // The item after the one handed out last, wrapping around at the end.
    int Next();

    std::vector<int> items;
    int index = 0;
  };

  // One segment of a level: its difficulty folder, its position there and the turn between its
  // obstacles.
  struct SegmentPick {
    int difficulty = 1;
    int id = 0;
    float rotationOffset = 0;
  };
  struct Plan {
    bool designed = false;
    int maxDifficulty = 1;  // for a designed level, the highest difficulty among its segments
    std::vector<SegmentPick> segments;
  };

  using ObstacleList = std::vector<engine::Handle<Obstacle>>;

  // Segment difficulties run from 1 to this.
  static constexpr int kDifficulties = 5;

  static int ChooseTheme(int level);
  // The segments of a level, as CreateObstacles builds them.
  static Plan PlanLevel(int level, int theme);
  // Clones the whole stack under `parent` (the end obstacle under the playground) and returns it top
  // first, the end obstacle last.
  static ObstacleList CreateObstacles(int level, int theme, engine::Transform* parent);
  static void CreateObstaclesOfSegment(const SegmentConfig* segmentConfig, float rotationOffset, int theme,
                                       engine::Transform* parent, ObstacleList& result);
  // Widens the obstacles along the theme's scale curve, top (curve time 0) to bottom.
  static void ScaleUpObstacles(int theme, ObstacleList& result);
  // Clones the central cylinder and sizes it to `obstaclesCount` obstacles.
  static engine::Transform* CreateCenteralCylinder(int obstaclesCount, engine::Transform* parent);

  // The vertical distance from one obstacle to the next.
  static float Pitch();

  static inline float posOffset = 0;  // local height of the next obstacle
  static inline float rotOffset =
      0;                        // degrees about the vertical axis of the next obstacle; kept for the run
  static inline int index = 0;  // running number of the next obstacle, used in its name
};

}  // namespace Kel
