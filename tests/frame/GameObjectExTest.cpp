// Cloning with exact names, finding components below an object.
#include <gtest/gtest.h>

#include "frame/GameObjectEx.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"

using Brimel::GameObjectEx;
using namespace engine;
using namespace testing_support;

namespace {

class GameObjectExTest : public ::testing::Test {
 protected:
  TestApp app;
  // Comes after the app in the class, because members are built in order and the canvas needs the
  // app's scene.
  Canvas* canvas = MakeCanvas();
};

TEST_F(GameObjectExTest, CloneKeepsTheExactNameAndChoosesTheParent) {
  RectTransform* list = MakeRect(canvas->transform, "List", {0, 0}, {400, 400});
  Image* item = MakeImage(list, "Item", {0, -50}, {300, 80});
  // The first flag chooses the parent: true puts the clone beside its source, false leaves it at
  // the root of the scene. The name stays "Item", with no suffix for a clone.
  GameObject* sibling = GameObjectEx::Clone(item->gameObject, true, true);
  EXPECT_EQ(sibling->name, "Item");
  EXPECT_EQ(sibling->transform->Parent(), list);
  EXPECT_EQ(static_cast<RectTransform*>(sibling->transform)->AnchoredPosition(), glm::vec2(0, -50));
  GameObject* loose = GameObjectEx::Clone(item->gameObject, false, false);
  EXPECT_EQ(loose->name, "Item");
  EXPECT_EQ(loose->transform->Parent(), nullptr);
  const auto& roots = app.GetScene().Roots();
  // A null parent alone could also mean an object in no scene, so the clone is looked up among the
  // scene's roots too.
  EXPECT_NE(std::find(roots.begin(), roots.end(), loose->transform), roots.end());
}

TEST_F(GameObjectExTest, ComponentClonesReturnTheCounterpart) {
  RectTransform* list = MakeRect(canvas->transform, "List", {0, 0}, {400, 400});
  RectTransform* other = MakeRect(canvas->transform, "Other", {0, 0}, {400, 400});
  Image* item = MakeImage(list, "Item", {0, -50}, {300, 80});
  Text* label = MakeRect(item->transform, "Label", {0, 0}, {300, 80})->gameObject->AddComponent<Text>();
  label->text = "Gems";
  // Cloning a component clones its whole object and returns the matching component of the copy, so
  // the result differs from the source.
  Image* copy = GameObjectEx::Clone(item, true, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, item);
  EXPECT_EQ(copy->transform->Parent(), list);
  // This form names the parent outright; the anchored position is kept, so the clone lies in the
  // new list as it did in the old one.
  Image* placed = GameObjectEx::Clone(item, other, false, true);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->gameObject->name, "Item");
  EXPECT_EQ(placed->transform->Parent(), other);
  EXPECT_EQ(placed->GetRectTransform()->AnchoredPosition(), glm::vec2(0, -50));
  Text* copiedLabel = GameObjectEx::Clone<Text>(item->gameObject, false, false);
  EXPECT_EQ(copiedLabel, nullptr);  // the text is on a child, not on the object itself
  // The label was cloned along with the item, so it is found once the search goes below the
  // object.
  EXPECT_EQ(GameObjectEx::GetComponent<Text>(placed, true, false)->text, "Gems");
}

TEST_F(GameObjectExTest, GetComponentSearchesChildrenOnlyWhenAsked) {
  Image* button = MakeImage(canvas->transform, "Button", {0, 0}, {100, 100});
  RectTransform* child = MakeRect(button->transform, "Label", {0, 0}, {100, 100});
  Text* label = child->gameObject->AddComponent<Text>();
  EXPECT_EQ(GameObjectEx::GetComponent<Text>(button, false, false), nullptr);
  EXPECT_EQ(GameObjectEx::GetComponent<Text>(button, true, false), label);
  // An inactive child is skipped unless the last argument asks for it, even when children are
  // searched.
  child->gameObject->SetActive(false);
  EXPECT_EQ(GameObjectEx::GetComponent<Text>(button, true, false), nullptr);
  EXPECT_EQ(GameObjectEx::GetComponent<Text>(button, true, true), label);
}

TEST_F(GameObjectExTest, DestroyNowLeavesTheParentAtOnce) {
  Image* item = MakeImage(canvas->transform, "Item", {0, 0}, {10, 10});
  // Taken before the object goes, so the test can ask afterwards whether it still exists without
  // touching a dead pointer.
  const Handle<GameObject> handle(item->gameObject);
  GameObjectEx::DestroyNow(item->gameObject);
  // Checked before any frame runs: the item leaves its parent inside the call, so code that counts
  // or lays out children right afterwards no longer meets it.
  EXPECT_EQ(canvas->transform->ChildCount(), 0);
  app.Step();
  EXPECT_FALSE(handle);
}

}  // namespace
