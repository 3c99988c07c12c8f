// Scene: owns game objects and drives their lifecycle. The engine has one live scene, which receives
// callbacks; resources keep their templates in scenes of their own that are never live.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// A list walked every frame. Entries removed during a walk become holes that are compacted afterwards;
// entries added during a walk are not visited until the next one.
class ComponentList {
 public:
  void Add(Component* component, int32_t& index);
  // Room for `count` more than it holds.
  void Reserve(size_t count);
  void Remove(int32_t& index);
  template <class F>
  void Walk(F&& fn) {
    ++walking;
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i)
      if (Component* c = items[i]) fn(c);
    --walking;
    if (walking == 0 && holes > 0) Compact();
  }
  size_t Size() const { return items.size() - holes; }

 private:
  void Compact();
  std::vector<Component*> items;
  std::vector<int32_t*> indices;  // where each item keeps its position
  size_t holes = 0;
  int walking = 0;
};

class Scene {
 public:
  explicit Scene(bool live);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  bool IsLive() const { return live; }
  GameObject* CreateObject(std::string_view name, bool withRectTransform);
  const std::vector<Transform*>& Roots() const { return roots; }
  size_t ObjectCount() const { return objects.size(); }

  // Destruction: deferred to the end of the frame, after `delay` seconds of game time, or at once.
  void Destroy(Object* target, float delay = 0);
  void DestroyImmediate(Object* target);
  void DestroyAll();
  // Room in the lists of components that update and wait to start for `count` more than they hold, so
  // what play switches on (debris, a burst, a splash from a pool) grows none of them.
  void ReserveComponentRoom(size_t count);

  // Frame steps of the live scene.
  void StartPending();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void FlushDestroyed(double gameTime);
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // The first component of a type in the scene's active objects.
  [[nodiscard]] Component* FindObjectOfType(const TypeInfo& type) const;
  template <class T>
  [[nodiscard]] T* FindObjectOfType() const;
  [[nodiscard]] GameObject* Find(std::string_view name) const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class Lifecycle;
  friend class Cloner;

  GameObject* Adopt(std::unique_ptr<GameObject> object);
  void AddRoot(Transform* t);
  void RemoveRoot(Transform* t);
  void DestroyObjectNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void ReleaseObject(GameObject* object);

  bool live;
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<Transform*> roots;
  ComponentList updateList, lateUpdateList, fixedUpdateList;
  std::vector<Handle<Component>> toStart;
  static constexpr size_t kReservedDestroys = 256;
  std::vector<ObjectId> destroyQueue;
  struct Delayed {
    ObjectId target;
    double due;
  };
  std::vector<Delayed> delayedDestroy;
  std::vector<ObjectId> scratchIds;
};

// The live scene of the running engine.
Scene& LiveScene();

}  // namespace engine

#include "platform/core/GameObject.h"

namespace engine {
template <class T>
T* Scene::FindObjectOfType() const {
  return static_cast<T*>(FindObjectOfType(T::StaticType()));
}
}  // namespace engine
