// PlaytestLevel: one level played by the bot over and over, headless, as the game plays it: a fresh
// engine on the resource tree, the level prepared as the home screen prepares it, the bot's finger fed
// to the hero every frame of a sixtieth of a second until the level is won or the ball is lost. Each
// attempt starts from a seed of its own (the tower's starting angle, the bot's draws, the global
// generator), so a level's results do not depend on what was played before it or where.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/BotSkill.h"

namespace playtest {

struct Attempt {
  bool won = false;
  bool timedOut = false;  // neither won nor lost within the time limit (counted as not won)
  double seconds = 0;     // game time from the start to the win or the loss
  int broken = 0, total = 0;
};

struct LevelPlay {
  int level = 0;  // from 1, as the game counts
  int maxDifficulty = 0;
  bool designed = false;
  std::vector<Attempt> attempts;
};

// The seed of attempt `run` of `level` in a playtest seeded with `seed`.
uint32_t AttemptSeed(uint32_t seed, int level, int run);

// Plays `runs` attempts of `level` (from 1) with the resources at `resources`, keeping its files in
// `dataDir` (which must exist). An attempt ends as not won after `timeLimit` seconds.
LevelPlay PlayLevel(const std::string& resources, const std::string& dataDir, int level, int runs,
                    const Kel::BotSkill& skill, uint32_t seed, double timeLimit = 300);

}  // namespace playtest
