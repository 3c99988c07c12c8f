/*
 * Moves components between awake, enabled, disabled and destroyed, and keeps the scene's update
 * lists and start queue in step. Attach handles a single new component, RefreshActive spreads a
 * change of active state down a tree, and Teardown ends a component or subtree. State flags are
 * changed before the matching callback, so re-entrant calls see the new state. Since callbacks may
 * destroy objects, the walks use snapshots and check handles again after user code.
 */
#include "platform/core/Lifecycle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/WalkSnapshot.h"

namespace engine {

void Lifecycle::AwakeIfNeeded(Component* c) {
  if (c->awoken) return;
  c->awoken = true;
  c->Awake();
}

// Callers check beforehand that the component is enabled and its object active; this method tests
// neither.
void Lifecycle::Enable(Component* c) {
  if (c->isLive) return;
  Scene* scene = c->gameObject->scene;
  c->isLive = true;
  // The type's flags select the lists, so a component without an update callback costs nothing per
  // frame.
  const uint32_t flags = c->GetType().callbacks;
  if (flags & kCallsUpdate) scene->updateList.Add(c, c->updateIndex);
  if (flags & kCallsLateUpdate) scene->lateUpdateList.Add(c, c->lateUpdateIndex);
  if (flags & kCallsFixedUpdate) scene->fixedUpdateList.Add(c, c->fixedUpdateIndex);
  // Without queuedForStart, a component disabled and enabled again before its start would be
  // queued twice.
  if (!c->started && !c->queuedForStart) {
    c->queuedForStart = true;
    scene->toStart.emplace_back(c);
  }
  c->OnEnable();
}

void Lifecycle::Disable(Component* c) {
  if (!c->isLive) return;
  Scene* scene = c->gameObject->scene;
  c->isLive = false;
  // The removals ignore the type's flags, so Remove has to accept the index of a component that
  // was not added to that list.
  scene->updateList.Remove(c->updateIndex);
  scene->lateUpdateList.Remove(c->lateUpdateIndex);
  scene->fixedUpdateList.Remove(c->fixedUpdateIndex);
  c->OnDisable();
}

void Lifecycle::Attach(Component* c) {
  GameObject* go = c->gameObject;
  // On an inactive object nothing happens yet; RefreshActive awakens the component when the object
  // becomes active.
  if (!go->scene->IsLive() || !go->activeInHierarchy || go->destroyRequested) return;
  const Handle<Component> alive(c);
  AwakeIfNeeded(c);
  // Awake may have destroyed the component, disabled it or deactivated its object, so all three
  // are checked again.
  if (alive && c->enabled && go->activeInHierarchy) Enable(c);
}

void Lifecycle::RefreshActive(GameObject* go) {
  Transform* parent = go->transform->Parent();
  const bool parentActive = parent ? parent->gameObject->activeInHierarchy : true;
  const bool now = parentActive && go->activeSelf;
  // Descendants depend on this result, not on activeSelf alone, so an unchanged value ends the
  // walk. Setting activeSelf under an inactive parent stops here.
  if (now == go->activeInHierarchy) return;
  go->activeInHierarchy = now;
  const Handle<GameObject> self(go);
  // In a scene that is not live, the flags still spread to the children, but no callbacks run.
  if (go->scene->IsLive()) {
    // Components added by a callback are attached (and enabled) by AddComponent itself.
    WalkSnapshot components;
    components.AddComponents(go);
    for (size_t i = 0; i < components.Size(); ++i) {
      Component* c = components.Get<Component>(i);
      if (!c) continue;
      if (now) {
        AwakeIfNeeded(c);
        if (self && components.Get<Component>(i) && c->enabled && go->activeInHierarchy) Enable(c);
      } else {
        Disable(c);
        // Uses the id from the snapshot, because OnDisable may have destroyed the component.
        RoutineScheduler::Get().StopOwnedBy(components.Id(i));
      }
      if (!self || go->activeInHierarchy != now) return;  // a callback changed the state again
    }
  }
  // A child that left meanwhile was refreshed under its new parent; one that joined, when it joined.
  WalkSnapshot children;
  children.AddChildren(go);
  for (size_t i = 0; i < children.Size() && self; ++i) {
    GameObject* child = children.Get<GameObject>(i);
    if (child && child->transform->Parent() == go->transform) RefreshActive(child);
  }
}

void Lifecycle::Teardown(Component* c) {
  const ObjectId id = c->GetInstanceId();
  const Handle<Component> alive(c);
  Disable(c);
  // OnDestroy goes to components that were awoken, and clearing the flag first prevents a second
  // call.
  if (alive && c->awoken) {
    c->awoken = false;
    c->OnDestroy();
  }
  RoutineScheduler::Get().StopOwnedBy(id);
}

namespace {

void CollectSubtree(GameObject* go, WalkSnapshot& order) {
  order.Add(go);
  for (Transform* child : go->transform->Children()) CollectSubtree(child->gameObject, order);
}

}  // namespace

void Lifecycle::Teardown(GameObject* root) {
  // The subtree cannot change shape meanwhile (SetParent refuses objects being destroyed), but a
  // callback may destroy one of its objects, a component or an ancestor, which frees the subtree.
  WalkSnapshot order;
  CollectSubtree(root, order);
  // Marks the whole subtree before any callback runs, so Attach and SetActive(true) cannot bring
  // part of it back. No null check is needed, as nothing can have been destroyed yet.
  for (size_t i = 0; i < order.Size(); ++i) order.Get<GameObject>(i)->destroyRequested = true;
  // Disable first (as a deactivation would), then destroy, parents before children.
  for (size_t i = 0; i < order.Size(); ++i) {
    GameObject* go = order.Get<GameObject>(i);
    if (!go) continue;
    go->activeInHierarchy = false;
    WalkSnapshot components;
    components.AddComponents(go);
    for (size_t k = 0; k < components.Size(); ++k)
      if (Component* c = components.Get<Component>(k)) Disable(c);
  }
  // A separate pass, so the OnDisable calls for the subtree come before its first OnDestroy.
  for (size_t i = 0; i < order.Size(); ++i) {
    GameObject* go = order.Get<GameObject>(i);
    if (!go) continue;
    WalkSnapshot components;
    components.AddComponents(go);
    for (size_t k = 0; k < components.Size(); ++k) {
      Component* c = components.Get<Component>(k);
      if (!c) continue;
      if (c->awoken) {
        c->awoken = false;
        c->OnDestroy();
      }
      RoutineScheduler::Get().StopOwnedBy(components.Id(k));
    }
  }
}

}  // namespace engine
