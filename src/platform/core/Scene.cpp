/*
 * Keeps the objects and runs their components through the frame. StartPending marks a component as
 * started, and the three update walks skip those that are not. Destroy only records an id;
 * FlushDestroyed moves delayed entries that have come due into the queue, then destroys what still
 * resolves. Destruction first runs teardown callbacks, which may themselves destroy things, so
 * handles are checked again before memory is freed.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace engine {

namespace {
Scene* liveScene = nullptr;
}

Scene& LiveScene() {
  if (!liveScene) {
    static Scene fallback(true);  // programs that never set up an engine (tools) still get a scene
    // The constructor sets liveScene only the first time; this line brings the fallback back after
    // another live scene has come and gone.
    liveScene = &fallback;
  }
  return *liveScene;
}

// ---- ComponentList -------------------------------------------------------------------------------

void ComponentList::Add(Component* component, int32_t& index) {
  if (index >= 0) return;
  index = static_cast<int32_t>(items.size());
  items.push_back(component);
  // The address of the caller's index is kept so that Compact can rewrite it, so that variable
  // must not move while listed.
  indices.push_back(&index);
}

void ComponentList::Reserve(size_t count) {
  items.reserve(items.size() + count);
  indices.reserve(indices.size() + count);
}

void ComponentList::Remove(int32_t& index) {
  if (index < 0) return;
  items[static_cast<size_t>(index)] = nullptr;
  indices[static_cast<size_t>(index)] = nullptr;
  index = -1;
  ++holes;
  // Closing the gap during a walk would shift items under the loop and skip some; the outermost
  // Walk compacts when it ends.
  if (walking == 0) Compact();
}

// Closes holes and keeps the order: [A, null, C] becomes [A, C], and C's own index goes from 2 to
// 1.
void ComponentList::Compact() {
  size_t out = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    items[out] = items[i];
    indices[out] = indices[i];
    *indices[out] = static_cast<int32_t>(out);
    ++out;
  }
  items.resize(out);
  indices.resize(out);
  holes = 0;
}

// ---- Scene ---------------------------------------------------------------------------------------

Scene::Scene(bool isLive) : live(isLive) {
  if (live) liveScene = this;  // the newest engine's scene is the live one
  // Room for what a busy frame of play destroys (a ring's debris, bursts, splashes), so it grows nothing.
  destroyQueue.reserve(kReservedDestroys);
  delayedDestroy.reserve(kReservedDestroys);
}

void Scene::ReserveComponentRoom(size_t count) {
  updateList.Reserve(count);
  lateUpdateList.Reserve(count);
  fixedUpdateList.Reserve(count);
  toStart.reserve(toStart.size() + count);
}

Scene::~Scene() {
  DestroyAll();
  if (liveScene == this) liveScene = nullptr;
}

GameObject* Scene::CreateObject(std::string_view name, bool withRectTransform) {
  GameObject* go = Adopt(std::unique_ptr<GameObject>(new GameObject(this, name, withRectTransform)));
  AddRoot(go->transform);
  go->activeInHierarchy = go->activeSelf;
  return go;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene = this;
  object->sceneIndex = static_cast<uint32_t>(objects.size());
  objects.push_back(std::move(object));
  return objects.back().get();
}

void Scene::AddRoot(Transform* t) {
  roots.push_back(t);
}

void Scene::RemoveRoot(Transform* t) {
  roots.erase(std::remove(roots.begin(), roots.end(), t), roots.end());
}

void Scene::Destroy(Object* target, float delay) {
  if (!target) return;
  if (delay > 0) {
    // A delay of 2 asked for at time 10 falls due at 12. The id is kept, not a pointer, as the
    // target may be gone by then.
    delayedDestroy.push_back({target->GetInstanceId(), Time::TimeSinceStart() + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    if (go->destroyRequested) return;
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (c->destroyRequested) return;
    if (c == c->transform) {
      Log::Error("Destroy: the transform of '{}' cannot be destroyed alone", c->gameObject->name);
      return;
    }
  }
  destroyQueue.push_back(target->GetInstanceId());
}

void Scene::DestroyImmediate(Object* target) {
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    DestroyObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    DestroyComponentNow(c);
  }
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->destroyRequested || c == c->transform) return;
  // Set before the callbacks, so a nested destroy of the same component returns at the check
  // above.
  c->destroyRequested = true;
  const Handle<Component> alive(c);
  GameObject* go = c->gameObject;
  Lifecycle::Teardown(c);
  if (!alive) return;  // its object went with it, destroyed by OnDisable or OnDestroy
  auto& list = go->components;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void Scene::DestroyObjectNow(GameObject* go) {
  if (go->destroyRequested) return;  // already being torn down, maybe by an outer destruction
  const Handle<GameObject> alive(go);
  Lifecycle::Teardown(go);
  if (!alive) return;  // a callback destroyed an ancestor, which took this object with it
  go->transform->DetachFromParent();
  ReleaseObject(go);
}

void Scene::ReleaseObject(GameObject* go) {
  // Children first, so nothing below is left pointing at freed parents.
  while (!go->transform->children.empty()) {
    Transform* child = go->transform->children.back();
    go->transform->children.pop_back();
    child->parent = nullptr;
    ReleaseObject(child->gameObject);
  }
  // Read after the children are released, since each release can move this object: with the parent
  // at 3 and a child at 1 of four, the child's swap puts the parent at 1.
  const uint32_t index = go->sceneIndex;
  if (index < objects.size() && objects[index].get() == go) {
    if (index + 1 != objects.size()) {
      std::swap(objects[index], objects.back());
      objects[index]->sceneIndex = index;
    }
    objects.pop_back();  // frees the object and its components
  }
}

// The last root is read afresh on each pass, as callbacks may add or remove roots; one added
// meanwhile is destroyed too.
void Scene::DestroyAll() {
  while (!roots.empty()) DestroyObjectNow(roots.back()->gameObject);
  objects.clear();
  destroyQueue.clear();
  delayedDestroy.clear();
  toStart.clear();
}

void Scene::StartPending() {
  // Start may create components; they are appended and started in the same pass.
  for (size_t i = 0; i < toStart.size(); ++i) {
    Component* c = toStart[i].Get();
    if (!c) continue;
    // Cleared even if the start is skipped below, because the entry is dropped at the end of the
    // pass either way.
    c->queuedForStart = false;
    if (!c->isLive || c->started) continue;
    // Set before the call, so another entry for the same component later in the list does not
    // start it twice.
    c->started = true;
    c->Start();
  }
  toStart.clear();
}

void Scene::Update() {
  updateList.Walk([](Component* c) {
    if (c->started) c->Update();
  });
}

void Scene::LateUpdate() {
  lateUpdateList.Walk([](Component* c) {
    if (c->started) c->LateUpdate();
  });
}

void Scene::FixedUpdate() {
  fixedUpdateList.Walk([](Component* c) {
    if (c->started) c->FixedUpdate();
  });
}

void Scene::FlushDestroyed(double gameTime) {
  if (!delayedDestroy.empty()) {
    // The last entry fills the gap, so i stays put to test it. At time 7, entries due at 5, 9 and
    // 6 queue the first and third and leave the 9.
    for (size_t i = 0; i < delayedDestroy.size();) {
      if (delayedDestroy[i].due <= gameTime) {
        destroyQueue.push_back(delayedDestroy[i].target);
        delayedDestroy[i] = delayedDestroy.back();
        delayedDestroy.pop_back();
      } else {
        ++i;
      }
    }
  }
  // OnDestroy handlers may queue more; they are handled in this same flush.
  for (size_t i = 0; i < destroyQueue.size(); ++i) {
    // Indexing survives the queue growing under a handler. A destroy with a delay asked for here
    // waits for a later flush.
    if (Object* target = Object::Resolve(destroyQueue[i])) DestroyImmediate(target);
  }
  destroyQueue.clear();
}

namespace {

// Walks depth first, parents before children: pushing in reverse makes the first child come off
// the stack first. An inactive object hides its whole subtree. A component disabled by an earlier
// handler is still called; only ids that no longer resolve are skipped.
template <class F>
void ForEachLiveComponent(const std::vector<Transform*>& roots, std::vector<ObjectId>& scratch, F&& fn) {
  // Collect ids first: handlers may create or destroy objects.
  scratch.clear();
  std::vector<const Transform*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    if (!t->gameObject->ActiveInHierarchy()) continue;
    for (const auto& c : t->gameObject->Components())
      if (c->IsActiveAndEnabled()) scratch.push_back(c->GetInstanceId());
    for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it) stack.push_back(*it);
  }
  for (ObjectId id : scratch)
    if (auto* c = static_cast<Component*>(Object::Resolve(id))) fn(c);
}

}  // namespace

// Reaches components whose Start has not run yet, as started is not checked.
void Scene::SendApplicationPause(bool paused) {
  std::vector<ObjectId> ids;
  ForEachLiveComponent(roots, ids, [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Scene::SendApplicationQuit() {
  std::vector<ObjectId> ids;
  ForEachLiveComponent(roots, ids, [](Component* c) { c->OnApplicationQuit(); });
}

Component* Scene::FindObjectOfType(const TypeInfo& type) const {
  std::vector<const Transform*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    // Scenes that are not live are searched in full, inactive objects included.
    if (!t->gameObject->ActiveInHierarchy() && live) continue;
    if (Component* c = t->gameObject->GetComponent(type)) return c;
    for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

// Compares whole names, so a path with slashes is not split; among equal names the first in
// depth-first order wins.
GameObject* Scene::Find(std::string_view name) const {
  std::vector<const Transform*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    if (!t->gameObject->ActiveInHierarchy() && live) continue;
    if (t->gameObject->name == name) return t->gameObject;
    for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

}  // namespace engine
