// PlaytestPool: plays a range of levels in several processes at once. Each worker is a fork of this
// process that plays the levels given to it (one engine a level) and sends each level's results back
// through a pipe, one text line a level; the pool hands out levels in order as workers come free and
// gives the results back in the order asked for. A worker that dies is reported and its level counted
// missing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PlaytestLevel.h"

namespace playtest {

struct PoolPlan {
  std::string resources;
  std::vector<int> levels;  // from 1, in the order their results are given back
  int runs = 1;
  Kel::BotSkill skill;
  uint32_t seed = 1;
  int jobs = 1;
};

// Plays every level of the plan, calling `done` with each level's results in the plan's order.
// False (with `error` set) when a worker could not be started or died.
bool PlayLevels(const PoolPlan& plan, const std::function<void(const LevelPlay&)>& done, std::string& error);

// A level's results as one line of text and back.
std::string EncodeLevel(const LevelPlay& play);
bool DecodeLevel(const std::string& line, LevelPlay& play);

}  // namespace playtest
