// Weak handles read as none once their target is gone, even when its slot is reused.
#include <gtest/gtest.h>

#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "support/TestApp.h"

using namespace engine;

TEST(Handle, ReadsNoneAfterDeferredDestruction) {
  testing_support::TestApp app;
  GameObject* go = GameObject::Create("a");
  Handle<GameObject> handle(go);
  Handle<Transform> transform(go->transform);
  Destroy(go);
  EXPECT_TRUE(handle);  // still alive until the end of the frame
  app.Step();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(transform);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST(Handle, StaleHandleDoesNotResolveToTheObjectThatReusedItsSlot) {
  testing_support::TestApp app;
  GameObject* first = GameObject::Create("first");
  Handle<GameObject> stale(first);
  const ObjectId oldId = first->GetInstanceId();
  DestroyImmediate(first);
  // The registry recycles slots; the generation tells old and new apart.
  GameObject* second = GameObject::Create("second");
  EXPECT_EQ(second->transform->GetInstanceId().index, oldId.index + 1);  // same slots, reused
  EXPECT_FALSE(stale);
  EXPECT_EQ(Handle<GameObject>(second)->name, "second");
}

TEST(Handle, ComponentHandleDiesWithTheComponentOnly) {
  testing_support::TestApp app;
  GameObject* go = GameObject::Create("a");
  auto* extra = go->AddComponent<Transform>();  // refused: one transform per object
  EXPECT_EQ(extra, nullptr);
  Handle<GameObject> object(go);
  EXPECT_TRUE(object);
  Handle<Transform> transform(go->transform);
  Destroy(go->transform);  // refused as well
  app.Step();
  EXPECT_TRUE(transform);
}
