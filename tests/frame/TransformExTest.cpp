// Transform helpers: removing and switching children, rect edges and sizes, copying a pose.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/TransformEx.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"

using Brimel::TransformEx;
using namespace engine;
using namespace testing_support;

namespace {

// The objects live in the scene of a running app, because destruction is completed by stepping a
// frame and not by the call itself.
class TransformExTest : public ::testing::Test {
 protected:
  // Children are attached in order, so the number in a name is also the child's starting index.
  Transform* MakeList(int count) {
    GameObject* list = GameObject::Create("List");
    for (int i = 0; i < count; ++i)
      GameObject::Create("Item" + std::to_string(i))->transform->SetParent(list->transform);
    return list->transform;
  }
  static std::vector<std::string> Names(const Transform* t) {
    std::vector<std::string> names;
    for (const Transform* child : t->Children()) names.push_back(child->gameObject->name);
    return names;
  }
  TestApp app;
};

// A start index, how many children to remove from there, and the names that should remain. A count
// of -1 means up to the end.
struct RemoveCase {
  int start, count;
  std::vector<std::string> left;
};

TEST_F(TransformExTest, RemoveChildrenTakesOnlyWhatIsThere) {
  // Each row starts from Item0 to Item3. Start 1 with count 2 takes Item1 and Item2; a start of 4
  // or 9 lies past the last child and takes nothing.
  const RemoveCase cases[] = {
      {0, -1, {}},
      {0, 0, {"Item0", "Item1", "Item2", "Item3"}},
      {1, 2, {"Item0", "Item3"}},
      {2, 10, {"Item0", "Item1"}},  // more than are left after the start
      {2, -1, {"Item0", "Item1"}},
      {4, 1, {"Item0", "Item1", "Item2", "Item3"}},
      {9, -1, {"Item0", "Item1", "Item2", "Item3"}},
  };
  for (const RemoveCase& c : cases) {
    Transform* list = MakeList(4);
    // A handle turns false once its object is destroyed, where a raw pointer would dangle. They
    // are gathered before the removal because the list no longer leads to the removed items
    // afterwards.
    std::vector<Handle<GameObject>> items;
    for (Transform* child : list->Children()) items.emplace_back(child->gameObject);
    // The list itself is returned, so calls can be chained.
    EXPECT_EQ(TransformEx::RemoveChildren(list, c.start, c.count), list);
    EXPECT_EQ(Names(list), c.left) << c.start << ", " << c.count;  // gone from the list at once
    app.Step();
    int alive = 0;
    for (const auto& item : items) alive += item ? 1 : 0;
    EXPECT_EQ(alive, static_cast<int>(c.left.size()));  // and destroyed by the end of the frame
  }
  Transform* empty = MakeList(0);
  EXPECT_EQ(TransformEx::RemoveChildren(empty, 0, -1), empty);
}

TEST_F(TransformExTest, DestroyNowDetachesAndDeactivatesAtOnce) {
  Transform* list = MakeList(2);
  Transform* first = list->GetChild(0);
  // Taken before the call, as the child can no longer be reached through the list after it. The
  // object still exists until the frame ends, which is why its active flag can be read below.
  const Handle<GameObject> gone(first->gameObject);
  TransformEx::DestroyNow(first);
  EXPECT_EQ(list->ChildCount(), 1);
  EXPECT_FALSE(gone->ActiveSelf());
  app.Step();
  EXPECT_FALSE(gone);
}

TEST_F(TransformExTest, SetChilderenActiveTouchesOnlyChildrenThatDiffer) {
  Transform* list = MakeList(3);
  // One child starts switched off, so both calls meet a list where the children's states may
  // differ from the wanted one or already match it.
  list->GetChild(1)->gameObject->SetActive(false);
  TransformEx::SetChilderenActive(list, false);
  for (const Transform* child : list->Children()) EXPECT_FALSE(child->gameObject->ActiveSelf());
  TransformEx::SetChilderenActive(list, true);
  for (const Transform* child : list->Children()) EXPECT_TRUE(child->gameObject->ActiveSelf());
}

// Runs its hook once when disabled, as a pooled item that returns itself would.
class OnDisableHook : public Component {
  ENGINE_OBJECT(OnDisableHook, Component)

 public:
  std::function<void()> hook;
  void OnDisable() override {
    // The hook is moved out before it runs, so a second disable set off by the hook itself finds
    // nothing to call. A moved-from std::function has no guaranteed state, hence the explicit null
    // on the next line.
    std::function<void()> once = std::move(hook);
    hook = nullptr;
    if (once) once();
  }
};
ENGINE_DEFINE_TYPE(OnDisableHook, "TransformExTest.OnDisableHook") {}

TEST_F(TransformExTest, ChildWalksReachTheRightChildrenWhenOneLeavesOnDisable) {
  struct Case {
    const char* what;
    std::function<void(Transform* list)> act;
    size_t hooked, leaving;         // the hooked item's OnDisable sends the leaving one to the root
    std::vector<std::string> left;  // still under the list, after the frame
    std::vector<bool> active;       // Item0 .. Item3, of those still alive
  };
  // Both cases shift the list during the walk. In the first, Item0 leaves as it is switched off,
  // Item1 slides to index 0, and a walk by index would skip it. In the second, disabling Item1
  // sends Item0 away, so index 1 would then mean Item3 and the wrong item would go. Item2 must be
  // removed instead, and Item0 lives on at the root, still active.
  const Case cases[] = {
      {"switching off, the first leaves",
       [](Transform* list) { TransformEx::SetChilderenActive(list, false); },
       0,
       0,
       {"Item1", "Item2", "Item3"},
       {false, false, false, false}},
      {"removing two from the second, the first leaves",
       [](Transform* list) { TransformEx::RemoveChildren(list, 1, 2); },
       1,
       0,
       {"Item3"},
       {true, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Transform* list = MakeList(4);
    std::vector<Handle<GameObject>> items;
    for (Transform* child : list->Children()) items.emplace_back(child->gameObject);
    const Handle<GameObject> leaving = items[c.leaving];
    // The hook holds its own copy of the handle. A null parent moves the item to the root, out of
    // the list.
    items[c.hooked]->AddComponent<OnDisableHook>()->hook = [leaving] {
      leaving->transform->SetParent(nullptr);
    };
    c.act(list);
    app.Step();
    EXPECT_EQ(Names(list), c.left);
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]) {
        // Destroyed items are skipped, so their entries in the active column are not compared.
        EXPECT_EQ(items[i]->ActiveSelf(), c.active[i]) << i;
      }
    // Items that moved to the root are not under the list; clearing the scene lets the next case
    // start without them.
    app.GetScene().DestroyAll();
  }
}

TEST_F(TransformExTest, EdgesAreInsetsFromTheAnchors) {
  Canvas* canvas = MakeCanvas();
  // Anchors from (0, 0) to (1, 1) tie the label's edges to the canvas edges, so the insets are
  // measured from those.
  RectTransform* label = MakeRect(canvas->transform, "Label", {0, 0}, {0, 0}, {0, 0}, {1, 1});
  TransformEx::SetEdge(label, RectEdge::Left, 20);
  TransformEx::SetEdge(label, RectEdge::Right, 30);
  TransformEx::SetEdge(label, RectEdge::Top, 40);
  TransformEx::SetEdge(label, RectEdge::Bottom, 50);
  EXPECT_EQ(label->OffsetMin(), glm::vec2(20, 50));
  // Insets count inwards, while OffsetMax counts right and up, so the right and top values are
  // stored negated.
  EXPECT_EQ(label->OffsetMax(), glm::vec2(-30, -40));
  // The canvas is 720 by 1280: 720 - 20 - 30 leaves 670 wide, and 1280 - 40 - 50 leaves 1190 high.
  EXPECT_EQ(label->GetRect().Size(), glm::vec2(720 - 50, 1280 - 90));
  const std::pair<RectEdge, float> edges[] = {
      {RectEdge::Left, 20}, {RectEdge::Right, 30}, {RectEdge::Top, 40}, {RectEdge::Bottom, 50}};
  for (const auto& [edge, value] : edges) EXPECT_FLOAT_EQ(TransformEx::GetEdge(label, edge), value);
  // A value outside the enum reads as 0 and sets nothing, but the label is still returned.
  EXPECT_EQ(TransformEx::GetEdge(label, static_cast<RectEdge>(7)), 0);
  EXPECT_EQ(TransformEx::SetEdge(label, static_cast<RectEdge>(7), 99), label);
  EXPECT_EQ(label->OffsetMin(), glm::vec2(20, 50));
}

TEST_F(TransformExTest, SizesAndPositionsKeepTheAnchors) {
  Canvas* canvas = MakeCanvas();
  RectTransform* bar = MakeRect(canvas->transform, "Bar", {0, 10}, {0, 80}, {0, 0}, {1, 0});
  // The anchors span the 720 of the canvas, so a width of 600 takes a size delta of 600 - 720 =
  // -120. Storing 600 as the delta would make the bar 1320 wide. Vertically the anchors meet, so
  // there the delta is the height itself.
  EXPECT_EQ(TransformEx::SetAnchordWidth(bar, 600), bar);
  TransformEx::SetAnchordHeight(bar, 120);
  EXPECT_EQ(bar->GetRect().Size(), glm::vec2(600, 120));
  EXPECT_EQ(bar->AnchorMax(), glm::vec2(1, 0));
  TransformEx::SetAnchordPosition(bar, {5, 6, 7});
  // Just y changes, from 6 to 60; x and z keep their values.
  TransformEx::SetAnchordPositionY(bar, 60);
  EXPECT_EQ(TransformEx::GetAnchordPosition(bar), glm::vec3(5, 60, 7));
  Transform* plain = GameObject::Create("Plain")->transform;
  // A plain Transform has no anchors, so the rect helpers answer null for it and leave the caller
  // to check.
  EXPECT_EQ(TransformEx::AsRectTransform(plain), nullptr);
  EXPECT_EQ(TransformEx::SetAnchordWidth(plain, 10), nullptr);
}

TEST_F(TransformExTest, CopyValuesFromCopiesPoseAndLayout) {
  Canvas* canvas = MakeCanvas();
  RectTransform* source = MakeRect(canvas->transform, "Source", {10, 20}, {200, 100}, {0, 1}, {0.5f, 1});
  source->SetAnchoredPosition3D({10, 20, 3});
  source->SetLocalScale({2, 2, 1});
  source->SetLocalEulerAngles({0, 0, 30});
  // Starts with another position and size, so the equalities below cannot hold by chance for
  // those.
  RectTransform* copy = MakeRect(canvas->transform, "Copy", {0, 0}, {50, 50});
  TransformEx::CopyValuesFrom(copy, source);
  EXPECT_EQ(copy->AnchorMin(), source->AnchorMin());
  EXPECT_EQ(copy->AnchorMax(), source->AnchorMax());
  EXPECT_EQ(copy->SizeDelta(), source->SizeDelta());
  EXPECT_EQ(copy->AnchoredPosition3D(), source->AnchoredPosition3D());
  EXPECT_EQ(copy->LocalScale(), source->LocalScale());
  // Both have the same parent, so matching layout values must also lead to the same local
  // position.
  EXPECT_EQ(copy->LocalPosition(), source->LocalPosition());
  Transform* plain = GameObject::Create("Plain")->transform;
  // The target has no anchors or size to receive, and the copy still goes through for the rest.
  TransformEx::CopyValuesFrom(plain, source);  // pose only
  EXPECT_EQ(plain->LocalScale(), glm::vec3(2, 2, 1));
}

TEST_F(TransformExTest, GetChildLooksAtTheChildThenItsActiveDescendants) {
  Canvas* canvas = MakeCanvas();
  RectTransform* row = MakeRect(canvas->transform, "Row", {0, 0}, {100, 100});
  RectTransform* own = MakeRect(row, "Own", {0, 0}, {10, 10});
  own->gameObject->AddComponent<Text>();
  RectTransform* deep = MakeRect(row, "Deep", {0, 0}, {10, 10});
  RectTransform* hidden = MakeRect(deep, "Hidden", {0, 0}, {10, 10});
  hidden->gameObject->AddComponent<Text>();
  RectTransform* inner = MakeRect(deep, "Inner", {0, 0}, {10, 10});
  Text* innerText = inner->gameObject->AddComponent<Text>();
  hidden->gameObject->SetActive(false);
  EXPECT_EQ(TransformEx::GetChild<Text>(row, 0), own->gameObject->GetComponent<Text>());
  // Deep has no Text of its own, so its descendants are searched. Hidden comes first but is
  // inactive and passed over, which leaves Inner.
  EXPECT_EQ(TransformEx::GetChild<Text>(row, 1), innerText);
  // The row has two children, so index 2 is one past the end; like -1, it gives null and does not
  // fail.
  EXPECT_EQ(TransformEx::GetChild<Text>(row, 2), nullptr);
  EXPECT_EQ(TransformEx::GetChild<Text>(row, -1), nullptr);
}

}  // namespace
