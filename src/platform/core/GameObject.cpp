/*
 * Builds game objects, manages their components and delivers messages to them. Components are
 * stored and given their back pointers here, while Lifecycle decides when their callbacks run.
 * Message delivery walks snapshots and handles instead of the live lists, because a handler may
 * change or destroy what is being walked.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/WalkSnapshot.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"

namespace engine {

const TypeInfo& GameObject::StaticType() {
  static const TypeInfo info = TypeInfo::Plain("GameObject", TypeKind::Record);
  return info;
}

GameObject* GameObject::Create(std::string_view name, bool withRectTransform) {
  return LiveScene().CreateObject(name, withRectTransform);
}

GameObject::GameObject(Scene* owner, std::string_view objectName, bool withRectTransform)
    : name(objectName), scene(owner) {
  std::unique_ptr<Component> t =
      withRectTransform ? std::unique_ptr<Component>(new RectTransform()) : std::make_unique<Transform>();
  // The transform is stored as the first component, so it is owned like the others, and its own
  // transform pointer refers to itself.
  transform = static_cast<Transform*>(t.get());
  t->gameObject = this;
  t->transform = transform;
  components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
  if (activeSelf == value) return;
  activeSelf = value;
  // An object being destroyed can still be deactivated, but activating it changes just the flag:
  // no component is woken or enabled again.
  if (destroyRequested && value) return;
  Lifecycle::RefreshActive(this);
}

// Takes ownership and sets the back pointers without running callbacks. Lifecycle::Attach reads
// gameObject, so it has to come after this.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  component->gameObject = this;
  component->transform = transform;
  components.push_back(std::move(component));
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.createComponent) {
    Log::Error("GameObject.AddComponent: '{}' is not a component type", type.name);
    return nullptr;
  }
  // The transform pointer is set once at construction, so a second transform component is refused.
  if (type.IsA(Transform::StaticType())) {
    Log::Error("GameObject.AddComponent: '{}' already has a transform", name);
    return nullptr;
  }
  std::unique_ptr<Component> component(type.createComponent());
  Component* raw = component.get();
  AttachComponent(std::move(component));
  // Runs once the component is in the list, so its Awake can already find it through GetComponent.
  Lifecycle::Attach(raw);
  return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components)
    if (c->GetType().IsA(type)) return c.get();
  return nullptr;
}

// Compares the name with the component's type and then its bases, so a base name also finds a
// derived component. The first match in list order wins, and an unknown name gives null.
Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components)
    for (const TypeInfo* t = &c->GetType(); t; t = t->base)
      if (t->name == typeName) return c.get();
  return nullptr;
}

bool GameObject::SendMessage(const std::string& message, const std::string& argument) {
  // A handler may remove components, destroy this object or move it.
  WalkSnapshot targets;
  targets.AddComponents(this);
  bool any = false;
  // The |= does not short-circuit: a component that handled the message does not keep it from the
  // rest. Get gives null for a component destroyed by an earlier handler.
  for (size_t i = 0; i < targets.Size(); ++i)
    if (Component* c = targets.Get<Component>(i)) any |= c->ReceiveMessage(message, argument);
  return any;
}

// Goes depth first, this object before its children. The recursive call repeats the active check,
// so an inactive child cuts off its whole branch.
bool GameObject::BroadcastMessage(const std::string& message, const std::string& argument) {
  if (!activeInHierarchy) return false;
  const Handle<GameObject> self(this);
  bool any = SendMessage(message, argument);
  // The handlers may have destroyed this object, after which its members must not be read.
  if (!self) return any;
  // A child that a handler took away or destroyed hears nothing more; the others all hear it.
  WalkSnapshot children;
  children.AddChildren(this);
  for (size_t i = 0; i < children.Size() && self; ++i) {
    GameObject* child = children.Get<GameObject>(i);
    if (child && child->transform->Parent() == transform) any |= child->BroadcastMessage(message, argument);
  }
  return any;
}

}  // namespace engine
