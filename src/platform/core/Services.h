// Services: the one place where the engine and the game find the services of the running launch. The
// engine's own (the engine itself, its resource and preference stores, its systems) are put here by
// the engine while it runs; the phone SDKs' stand-ins are chosen by the launch (the app, the test
// harness, a tool), which is where the browser build chooses its implementations. Every one is reached
// with Service<T>() (or ServiceIfAny<T>() where a launch may have none); one that nobody chose is an error
// that stops the program, never a silent default.
#pragma once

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

// Which field of Services holds a T, and the name an error gives it: one line a service.
template <class T>
struct ServiceSlot;
#define ENGINE_SERVICE_SLOT(Type, field, label)                  \
  template <>                                                    \
  struct ServiceSlot<Type> {                                     \
    static constexpr Type* Services::*member = &Services::field; \
    static constexpr const char* name = label;                   \
  }
ENGINE_SERVICE_SLOT(Engine, engine, "engine");
ENGINE_SERVICE_SLOT(ResourceStore, resources, "resource store");
ENGINE_SERVICE_SLOT(PreferenceStore, preferences, "preference store");
ENGINE_SERVICE_SLOT(Renderer, renderer, "renderer");
ENGINE_SERVICE_SLOT(AudioSystem, audio, "audio system");
ENGINE_SERVICE_SLOT(PhysicsWorld, physics, "physics world");
ENGINE_SERVICE_SLOT(EventSystem, events, "UI event system");
ENGINE_SERVICE_SLOT(WebTransport, web, "web transport");
ENGINE_SERVICE_SLOT(AdNetwork, adverts, "advert network");
ENGINE_SERVICE_SLOT(AnalyticsSdk, analytics, "analytics SDK");
ENGINE_SERVICE_SLOT(JavaBridge, java, "Java bridge");
ENGINE_SERVICE_SLOT(DeviceInfo, device, "device information");
ENGINE_SERVICE_SLOT(NotificationService, notifications, "notification service");
ENGINE_SERVICE_SLOT(ShareSheet, shareSheet, "share sheet");
ENGINE_SERVICE_SLOT(Vibrator, vibrator, "vibrator");
#undef ENGINE_SERVICE_SLOT

template <class T>
T*& Services::Slot() {
  return this->*ServiceSlot<T>::member;
}

template <class T>
constexpr const char* Services::NameOf() {
  return ServiceSlot<T>::name;
}

}  // namespace engine
