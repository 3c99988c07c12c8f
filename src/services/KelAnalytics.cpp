/*
 * Turns the game's calls into events of the analytics SDK and reads its remote values. A hook
 * before the first scene creates a lasting object, whose component initialises the SDK and
 * subscribes to the notice of updated remote values. The static operations hold no state and look
 * the service up per call, passing through small helpers that fix the argument order and the
 * shared names. Remote reads give the caller's default until the SDK says its values are ready, so
 * a reader that needs the real value waits for ABTest::OnRecieved.
 */
#include "services/KelAnalytics.h"

#include <algorithm>

#include "frame/MonoEx.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/StartupHooks.h"
#include "platform/log/Log.h"

namespace Kel {

using engine::AdAction;
using engine::AdType;
using engine::AnalyticsSdk;
using engine::ProgressionStatus;
using engine::ResourceFlow;

std::function<void()> KelAnalytics::ABTest::OnRecieved;

ENGINE_DEFINE_TYPE(KelAnalytics::KelAnalyticsMono, "KelAnalytics.KelAnalyticsMono") {}

ENGINE_STARTUP_HOOK(BeforeSceneLoad, KelAnalytics::OnRuntimeInitialized);

namespace {

constexpr const char* kRemoteConfigPrefix = "KelAnalytics.RemoteConfig: ";

// Amount comes last here but third in the SDK call: SinkGem("shop", 5, "hat") is sent as Sink,
// "gem", 5, "shop", "hat".
void Resource(ResourceFlow flow, const std::string& currency, const std::string& gate,
              const std::string& item, int amount) {
  engine::Service<AnalyticsSdk>().NewResourceEvent(flow, currency, amount, gate, item);
}

// The score carries the stars of a completed level; a start and a fail pass 0.
void Progression(ProgressionStatus status, const std::string& season, const std::string& level, int score) {
  engine::Service<AnalyticsSdk>().NewProgressionEvent(status, "Levels", season, level, score);
}

}  // namespace

void KelAnalytics::OnRuntimeInitialized() {
  engine::GameObject* object = engine::GameObject::Create("KelAnalytics");
  object->AddComponent<KelAnalyticsMono>();
  object->DontDestroyOnLoad();
}

void KelAnalytics::KelAnalyticsMono::Awake() {
  AnalyticsSdk& sdk = engine::Service<AnalyticsSdk>();
  sdk.Initialize();
  subscription = sdk.onRemoteConfigsUpdated.Add(&KelAnalytics::OnRemoteConfigsUpdated);
  sdk.SetCustomDimension02("Google");
}

void KelAnalytics::KelAnalyticsMono::OnDestroy() {
  // A token of 0 means not subscribed, so nothing is removed when Awake never ran or the token was
  // already given back.
  if (subscription) engine::Service<AnalyticsSdk>().onRemoteConfigsUpdated.Remove(subscription);
  subscription = 0;
}

void KelAnalytics::OnRemoteConfigsUpdated() {
  AnalyticsSdk& sdk = engine::Service<AnalyticsSdk>();
  if (!sdk.IsRemoteConfigsReady()) return;
  // Runs before the content is fetched and logged, and whether or not there is any, so a listener
  // can already read values through Get.
  if (ABTest::OnRecieved) ABTest::OnRecieved();
  const std::string content = sdk.GetRemoteConfigsContentAsString();
  if (Brimel::MonoEx::HasContent(content, 5)) {
    engine::Log::Info("{}received", kRemoteConfigPrefix);
    engine::Log::Info("{}", content);
  }
}

void KelAnalytics::SinkGem(const std::string& gate, int amount, const std::string& itemId) {
  Resource(ResourceFlow::Sink, "gem", gate, itemId, amount);
}

void KelAnalytics::SourceGem(const std::string& gate, int amount, const std::string& itemId) {
  Resource(ResourceFlow::Source, "gem", gate, itemId, amount);
}

void KelAnalytics::SinkKey(const std::string& gate, int amount, const std::string& itemId) {
  Resource(ResourceFlow::Sink, "key", gate, itemId, amount);
}

void KelAnalytics::SourceKey(const std::string& gate, int amount, const std::string& item) {
  Resource(ResourceFlow::Source, "key", gate, item, amount);
}

void KelAnalytics::Resources::Sink(const std::string& name, const std::string& gate, const std::string& item,
                                   int amount) {
  Resource(ResourceFlow::Sink, name, gate, item, amount);
}

void KelAnalytics::Resources::Source(const std::string& name, const std::string& gate,
                                     const std::string& item, int amount) {
  Resource(ResourceFlow::Source, name, gate, item, amount);
}

void KelAnalytics::Levels::Start(const std::string& season, const std::string& level) {
  Progression(ProgressionStatus::Start, season, level, 0);
}

void KelAnalytics::Levels::Complete(const std::string& season, const std::string& level, int stars) {
  Progression(ProgressionStatus::Complete, season, level, stars);
}

void KelAnalytics::Levels::Fail(const std::string& season, const std::string& level) {
  Progression(ProgressionStatus::Fail, season, level, 0);
}

void KelAnalytics::Ad::Send(AdAction action, AdType type, const std::string& placement) {
  engine::Service<AnalyticsSdk>().NewAdEvent(action, type, kNetwork, placement);
}

void KelAnalytics::Ad::SendFailed(AdType type, const std::string& placement) {
  if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) return;
  Send(AdAction::FailedShow, type, placement);
}

void KelAnalytics::Ad::Rewarded::Succeeded(const std::string& placement) {
  Send(AdAction::RewardReceived, AdType::RewardedVideo, placement);
}

// EventId("show", "My Game 2") gives "ad:cross:show:mygame2". Only the name is changed; `what`
// goes in as it is.
std::string KelAnalytics::Ad::Cross::EventId(const std::string& what, const std::string& name) {
  std::string id = "ad:cross:" + what + ":";
  for (char c : name) {
    if (c == ' ') continue;
    // Lower-cases A to Z by hand, so the id does not depend on the locale and the bytes of
    // non-ASCII letters pass unchanged.
    id += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return id;
}

void KelAnalytics::Ad::Cross::Show(const std::string& name) {
  engine::Service<AnalyticsSdk>().NewDesignEvent(EventId("show", name), 1.0f);
}

void KelAnalytics::Ad::Cross::Clicked(const std::string& name) {
  engine::Service<AnalyticsSdk>().NewDesignEvent(EventId("clicked", name), 1.0f);
}

void KelAnalytics::SetGroup(int index) {
  // An index of 7 is reported as "group_3" and -1 as "group_0".
  engine::Service<AnalyticsSdk>().SetCustomDimension01("group_" + std::to_string(std::clamp(index, 0, 3)));
}

std::string KelAnalytics::ABTest::Get(const std::string& key, const std::string& defaultValue) {
  AnalyticsSdk& sdk = engine::Service<AnalyticsSdk>();
  // This early return is not logged, so a missing log line for a key means the values were not
  // ready.
  if (!sdk.IsRemoteConfigsReady()) return defaultValue;
  std::string value = sdk.GetRemoteConfigsValueAsString(key, defaultValue);
  engine::Log::Info("{}{} = {} ~> {}", kRemoteConfigPrefix, key, defaultValue, value);
  return value;
}

int KelAnalytics::ABTest::Get(const std::string& key, int defaultValue) {
  // std::to_string selects the text overload; passing the int itself would call this function
  // again without end. A default of 2 travels as "2", and a remote "abc" falls back to 2.
  return Brimel::MonoEx::ToInt(Get(key, std::to_string(defaultValue)), defaultValue);
}

int KelAnalytics::ABTest::GetGroup(int defaultValue) {
  // A remote "5" sets the dimension to "group_3" but returns 5, so a caller that uses the group as
  // an index has to check its range.
  const int group = Get("group", defaultValue);
  SetGroup(group);
  return group;
}

}  // namespace Kel
