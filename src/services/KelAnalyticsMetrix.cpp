// The attribution half of KelAnalytics: Metrix events through the Java bridge.
#include "platform/core/Services.h"
#include "platform/core/Utf8.h"
#include "platform/log/Log.h"
#include "services/KelAnalytics.h"

namespace Kel {

using engine::JavaBridge;
using engine::JavaLocal;
using engine::JavaRef;

JavaRef KelAnalytics::Metrix::metrix = 0;

JavaRef KelAnalytics::Metrix::GetJavaObject() {
  return engine::Service<JavaBridge>().FindClass(kBridgeClass);
}

// Both NewEvent forms pass through here, so the name rules and the class lookup are the same for
// them. An empty name is dropped without a log line.
JavaRef KelAnalytics::Metrix::Prepare(const std::string& eventName) {
  if (eventName.empty()) return 0;
  // Counts characters, not bytes: seven letters of two bytes each take 14 bytes and still pass.
  if (engine::Utf8::CodePointCount(eventName) > kMaxNameLength) {
    engine::Log::Warning("Wrong metrix event: {}", eventName);
    return 0;
  }
  // Only a handle that was found is kept; while it is 0, the lookup is repeated at the next valid
  // event.
  if (!metrix) metrix = GetJavaObject();
  if (!metrix) engine::Log::Info("KelAnalytics.Metrix.NewEvent: no Java runtime, {} is dropped", eventName);
  return metrix;
}

void KelAnalytics::Metrix::NewEvent(const std::string& eventName) {
  const JavaRef bridge = Prepare(eventName);
  if (!bridge) return;
  try {
    engine::Service<JavaBridge>().CallStaticVoidMethod(bridge, "newEvent", {eventName});
  } catch (const engine::JavaException& e) {
    engine::Log::Error("KelAnalytics.Metrix.NewEvent: {} failed: {}", eventName, e.what());
  }
}

void KelAnalytics::Metrix::NewEvent(const std::string& eventName, const Attributes& customAttributes) {
  const JavaRef bridge = Prepare(eventName);
  if (!bridge) return;
  try {
    // Built inside the try, so a Java failure while filling the map costs this one event and is
    // logged like a failed call. The map has to outlive the call below.
    const JavaLocal map = ConvertDictionaryToMap(customAttributes);
    engine::Service<JavaBridge>().CallStaticVoidMethod(bridge, "newEvent", {eventName, map.Get()});
  } catch (const engine::JavaException& e) {
    engine::Log::Error("KelAnalytics.Metrix.NewEvent: {} failed: {}", eventName, e.what());
  }
}

JavaLocal KelAnalytics::Metrix::ConvertDictionaryToMap(const Attributes& parameters) {
  JavaBridge& bridge = engine::Service<JavaBridge>();
  JavaLocal map(bridge.NewObject("java.util.HashMap"));
  // Java erases the type parameters of HashMap, so put is looked up with plain Objects, also for
  // strings.
  const engine::JavaMethod put =
      bridge.GetMethodId(map.Get(), "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
  for (const auto& [key, value] : parameters) {
    // Both strings are released when the call returns and when it throws.
    const JavaLocal javaKey(bridge.NewString(key));
    const JavaLocal javaValue(bridge.NewString(value));
    // put returns the value formerly under the key; holding that reference here releases it at the
    // end of the turn, so a long map does not pile up references.
    const JavaLocal previous(bridge.CallObjectMethod(map.Get(), put, {javaKey.Get(), javaValue.Get()}));
  }
  return map;
}

}  // namespace Kel
