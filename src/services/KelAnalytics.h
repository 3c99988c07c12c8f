// KelAnalytics: the one way the game reports what happens to the analytics service (progression,
// resources, adverts, design events, custom dimensions) and to the attribution service Metrix (a Java
// SDK reached through the Java bridge), and the way it reads the analytics service's remote values (the
// A/B group). It keeps no game state; each operation forwards one event.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/JavaBridge.h"

namespace Kel {

class KelAnalytics {
 public:
  // Starts the analytics service when created; lives on the persistent "KelAnalytics" object.
  class KelAnalyticsMono : public engine::Component {
    ENGINE_OBJECT(KelAnalyticsMono, engine::Component)

   public:
    void Awake() override;
    void OnDestroy() override;

   private:
    engine::EventToken subscription = 0;
  };

  // Resources: a sink is spent, a source earned; `gate` is the item type and the item argument its id.
  static void SinkGem(const std::string& gate, int amount, const std::string& itemId);
  static void SourceGem(const std::string& gate, int amount, const std::string& itemId);
  static void SinkKey(const std::string& gate, int amount, const std::string& itemId);
  static void SourceKey(const std::string& gate, int amount, const std::string& item);

  class Resources {
   public:
    static void Sink(const std::string& name, const std::string& gate, const std::string& item, int amount);
    static void Source(const std::string& name, const std::string& gate, const std::string& item, int amount);
  };

  // Progression in three parts: "Levels", the season and the level.
  class Levels {
   public:
    static void Start(const std::string& season, const std::string& level);
    static void Complete(const std::string& season, const std::string& level, int stars);
    static void Fail(const std::string& season, const std::string& level);
  };

  class Ad {
    template <engine::AdType kind>
    class Kind {
     public:
      static void Requested(const std::string& placement) {
        Send(engine::AdAction::Request, kind, placement);
      }
      static void Loaded(const std::string& placement) { Send(engine::AdAction::Loaded, kind, placement); }
      // Sent only while the device has some network: an advert that cannot load offline is no news.
      static void Failed(const std::string& placement) { SendFailed(kind, placement); }
      static void Showed(const std::string& placement) { Send(engine::AdAction::Show, kind, placement); }
    };

   public:
    static constexpr const char* kNetwork = "pelquin";

    class Rewarded : public Kind<engine::AdType::RewardedVideo> {
     public:
      static void Succeeded(const std::string& placement);
    };
    using Interstitial = Kind<engine::AdType::Interstitial>;
    using Banner = Kind<engine::AdType::Banner>;

    // Design events of the cross-promotion video, with the value 1.
    class Cross {
     public:
      static void Show(const std::string& name);
      static void Clicked(const std::string& name);
      // "ad:cross:<what>:" and the name without spaces, lower-cased.
      static std::string EventId(const std::string& what, const std::string& name);
    };

   private:
    static void Send(engine::AdAction action, engine::AdType type, const std::string& placement);
    static void SendFailed(engine::AdType type, const std::string& placement);
  };

  // The first custom dimension: "group_" and `index` clamped to 0..3.
  static void SetGroup(int index);

  class ABTest {
   public:
    // Called whenever the analytics service reports fresh remote values.
    static std::function<void()> OnRecieved;

    // The remote value of `key` when the remote values are ready (logged), else `defaultValue`.
    static std::string Get(const std::string& key, const std::string& defaultValue);
    static std::string Get(const std::string& key, const char* defaultValue) {
      return Get(key, std::string(defaultValue));
    }
    // The same, read as a decimal int32; an empty or unparsable value gives `defaultValue`.
    static int Get(const std::string& key, int defaultValue);
    // The remote "group" (or `defaultValue`), also set as the first custom dimension; returned unclamped.
    static int GetGroup(int defaultValue);
  };

  class Metrix {
   public:
    using Attributes = std::map<std::string, std::string>;
    // The bridge class of the attribution SDK.
    static constexpr const char* kBridgeClass = "ir.metrix.sdk.MetrixBridge";
    // The longest event name the attribution service takes.
    static constexpr size_t kMaxNameLength = 7;

    // The bridge class's handle, made on first use and kept for the run (0 while there is none).
    static engine::JavaRef metrix;

    static void NewEvent(const std::string& eventName);
    static void NewEvent(const std::string& eventName, const Attributes& customAttributes);
    static engine::JavaRef GetJavaObject();
    // A new java.util.HashMap holding the pairs as Java strings. May throw engine::JavaException.
    static engine::JavaLocal ConvertDictionaryToMap(const Attributes& parameters);

   private:
    // Whether `eventName` may be sent, and the class handle to send it with (0: drop it).
    static engine::JavaRef Prepare(const std::string& eventName);
  };

  // Creates the persistent "KelAnalytics" object; run once per launch before the first scene.
  static void OnRuntimeInitialized();
  // The handler of the analytics service's notice that remote values were updated.
  static void OnRemoteConfigsUpdated();
};

}  // namespace Kel
