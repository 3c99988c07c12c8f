/*
 * Steps the game under a manual clock, so game time moves only when the attempt loop advances it.
 * PlayLevel builds one clock and one engine for all runs, copies the figures of the level's plan,
 * then collects one Attempt per run. The game's settings sit in statics that outlast an attempt,
 * so PlayOnce sets the angle, the generator and the model anew, and does so before it loads the
 * playground.
 */
#include "PlaytestLevel.h"

#include <algorithm>

#include "config/KelFactory.h"
#include "gameplay/BotFinger.h"
#include "gameplay/Hero.h"
#include "gameplay/LevelCreator.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace playtest {

namespace {

constexpr double kFrame = 1.0 / 60.0;  // a phone's frame

// Scrambles the bits one-to-one: each xor-shift and each odd multiplication can be undone in 32
// bits, so different inputs give different outputs. Zero stays zero.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// The level as the home screen prepares it, with the shop's first skin and effect.
void Prepare(int index) {
  Kel::PlayModel::Reset();
  Kel::PlayModel::heroId = 0;
  Kel::PlayModel::boostId = 0;
  Kel::PlayModel::level.index = index;
  Kel::PlayModel::level.name = "Level " + std::to_string(index + 1);
  Kel::PlayModel::level.SetColors(Kel::KelFactory::Levels::LevelsColor::Get(index));
}

// Without a hero after loading, the attempt comes back with its defaults: not won, not timed out,
// 0 seconds.
Attempt PlayOnce(engine::Engine& engine, engine::ManualClock& clock, int index, const Kel::BotSkill& skill,
                 uint32_t attemptSeed, double timeLimit) {
  // The tower starts at another angle each attempt, as it does in the game, from the attempt's seed.
  Kel::LevelCreator::rotOffset = static_cast<float>(Mix(attemptSeed) % 360);
  // The xor gives the generator a different seed from the number that chose the angle, though both
  // come from attemptSeed.
  engine::Random::InitState(Mix(attemptSeed ^ 0x5bd1e995u));
  Prepare(index);
  Kel::PlayGround::Instance()->Load();
  Kel::BotFinger bot(skill, attemptSeed);
  Attempt attempt;
  Kel::Hero* hero = Kel::PlayGround::GetHero();
  if (!hero) return attempt;
  hero->Idle();
  const double start = engine::Time::TimeSinceStart();
  for (;;) {
    // Fetched again each pass, so no pointer is kept across a frame.
    hero = Kel::PlayGround::GetHero();
    if (!hero) break;
    const Kel::Hero::StateMode state = hero->State();
    // Tested before the time limit, so a win on the very frame that passes the limit still counts
    // as won.
    if (state == Kel::Hero::StateMode::Finished || state == Kel::Hero::StateMode::Losing) {
      attempt.won = state == Kel::Hero::StateMode::Finished;
      break;
    }
    if (engine::Time::TimeSinceStart() - start > timeLimit) {
      attempt.timedOut = true;
      break;
    }
    hero->Move(bot.Decide(*hero, engine::Time::TimeSinceStart()));
    clock.Advance(kFrame);
    engine.Frame();
    engine::Input::BeginFrame();
  }
  attempt.seconds = engine::Time::TimeSinceStart() - start;
  attempt.broken = Kel::PlayModel::stats.killObstacles;
  attempt.total = Kel::PlayModel::stats.totalObstaclesCount;
  return attempt;
}

}  // namespace

// For a fixed seed and level, different runs get different seeds, since the run is xored in before
// a one-to-one Mix.
uint32_t AttemptSeed(uint32_t seed, int level, int run) {
  return Mix(Mix(seed) ^ Mix(static_cast<uint32_t>(level) * 0x9E3779B9u) ^ static_cast<uint32_t>(run));
}

LevelPlay PlayLevel(const std::string& resources, const std::string& dataDir, int level, int runs,
                    const Kel::BotSkill& skill, uint32_t seed, double timeLimit) {
  LevelPlay play;
  play.level = level;
  // The game's tables count from 0: level 1 is index 0.
  const int index = level - 1;
  // Declared before the engine that is given it, so it is destroyed after it.
  engine::ManualClock clock;
  engine::Engine engine({resources, dataDir, true}, clock);
  const Kel::LevelCreator::Plan plan =
      Kel::LevelCreator::PlanLevel(index, Kel::LevelCreator::ChooseTheme(index));
  play.designed = plan.designed;
  play.maxDifficulty = plan.maxDifficulty;
  for (int run = 0; run < runs; ++run)
    play.attempts.push_back(PlayOnce(engine, clock, index, skill, AttemptSeed(seed, level, run), timeLimit));
  return play;
}

}  // namespace playtest
