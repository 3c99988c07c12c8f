// JavaBridge: the way to Java SDKs on Android (the attribution service), in the shape of the JNI: class
// handles, objects, method ids, calls and references that must be released. The desktop has no Java
// runtime: its bridge finds no class and makes no object, so callers see "none" and drop what they
// meant to send. Tests install a recording bridge.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A reference to a Java class or object; 0 is none.
using JavaRef = uint64_t;
// A method looked up on a class; 0 is none.
using JavaMethod = uint64_t;
// An argument of a call: a string (converted to java.lang.String by the bridge) or an object.
using JavaArg = std::variant<std::string, JavaRef>;

// A Java exception that came out of a call.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;
  virtual bool HasRuntime() = 0;
  // A handle of the class of that fully qualified name ("java.util.HashMap"), or 0.
  [[nodiscard]] virtual JavaRef FindClass(const std::string& className) = 0;
  // A new object made with the class's constructor without arguments, or 0.
  virtual JavaRef NewObject(const std::string& className) = 0;
  virtual JavaRef NewString(const std::string& text) = 0;
  virtual JavaMethod GetMethodId(JavaRef object, const std::string& name, const std::string& signature) = 0;
  // Calls an object-returning method; the result is a new reference (0 for null). May throw JavaException.
  virtual JavaRef CallObjectMethod(JavaRef object, JavaMethod method, const std::vector<JavaRef>& args) = 0;
  // Calls a static void method by name. May throw JavaException.
  virtual void CallStaticVoidMethod(JavaRef javaClass, const std::string& name,
                                    const std::vector<JavaArg>& args) = 0;
  virtual void DeleteRef(JavaRef ref) = 0;
};

// A reference released when it goes out of scope (through the bridge current at that moment).
class JavaLocal {
 public:
  JavaLocal() = default;
  explicit JavaLocal(JavaRef r) : ref(r) {}
  ~JavaLocal() { Reset(); }
  JavaLocal(JavaLocal&& other) noexcept : ref(other.ref) { other.ref = 0; }
  JavaLocal& operator=(JavaLocal&& other) noexcept {
    if (this != &other) {
      Reset();
      ref = other.ref;
      other.ref = 0;
    }
    return *this;
  }
  JavaLocal(const JavaLocal&) = delete;
  JavaLocal& operator=(const JavaLocal&) = delete;

  JavaRef Get() const { return ref; }
  explicit operator bool() const { return ref != 0; }
  void Reset();

 private:
  JavaRef ref = 0;
};

// The desktop: no Java runtime, so nothing is found or made.
class DesktopJavaBridge final : public JavaBridge {
 public:
  bool HasRuntime() override { return false; }
  JavaRef FindClass(const std::string&) override { return 0; }
  JavaRef NewObject(const std::string&) override { return 0; }
  JavaRef NewString(const std::string&) override { return 0; }
  JavaMethod GetMethodId(JavaRef, const std::string&, const std::string&) override { return 0; }
  JavaRef CallObjectMethod(JavaRef, JavaMethod, const std::vector<JavaRef>&) override { return 0; }
  void CallStaticVoidMethod(JavaRef, const std::string&, const std::vector<JavaArg>&) override {}
  void DeleteRef(JavaRef) override {}
};

}  // namespace engine
