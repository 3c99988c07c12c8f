#include "platform/core/Lifecycle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace engine {

void Lifecycle::AwakeIfNeeded(Component* c) {
  if (c->awoken) return;
  c->awoken = true;
  c->Awake();
}

void Lifecycle::Enable(Component* c) {
  if (c->isLive) return;
  Scene* scene = c->gameObject->scene;
  c->isLive = true;
  const uint32_t flags = c->GetType().callbacks;
  if (flags & kCallsUpdate) scene->updateList.Add(c, c->updateIndex);
  if (flags & kCallsLateUpdate) scene->lateUpdateList.Add(c, c->lateUpdateIndex);
  if (flags & kCallsFixedUpdate) scene->fixedUpdateList.Add(c, c->fixedUpdateIndex);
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
  scene->updateList.Remove(c->updateIndex);
  scene->lateUpdateList.Remove(c->lateUpdateIndex);
  scene->fixedUpdateList.Remove(c->fixedUpdateIndex);
  c->OnDisable();
}

void Lifecycle::Attach(Component* c) {
  GameObject* go = c->gameObject;
  if (!go->scene->IsLive() || !go->activeInHierarchy || go->destroyRequested) return;
  const Handle<Component> alive(c);
  AwakeIfNeeded(c);
  if (alive && c->enabled && go->activeInHierarchy) Enable(c);
}

void Lifecycle::RefreshActive(GameObject* go) {
  Transform* parent = go->transform->Parent();
  const bool parentActive = parent ? parent->gameObject->activeInHierarchy : true;
  const bool now = parentActive && go->activeSelf;
  if (now == go->activeInHierarchy) return;
  go->activeInHierarchy = now;
  const bool live = go->scene->IsLive();
  const Handle<GameObject> self(go);
  if (live) {
    // Index loops: callbacks may add components or children while we walk.
    for (size_t i = 0; i < go->components.size() && self; ++i) {
      Component* c = go->components[i].get();
      if (now) {
        AwakeIfNeeded(c);
        if (self && c->enabled && go->activeInHierarchy) Enable(c);
      } else {
        Disable(c);
        RoutineScheduler::Get().StopOwnedBy(c->GetInstanceId());
      }
      if (!self || go->activeInHierarchy != now) return;  // a callback changed the state again
    }
  }
  if (!self) return;
  for (size_t i = 0; i < go->transform->children.size(); ++i)
    RefreshActive(go->transform->children[i]->gameObject);
}

void Lifecycle::Teardown(Component* c) {
  Disable(c);
  if (c->awoken) {
    c->awoken = false;
    c->OnDestroy();
  }
  RoutineScheduler::Get().StopOwnedBy(c->GetInstanceId());
}

namespace {

void MarkSubtree(GameObject* go, std::vector<GameObject*>& order) {
  order.push_back(go);
  for (Transform* child : go->transform->Children()) MarkSubtree(child->gameObject, order);
}

}  // namespace

void Lifecycle::Teardown(GameObject* root) {
  std::vector<GameObject*> order;
  MarkSubtree(root, order);
  for (GameObject* go : order) go->destroyRequested = true;
  // Disable first (as a deactivation would), then destroy, parents before children.
  for (GameObject* go : order) {
    go->activeInHierarchy = false;
    for (size_t i = 0; i < go->components.size(); ++i) Disable(go->components[i].get());
  }
  for (GameObject* go : order) {
    for (size_t i = 0; i < go->components.size(); ++i) {
      Component* c = go->components[i].get();
      if (c->awoken) {
        c->awoken = false;
        c->OnDestroy();
      }
      RoutineScheduler::Get().StopOwnedBy(c->GetInstanceId());
    }
  }
}

}  // namespace engine
