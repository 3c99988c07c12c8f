// FakeAnalytics: an analytics service for tests. It records every call as one line of words
// ("ad show rewardedVideo pelquin prelose") and serves the remote values the test scripts, raising the
// updated notice when the test delivers them; it installs itself while it lives. A shared timeline
// puts its calls in order among another fake's.
#pragma once

#include <charconv>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Services.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace testing_support {

class FakeAnalytics final : public engine::AnalyticsSdk {
 public:
 private:
  // Chosen for as long as the fake lives; what was chosen before comes back after it.
  engine::ServiceChoice<engine::AnalyticsSdk> choice{this};

 public:
  FakeAnalytics() {}
  ~FakeAnalytics() override = default;

  void Initialize() override { Record("initialize"); }
  void SetCustomDimension01(const std::string& value) override { Record("dimension1 " + value); }
  void SetCustomDimension02(const std::string& value) override { Record("dimension2 " + value); }
  void NewResourceEvent(engine::ResourceFlow flow, const std::string& currency, int amount,
                        const std::string& itemType, const std::string& itemId) override {
    Record(fmt::format("resource {} {} {} {} {}", engine::AnalyticsName(flow), currency, amount, itemType,
                       itemId));
  }
  void NewProgressionEvent(engine::ProgressionStatus status, const std::string& p1, const std::string& p2,
                           const std::string& p3, int score) override {
    Record(fmt::format("progression {} {} {} {} {}", engine::AnalyticsName(status), p1, p2, p3, score));
  }
  void NewAdEvent(engine::AdAction action, engine::AdType type, const std::string& network,
                  const std::string& placement) override {
    Record(fmt::format("ad {} {} {} {}", engine::AnalyticsName(action), engine::AnalyticsName(type), network,
                       placement));
  }
  void NewDesignEvent(const std::string& eventId, float value) override {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    Record(fmt::format("design {} {}", eventId, std::string(text, end)));
  }

  bool IsRemoteConfigsReady() override { return ready; }
  std::string GetRemoteConfigsValueAsString(const std::string& key,
                                            const std::string& defaultValue) override {
    const auto found = values.find(key);
    return ready && found != values.end() ? found->second : defaultValue;
  }
  std::string GetRemoteConfigsContentAsString() override { return ready ? content : std::string(); }

  // Makes `remote` the ready remote values (their content text is `text`) and raises the notice.
  void DeliverRemoteValues(std::map<std::string, std::string> remote,
                           std::string text = "{\"scripted\":true}") {
    values = std::move(remote);
    content = std::move(text);
    ready = true;
    onRemoteConfigsUpdated.Invoke();
  }

  std::vector<std::string> calls;
  // When set, every call is also written here, so a test can see it among another fake's calls.
  std::vector<std::string>* timeline = nullptr;
  bool ready = false;
  std::map<std::string, std::string> values;
  std::string content;

 private:
  void Record(std::string call) {
    if (timeline) timeline->push_back(call);
    calls.push_back(std::move(call));
  }
};

}  // namespace testing_support
