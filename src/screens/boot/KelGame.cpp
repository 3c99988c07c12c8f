#include "screens/boot/KelGame.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "config/KelConfig.h"
#include "frame/PlayerPrefsEx.h"
#include "gameplay/ContentWarmup.h"
#include "platform/app/App.h"
#include "platform/app/Milestones.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/net/WebRoute.h"
#include "platform/reflect/Fields.h"
#include "progress/OnlineTimer.h"
#include "progress/Profile.h"
#include "screens/boot/Loading.h"
#include "services/DailyRewardReminder.h"
#include "services/Http.h"
#include "services/KelAnalytics.h"
#include "services/StartupWiring.h"

namespace Kel {

using engine::Log;

ENGINE_DEFINE_TYPE(KelGame, "KelGame") {}

namespace {

// The concrete game class: KelGame itself is abstract, so a game object made from nothing takes the
// registered class that completes it.
const engine::TypeInfo* ConcreteGameType() {
  for (const engine::TypeInfo* type : engine::TypeInfo::All())
    if (type->IsA(KelGame::StaticType()) && type->createComponent) return type;
  return nullptr;
}

}  // namespace

KelGame* KelGame::Kelgame() {
  if (KelGame* cached = kelgame.Get()) return cached;
  if (auto* found = engine::LiveScene().FindObjectOfType<KelGame>()) {
    kelgame = found;
    return found;
  }
  const engine::TypeInfo* type = ConcreteGameType();
  if (!type) {
    Log::Error("KelGame.Kelgame: no game class is registered");
    return nullptr;
  }
  engine::GameObject* object = engine::GameObject::Create("Game");
  object->DontDestroyOnLoad();
  auto* created = static_cast<KelGame*>(object->AddComponent(*type));
  kelgame = created;
  return created;
}

void KelGame::AddOnLoaded(int priority, std::function<void()> OnLoaded) {
  actions.push_back(PriorityAction{priority, std::move(OnLoaded)});
}

std::string KelGame::ConfigurationUrl(const std::string& address, int version, int64_t ticks) {
  std::string url = address;
  if (!url.empty() && url.back() != '/') url += '/';
  return url + std::to_string(version) + "/config.txt?" + std::to_string(ticks);
}

std::string KelGame::ConfigurationServer() {
  const std::string& override = engine::App::Options().configUrl;
  const std::string address = override.empty() ? KelConfig::Instance().address : override;
  if (address.empty()) {
    Log::Info("KelGame: no configuration server is set; the remote configuration is not asked for");
    return {};
  }
  // A configuration read in the clear could be changed on its way; only a server on this machine
  // may be reached without TLS. The download checks its redirects by the same rule.
  if (const std::string refusal = engine::WebRoute().Admit(address); !refusal.empty()) {
    Log::Error("KelGame: the configuration server '{}' is refused: {}", address, refusal);
    return {};
  }
  return address;
}

void KelGame::Awake() {
  GameManager::Awake();
  // One finger steers the game.
  engine::Input::SetMultiTouchEnabled(false);
}

void KelGame::Start() {
  StartRoutine(StartSequence());
}

engine::Routine KelGame::StartSequence() {
  Loading::Show();
  RequestRemoteConfiguration();
  // The wait is spent making ready what the home screen will draw first.
  StartRoutine(ContentWarmup::PrepareWhileLoading(Profile::Level(), Profile::Hero(), Profile::Boost()));
  // The download is not awaited: a configuration that comes later applies whenever it arrives.
  const auto waitStart = std::chrono::steady_clock::now();
  engine::Milestones::Now("start-up wait begins");
  co_await engine::Wait::Realtime(kLoadingSeconds);
  engine::Milestones::Span(
      "start-up wait",
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - waitStart).count());
  Loading::Hide();
  RunStartupActions();
  // The daily-reward reminder asks the online timers when the daily chest is ready.
  DailyRewardReminder::SetRemainingSeconds([](int timerId, int interval) {
    return Brimel::Online::Timer::GetRemainSeconds(timerId, static_cast<float>(interval));
  });
  // The remote values may arrive at any later time: the handler finds the game object by its handle.
  StartupWiring::Run([game = engine::Handle<KelGame>(this)] {
    if (KelGame* live = game.Get()) live->OnRemoteConfig();
  });
  // Also when the first session ended during the wait above, before its player was seeded.
  if (Profile::PresetPending()) OnFirstSession();
}

void KelGame::OnRemoteConfig() {
  KelConfig::SetGroup(KelAnalytics::ABTest::GetGroup(KelConfig::Group()));
  OnRemoteConfigRecieved();
  KelConfig::Save();
}

void KelGame::RequestRemoteConfiguration() {
  // The saved copy is in force from the first use of the configuration until a new one arrives.
  const bool saved = Brimel::PlayerPrefsEx::GetString(KelConfig::DataKey(), "").size() >= 6;
  Log::Info("KelGame: starting on {}", saved ? "the saved configuration" : "the configuration of the game");
  const std::string server = ConfigurationServer();
  if (server.empty()) return;
  const std::string url =
      ConfigurationUrl(server, KelConfig::Instance().version, engine::DateTime::NowTicks());
  auto request = std::make_shared<Brimel::Http::Request>();
  request->url = url;
  // A configuration is small and quick to send: anything longer or slower is not one.
  request->bodyLimit = Brimel::Http::kConfigurationBodyLimit;
  request->timeout = Brimel::Http::kConfigurationTimeout;
  request->onCompleted = [](Brimel::Http::Status, std::optional<std::string> text) {
    if (text) KelConfig::SetData(*text);
  };
  Brimel::Http::Enqueue(std::move(request));
}

void KelGame::RunStartupActions() {
  std::stable_sort(actions.begin(), actions.end(),
                   [](const PriorityAction& a, const PriorityAction& b) { return a.priority < b.priority; });
  // By index, with the action copied out: an action may register another one.
  for (size_t i = 0; i < actions.size(); ++i) {
    std::function<void()> action = actions[i].onLoaded;
    if (!action) continue;
    try {
      action();
    } catch (const std::exception& error) {
      Log::Error("KelGame: a start-up action failed: {}", error.what());
    } catch (...) {
      Log::Error("KelGame: a start-up action failed with an unknown error");
    }
  }
}

}  // namespace Kel
