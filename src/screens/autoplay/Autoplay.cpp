/*
 * Puts the bot into a run that asks for it, then drives it once a frame. Start-up makes one
 * component, gives it its plan and its bot, and leaves the rest to Update. There an advert is
 * dealt with before anything else, then a popup goes before the state under it, and the handler
 * found by the screen's type name acts. The finger, bot, report and notes live here and are lent
 * by reference, so what one frame leaves is there in the next.
 */
#include "screens/autoplay/Autoplay.h"

#include <string>

#include "frame/GameManager.h"
#include "gameplay/PlayModel.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/core/StartupHooks.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/DesktopAdNetwork.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Autoplay, "Autoplay") {}

ENGINE_STARTUP_HOOK(AfterSceneLoad, Autoplay::OnRuntimeInitialized);

namespace {

// The desktop network's full-screen advert while one covers the game.
engine::HouseAdvertView* ShowingAdvert() {
  // With another network the cast gives null, and Update goes on with the game's own screen.
  auto* network = dynamic_cast<engine::DesktopAdNetwork*>(&engine::Service<engine::AdNetwork>());
  return network ? network->Showing() : nullptr;
}

}  // namespace

void Autoplay::OnRuntimeInitialized() {
  const engine::AppOptions& options = engine::App::Options();
  if (!options.autoplay) return;
  // A play scene without the game (the tuning scene) has its own bot.
  if (!engine::LiveScene().FindObjectOfType<Brimel::GameManager>()) return;
  engine::GameObject* object = engine::GameObject::Create("Autoplay");
  object->DontDestroyOnLoad();
  auto* autoplay = object->AddComponent<Autoplay>();
  autoplay->Plan(options.levels, options.stats);
  const BotSkill skill = BotSkill::Of(options.botSkill, options.botHolds);
  autoplay->UseBot(BotFinger(skill, RunBotSeed(options.botSeed)));
  engine::Log::Info("Autoplay: playing {} at skill {}",
                    options.levels > 0 ? std::to_string(options.levels) + " attempts"
                                       : std::string("until the game closes"),
                    skill.Name());
}

void Autoplay::Plan(int attempts, bool withMemory) {
  report = AutoplayReport(attempts, withMemory);
}

void Autoplay::UseBot(BotFinger finger) {
  bot = std::move(finger);
}

void Autoplay::Start() {
  game = engine::LiveScene().FindObjectOfType<Brimel::GameManager>();
}

// The count restarts when another object comes on top, so closing a popup gives the screen under
// it a fresh count. At a limit of 3600, frame 3600 still passes and frame 3601 is reported as
// stuck.
bool Autoplay::Watch(const engine::Object* top, const char* what, bool playing) {
  const engine::ObjectId id = top ? top->GetInstanceId() : engine::ObjectId{};
  if (id != onTop) {
    onTop = id;
    framesOnTop = 0;
  }
  ++framesOnTop;
  // Checked first and whatever is on top, so a popup or an advert during an attempt does not stop
  // the attempt's clock.
  if (report.InAttempt() && report.AttemptFrames(frame) > kAttemptFrames) {
    report.Stuck("in level " + std::to_string(PlayModel::level.index + 1), report.AttemptFrames(frame));
    return false;
  }
  // The playing screen stays up for the whole attempt: the attempt's own watchdog covers it.
  if (!playing && framesOnTop > kScreenFrames) {
    report.Stuck(std::string("on ") + what, framesOnTop);
    return false;
  }
  return true;
}

void Autoplay::Update() {
  ++frame;
  finger.Frame();
  if (engine::HouseAdvertView* advert = ShowingAdvert()) {
    // An advert covers the game: wait for its close button, then close it.
    if (!Watch(advert, "an advert", false)) return;
    // Lifts even while there is no close button yet, so a hold begun in play does not last under
    // the advert.
    finger.Lift();
    if (advert->closeButton) (void)finger.TapButton(advert->closeButton.Get());
    return;
  }
  Brimel::GameManager* manager = game.Get();
  Brimel::GameState* screen = manager ? manager->CurrentPopup() : nullptr;
  if (!screen && manager) screen = manager->CurrentState();
  static const std::string kNothing;
  const std::string& type = screen ? screen->GetType().name : kNothing;
  // Watch runs before the test for a missing screen, so a start-up that never shows one is ended
  // too.
  if (!Watch(screen, screen ? type.c_str() : "the start-up", type == "State_Playing") || !screen) return;
  const AutoplayHandler handler = AutoplayScreens::For(type);
  if (!handler) return;
  AutoplayTurn turn{*screen, finger, bot, report, notes, frame, framesOnTop};
  handler(turn);
}

}  // namespace Kel
