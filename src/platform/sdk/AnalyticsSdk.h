// AnalyticsSdk: the phone's analytics service: progression, resource, design and ad events, two custom
// dimensions and remote values with a ready state and an updated notice. The desktop back end
// (DesktopAnalytics) writes the events to a file and reads remote values from one; tests install a fake.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace engine {

enum class ResourceFlow { Source = 1, Sink = 2 };
enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };
enum class AdAction { Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
enum class AdType { Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4, OfferWall = 5, Banner = 6 };

// The names the event file uses ("sink", "complete", "rewardReceived", "rewardedVideo" ...).
const char* AnalyticsName(ResourceFlow flow);
const char* AnalyticsName(ProgressionStatus status);
const char* AnalyticsName(AdAction action);
const char* AnalyticsName(AdType type);

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;

  virtual void Initialize() = 0;
  virtual void SetCustomDimension01(const std::string& value) = 0;
  virtual void SetCustomDimension02(const std::string& value) = 0;
  virtual void NewResourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                                const std::string& itemType, const std::string& itemId) = 0;
  virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                   const std::string& progression02, const std::string& progression03,
                                   int score) = 0;
  virtual void NewAdEvent(AdAction action, AdType type, const std::string& network,
                          const std::string& placement) = 0;
  virtual void NewDesignEvent(const std::string& eventId, float value) = 0;

  virtual bool IsRemoteConfigsReady() = 0;
  virtual std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                    const std::string& defaultValue) = 0;
  // Every remote value as one JSON text ("" while none are ready).
  virtual std::string GetRemoteConfigsContentAsString() = 0;
  // Raised on the main thread whenever fresh remote values have arrived.
  Event<> onRemoteConfigsUpdated;

  // The back end's share of the frame and the app's life, called by the engine: once a frame, when the
  // app pauses or resumes, and when the engine ends.
  virtual void Poll() {}
  virtual void OnPause(bool) {}
  virtual void Close() {}
};

}  // namespace engine
