// Services: the one place where the engine and the game find the services of the running launch. The
// engine's own (the engine itself, its resource and preference stores, its systems) are put here by
// the engine while it runs; the phone SDKs' stand-ins are chosen by the launch (the app, the test
// harness, a tool), which is where the browser build chooses its implementations. Every one is reached
// with Service<T>() (or ServiceIfAny<T>() where a launch may have none); one that nobody chose is an error
// that stops the program, never a silent default.
#pragma once

#include <type_traits>

namespace engine {

class Engine;
class ResourceStore;
class PreferenceStore;
class Renderer;
class AudioSystem;
class PhysicsWorld;
class EventSystem;
class WebTransport;
class AdNetwork;
class AnalyticsSdk;
class JavaBridge;
class DeviceInfo;
class NotificationService;
class ShareSheet;
class Vibrator;

struct Services {
  // The engine's, set while an engine runs.
  Engine* engine = nullptr;
  ResourceStore* resources = nullptr;
  PreferenceStore* preferences = nullptr;
  Renderer* renderer = nullptr;  // the app's or a tool's; none in a run without drawing
  AudioSystem* audio = nullptr;
  PhysicsWorld* physics = nullptr;
  EventSystem* events = nullptr;
  WebTransport* web = nullptr;
  // The phone SDKs' stand-ins, chosen by the launch.
  AdNetwork* adverts = nullptr;
  AnalyticsSdk* analytics = nullptr;
  JavaBridge* java = nullptr;
  DeviceInfo* device = nullptr;
  NotificationService* notifications = nullptr;
  ShareSheet* shareSheet = nullptr;
  Vibrator* vibrator = nullptr;

  // The services of this process's launch.
  static Services& Get();

  // The slot of T, and its name for the error when it is empty.
  template <class T>
  T*& Slot();
  template <class T>
  static constexpr const char* NameOf();
};

[[noreturn]] void MissingService(const char* name);

// The launch's T. Stops the program with a line naming T when none was chosen or none runs.
template <class T>
[[nodiscard]] T& Service() {
  T* service = Services::Get().Slot<T>();
  if (!service) [[unlikely]]
    MissingService(Services::NameOf<T>());
  return *service;
}

// The launch's T, or nullptr where a launch may well have none (an engine system when no engine runs,
// the renderer of a run that draws nothing).
template <class T>
[[nodiscard]] T* ServiceIfAny() {
  return Services::Get().Slot<T>();
}

// Puts `service` in T's slot for as long as the choice lives, and puts back what was there before.
template <class T>
class ServiceChoice {
 public:
  explicit ServiceChoice(T* service) : previous(Services::Get().Slot<T>()), chosen(service) {
    Services::Get().Slot<T>() = service;
  }
  ~ServiceChoice() {
    T*& slot = Services::Get().Slot<T>();
    if (slot == chosen) slot = previous;
  }
  ServiceChoice(const ServiceChoice&) = delete;
  ServiceChoice& operator=(const ServiceChoice&) = delete;

 private:
  T* previous;
  T* chosen;
};

template <class T>
T*& Services::Slot() {
  if constexpr (std::is_same_v<T, Engine>)
    return engine;
  else if constexpr (std::is_same_v<T, ResourceStore>)
    return resources;
  else if constexpr (std::is_same_v<T, PreferenceStore>)
    return preferences;
  else if constexpr (std::is_same_v<T, Renderer>)
    return renderer;
  else if constexpr (std::is_same_v<T, AudioSystem>)
    return audio;
  else if constexpr (std::is_same_v<T, PhysicsWorld>)
    return physics;
  else if constexpr (std::is_same_v<T, EventSystem>)
    return events;
  else if constexpr (std::is_same_v<T, WebTransport>)
    return web;
  else if constexpr (std::is_same_v<T, AdNetwork>)
    return adverts;
  else if constexpr (std::is_same_v<T, AnalyticsSdk>)
    return analytics;
  else if constexpr (std::is_same_v<T, JavaBridge>)
    return java;
  else if constexpr (std::is_same_v<T, DeviceInfo>)
    return device;
  else if constexpr (std::is_same_v<T, NotificationService>)
    return notifications;
  else if constexpr (std::is_same_v<T, ShareSheet>)
    return shareSheet;
  else {
    static_assert(std::is_same_v<T, Vibrator>, "not a service");
    return vibrator;
  }
}

template <class T>
constexpr const char* Services::NameOf() {
  if constexpr (std::is_same_v<T, Engine>)
    return "engine";
  else if constexpr (std::is_same_v<T, ResourceStore>)
    return "resource store";
  else if constexpr (std::is_same_v<T, PreferenceStore>)
    return "preference store";
  else if constexpr (std::is_same_v<T, Renderer>)
    return "renderer";
  else if constexpr (std::is_same_v<T, AudioSystem>)
    return "audio system";
  else if constexpr (std::is_same_v<T, PhysicsWorld>)
    return "physics world";
  else if constexpr (std::is_same_v<T, EventSystem>)
    return "UI event system";
  else if constexpr (std::is_same_v<T, WebTransport>)
    return "web transport";
  else if constexpr (std::is_same_v<T, AdNetwork>)
    return "advert network";
  else if constexpr (std::is_same_v<T, AnalyticsSdk>)
    return "analytics SDK";
  else if constexpr (std::is_same_v<T, JavaBridge>)
    return "Java bridge";
  else if constexpr (std::is_same_v<T, DeviceInfo>)
    return "device information";
  else if constexpr (std::is_same_v<T, NotificationService>)
    return "notification service";
  else if constexpr (std::is_same_v<T, ShareSheet>)
    return "share sheet";
  else
    return "vibrator";
}

}  // namespace engine
