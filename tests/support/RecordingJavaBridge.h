// RecordingJavaBridge: a Java bridge for tests that has a runtime. It hands out references to the
// classes, objects and strings asked for, records every call as one line ("static ir.metrix... newEvent
// abc"), keeps what each HashMap was given, can make calls throw, and counts references not yet
// released; it installs itself while it lives.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Services.h"
#include "platform/sdk/JavaBridge.h"

namespace testing_support {

class RecordingJavaBridge final : public engine::JavaBridge {
 public:
 private:
  // Chosen for as long as the fake lives; what was chosen before comes back after it.
  engine::ServiceChoice<engine::JavaBridge> choice{this};

 public:
  RecordingJavaBridge() {}
  ~RecordingJavaBridge() override = default;

  bool HasRuntime() override { return true; }
  engine::JavaRef FindClass(const std::string& className) override {
    Record("class " + className);
    return Make(className);
  }
  engine::JavaRef NewObject(const std::string& className) override {
    Record("new " + className);
    const engine::JavaRef ref = Make(className);
    live.insert(ref);
    if (className == "java.util.HashMap") maps[ref];
    return ref;
  }
  engine::JavaRef NewString(const std::string& text) override {
    const engine::JavaRef ref = Make("\"" + text + "\"");
    strings[ref] = text;
    live.insert(ref);
    return ref;
  }
  engine::JavaMethod GetMethodId(engine::JavaRef object, const std::string& name,
                                 const std::string& signature) override {
    Record("method " + Name(object) + " " + name + " " + signature);
    methods[++lastId] = name;
    return lastId;
  }
  engine::JavaRef CallObjectMethod(engine::JavaRef object, engine::JavaMethod method,
                                   const std::vector<engine::JavaRef>& args) override {
    std::string line = "call " + Name(object) + " " + methods[method];
    for (engine::JavaRef a : args) line += " " + Name(a);
    Record(line);
    if (--putsBeforeThrow == 0) throw engine::JavaException("java.lang.OutOfMemoryError");
    if (methods[method] == "put" && maps.count(object) && args.size() == 2)
      maps[object].push_back({strings[args[0]], strings[args[1]]});
    return 0;
  }
  void CallStaticVoidMethod(engine::JavaRef javaClass, const std::string& name,
                            const std::vector<engine::JavaArg>& args) override {
    std::string line = "static " + Name(javaClass) + " " + name;
    for (const engine::JavaArg& a : args) {
      if (const std::string* text = std::get_if<std::string>(&a)) {
        line += " " + *text;
      } else {
        const engine::JavaRef ref = std::get<engine::JavaRef>(a);
        line += " " + Name(ref);
        if (maps.count(ref)) {
          line += "{";
          for (const auto& [k, v] : maps[ref]) line += k + "=" + v + ";";
          line += "}";
        }
      }
    }
    Record(line);
  }
  void DeleteRef(engine::JavaRef ref) override { live.erase(ref); }

  std::string Name(engine::JavaRef ref) { return names.count(ref) ? names[ref] : "null"; }

  std::vector<std::string> calls;
  // When set, every call is also written here, so a test can see it among another fake's calls.
  std::vector<std::string>* timeline = nullptr;
  std::set<engine::JavaRef> live;  // objects and strings made and not released
  std::map<engine::JavaRef, std::vector<std::pair<std::string, std::string>>> maps;
  int putsBeforeThrow = -1;  // the n-th object call throws (n > 0)

 private:
  void Record(std::string call) {
    if (timeline) timeline->push_back(call);
    calls.push_back(std::move(call));
  }
  engine::JavaRef Make(const std::string& name) {
    names[++lastId] = name;
    return lastId;
  }
  uint64_t lastId = 0;
  std::map<engine::JavaRef, std::string> names;
  std::map<engine::JavaRef, std::string> strings;
  std::map<engine::JavaMethod, std::string> methods;
};

}  // namespace testing_support
