// Weak handles read as none once their target is gone, even when its slot is reused.
#include <gtest/gtest.h>

#include <set>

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
  const ObjectId oldTransformId = first->transform->GetInstanceId();
  DestroyImmediate(first);
  // The registry recycles slots; the generation tells old and new apart.
  GameObject* second = GameObject::Create("second");
  const std::set<uint32_t> freed = {oldId.index, oldTransformId.index};
  EXPECT_EQ((std::set<uint32_t>{second->GetInstanceId().index, second->transform->GetInstanceId().index}),
            freed)
      << "the new object and its transform take the freed slots";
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

// Reaching through an empty or stale handle is a caller's bug: the check build stops at once, naming
// it, rather than running on through a null target.
class HandleDeathTest : public testing::TestWithParam<const char*> {};

TEST_P(HandleDeathTest, ReachingThroughAHandleWithoutATargetAsserts) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out of this build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string way = GetParam();
  EXPECT_DEATH(
      {
        testing_support::TestApp app;
        Handle<GameObject> handle;
        if (way != "empty") {
          GameObject* go = GameObject::Create("gone");
          handle = go;
          DestroyImmediate(go);
        }
        if (way == "star") {
          [[maybe_unused]] GameObject& object = *handle;
        } else {
          [[maybe_unused]] auto name = handle->name;
        }
      },
      "dereference of an empty or stale handle");
#endif
}

INSTANTIATE_TEST_SUITE_P(Ways, HandleDeathTest, testing::Values("empty", "stale", "star"));

TEST(Handle, ATestedHandleReachesItsTargetAndAnEmptyOneReadsAsNone) {
  testing_support::TestApp app;
  Handle<GameObject> handle(GameObject::Create("here"));
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->name, "here");
  EXPECT_EQ(&*handle, handle.Get());
  EXPECT_EQ(Handle<GameObject>().Get(), nullptr);
}
