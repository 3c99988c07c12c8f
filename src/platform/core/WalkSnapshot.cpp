#include "platform/core/WalkSnapshot.h"

#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

namespace {
std::vector<ObjectId>& Stack() {
  static std::vector<ObjectId> stack;
  return stack;
}
}  // namespace

WalkSnapshot::WalkSnapshot() : begin(Stack().size()), end(begin) {}

WalkSnapshot::~WalkSnapshot() {
  Stack().resize(begin);
}

void WalkSnapshot::Add(const Object* object) {
  Stack().push_back(object->GetInstanceId());
  end = Stack().size();
}

void WalkSnapshot::AddComponents(const GameObject* object) {
  for (const auto& c : object->Components()) Add(c.get());
}

void WalkSnapshot::AddChildren(const GameObject* object) {
  for (const Transform* child : object->transform->Children()) Add(child->gameObject);
}

ObjectId WalkSnapshot::Id(size_t i) const {
  return Stack()[begin + i];
}

}  // namespace engine
