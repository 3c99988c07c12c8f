/*
 * Passes the engine's frame, pause and shutdown signals to whichever analytics back end is
 * installed, and turns the analytics enums into the words used for events. The frame system holds
 * no state: it looks the service up on each call, so a back end swapped in later gets the next
 * signal.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/sdk/DesktopAnalytics.h"

namespace engine {

namespace {

// Gives the analytics back end its frame, pause and end, whichever back end is installed.
class AnalyticsFrameSystem final : public EngineSystem {
 public:
  // Close runs from the destructor, so the analytics service must still be reachable when the
  // engine destroys its systems.
  ~AnalyticsFrameSystem() override { Service<AnalyticsSdk>().Close(); }
  void BeginFrame() override { Service<AnalyticsSdk>().Poll(); }
  void OnPause(bool paused) override { Service<AnalyticsSdk>().OnPause(paused); }
};

std::unique_ptr<EngineSystem> MakeAnalyticsFrameSystem(Engine&) {
  return std::make_unique<AnalyticsFrameSystem>();
}

}  // namespace

ENGINE_SYSTEM(40, MakeAnalyticsFrameSystem);

const char* AnalyticsName(ResourceFlow flow) {
  return flow == ResourceFlow::Sink ? "sink" : "source";
}

const char* AnalyticsName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  // Reached only by a value outside the enum, such as a cast 0, since the enumerators start at 1.
  // Without a default case, compilers can warn when a new enumerator has no name here.
  return "unknown";
}

const char* AnalyticsName(AdAction action) {
  switch (action) {
    case AdAction::Clicked:
      return "clicked";
    case AdAction::Show:
      return "show";
    case AdAction::FailedShow:
      return "failedShow";
    case AdAction::RewardReceived:
      return "rewardReceived";
    case AdAction::Request:
      return "request";
    case AdAction::Loaded:
      return "loaded";
  }
  return "unknown";
}

const char* AnalyticsName(AdType type) {
  switch (type) {
    case AdType::Video:
      return "video";
    case AdType::RewardedVideo:
      return "rewardedVideo";
    case AdType::Playable:
      return "playable";
    case AdType::Interstitial:
      return "interstitial";
    case AdType::OfferWall:
      return "offerWall";
    case AdType::Banner:
      return "banner";
  }
  return "unknown";
}

}  // namespace engine
