/*
 * Runs attempts at one level in an endless loop. Start settles the level, the bot and the input
 * once, then Begin resets the play model, loads the playground and listens to the new hero. Update
 * passes the press to that hero each frame; when the hero reports a win or a loss, OnHeroState
 * counts it and starts Restart, which waits and calls Begin again. `ending` is true from that
 * report until the next Begin, so an attempt is counted once.
 */
#include "gameplay/PlayLevel.h"

#include <string>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "config/LevelColorConfig.h"
#include "gameplay/BotFinger.h"
#include "gameplay/Hero.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "gameplay/PlayerController.h"
#include "platform/app/App.h"
#include "platform/assets/Material.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(PlayLevel, "PlayLevel") {
  type.Field("level", &PlayLevel::level)
      .Field("hero", &PlayLevel::hero)
      .Field("boost", &PlayLevel::boost)
      .Field("restartDelay", &PlayLevel::restartDelay)
      .Field("loseDelay", &PlayLevel::loseDelay);
}

namespace {

// The level's sky on the shared sky material.
void ColourSky(const LevelModel& model) {
  const auto& sky = KelFactory::Levels::Materials().skyBox;
  // Without colours for the level the shared material keeps whatever was set on it before.
  if (!sky || !model.skyColor) return;
  sky->SetColor("_BgColor1", model.skyColor->startColor);
  sky->SetColor("_BgColor2", model.skyColor->middleColor);
  sky->SetColor("_BgColor3", model.skyColor->endColor);
}

}  // namespace

void PlayLevel::Start() {
  // A level set beforehand wins over the command line, and 1 is the last resort.
  if (level <= 0) level = engine::App::Options().level.value_or(1);
  const engine::AppOptions& options = engine::App::Options();
  autoplay = autoplay || options.autoplay;
  // The bot has to be built before Begin, which tells it that a new attempt starts.
  bot = BotFinger(BotSkill::Of(options.botSkill, options.botHolds), RunBotSeed(options.botSeed));
  controller = GetComponent<PlayerController>();
  if (!controller) controller = gameObject->AddComponent<PlayerController>();
  Begin();
}

void PlayLevel::Begin() {
  // Level 1 has index 0 and the name "Level 1"; zero or a negative level also ends up at index 0.
  const int index = std::max(0, level - 1);
  // Reset comes first because it clears the hero id and the level record filled in below.
  PlayModel::Reset();
  PlayModel::heroId = hero;
  PlayModel::boostId = boost;
  PlayModel::level.index = index;
  PlayModel::level.name = "Level " + std::to_string(index + 1);
  PlayModel::level.SetColors(KelFactory::Levels::LevelsColor::Get(index));
  ColourSky(PlayModel::level);
  PlayGround* ground = PlayGround::Instance();
  ground->OnObstacleExplode = [](int left, int total) {
    if (KelConfig::DebugMode()) engine::Log::Info("PlayLevel: {} of {} obstacles left", left, total);
  };
  // Load reads the index, colours and hero id from PlayModel, so all of them must be set by now.
  ground->Load();
  ending = false;
  ++attempts;
  bot.NewAttempt();
  // Load has just replaced the hero, so the callback has to be attached again for each attempt.
  if (Hero* hero = PlayGround::GetHero())
    hero->onStateChanged = [self = engine::Handle<PlayLevel>(this)](Hero::StateMode state) {
      if (PlayLevel* play = self.Get()) play->OnHeroState(static_cast<int>(state));
    };
}

void PlayLevel::Update() {
  Hero* hero = PlayGround::GetHero();
  const PlayerController* input = controller.Get();
  if (!hero || !input) return;
  // The bot looks at the tower every frame, also before it starts: a person sees it waiting.
  const bool held = (autoplay && bot.Decide(*hero, engine::Time::TimeSinceStart())) || input->Value();
  if (hero->State() == Hero::StateMode::Ready) {
    // Autoplay starts without a press. The press that starts play reaches Move only from the next
    // frame on, and while an attempt is ending no press can start the hero.
    if ((held || autoplay) && !ending) hero->Idle();
    return;
  }
  hero->Move(held);
}

void PlayLevel::OnHeroState(int state) {
  const auto mode = static_cast<Hero::StateMode>(state);
  if (ending) return;
  if (mode == Hero::StateMode::Finished || mode == Hero::StateMode::Losing)
    engine::Log::Info("PlayLevel: {} {} after {} of {} obstacles", PlayModel::level.name,
                      mode == Hero::StateMode::Finished ? "won" : "lost", PlayModel::stats.killObstacles,
                      PlayModel::stats.totalObstaclesCount);
  if (mode == Hero::StateMode::Finished) {
    ending = true;
    ++wins;
    PlayModel::Finished();
    StartRoutine(Restart(false));
  } else if (mode == Hero::StateMode::Losing) {
    ending = true;
    ++losses;
    StartRoutine(Restart(true));
  }
}

engine::Routine PlayLevel::Restart(bool lost) {
  if (lost) {
    // The death burst shows; then the attempt is lost, as the playing screen would decide without a
    // revive.
    co_await engine::Wait::Seconds(loseDelay);
    // `ending` is still true here, so a state change raised by this call is not counted as a
    // second result. With the default delays a loss restarts after 0.8 + 1.5 = 2.3 seconds, a win
    // after 1.5.
    if (Hero* hero = PlayGround::GetHero()) hero->Losed();
  }
  co_await engine::Wait::Seconds(restartDelay);
  Begin();
}

}  // namespace Kel
