// AnimatedProperty: the properties animation clips can drive, by name. A property is a group of up to
// four floats on one component (or the object itself) written together, so that a rotation animated
// on x, y and z is set once per frame from all three. Curves name "group.axis" ("localScale.y",
// "color.a") or a one-float group alone ("alpha", "active").
#pragma once

#include <string_view>

namespace engine {

class GameObject;
class Object;

struct AnimatedProperty {
  const char* name;
  int size;                             // floats in the group
  const char* const* axes;              // their names ("x", "y", "z" / "r", "g", "b", "a"), size entries
  Object* (*find)(GameObject* object);  // the object or component that carries it, or nullptr
  // Writes the group: `values` where the bit of `mask` is set, the current value elsewhere.
  void (*apply)(Object* target, const float* values, unsigned mask);

  [[nodiscard]] static const AnimatedProperty* Find(std::string_view name);
  // The property a curve names ("localScale.y", "alpha") and the float of it (`axis`), or nullptr.
  static const AnimatedProperty* Resolve(std::string_view curveProperty, int& axis);
  static void Register(const AnimatedProperty& property);
};

struct AnimatedPropertyRegistrar {
  explicit AnimatedPropertyRegistrar(const AnimatedProperty& property) {
    AnimatedProperty::Register(property);
  }
};

}  // namespace engine
