// Rect-transform layout: anchors, pivot, anchored position (with z), size, offsets and the rect.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

// Builds small trees of rect transforms under a 720 by 1280 root and compares positions, sizes and
// corners with fixed numbers. The root's anchors and pivot are zero, which puts its lower left
// corner at the origin, so a child's world coordinates can be read as distances from that corner.
// No frame is stepped: the getters must answer correctly right after a setter, including for
// children of a parent that changed.
RectTransform* LayoutRect(const char* name, RectTransform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, true);
  // The cast is unchecked and relies on the true passed to Create, which gives the object a
  // RectTransform.
  auto* rt = static_cast<RectTransform*>(go->transform);
  if (parent) rt->SetParent(parent, false);
  return rt;
}

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = LayoutRect("root");
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({0, 0});
    root->SetPivot({0, 0});
    root->SetSizeDelta({720, 1280});
  }
  // A member, so the app is running before SetUp creates the root in it.
  testing_support::TestApp app;
  RectTransform* root = nullptr;
};

TEST_F(LayoutTest, CentredChildSitsAtTheParentsCentre) {
  RectTransform* child = LayoutRect("child", root);
  child->SetSizeDelta({200, 100});
  // Anchors and pivot start at the centre, and the rect is measured from the pivot: x is -0.5 *
  // 200 = -100 and y is -0.5 * 100 = -50.
  EXPECT_EQ(child->GetRect(), (Rect{-100, -50, 200, 100}));
  EXPECT_EQ(child->LocalPosition(), glm::vec3(360, 640, 0));
  EXPECT_EQ(child->Position(), glm::vec3(360, 640, 0));
}

TEST_F(LayoutTest, StretchedChildTakesTheParentSizePlusItsDelta) {
  RectTransform* child = LayoutRect("child", root);
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});
  child->SetSizeDelta({-40, -100});
  // With anchors at opposite corners the delta is added to the parent's size: 720 - 40 = 680 and
  // 1280 - 100 = 1180. The central pivot splits the shrinkage evenly, 20 and 50 on each side.
  EXPECT_EQ(child->GetRect().Size(), glm::vec2(680, 1180));
  EXPECT_EQ(child->OffsetMin(), glm::vec2(20, 50));
  EXPECT_EQ(child->OffsetMax(), glm::vec2(-20, -50));
}

TEST_F(LayoutTest, OffsetsMoveTheEdgesIndependently) {
  RectTransform* child = LayoutRect("child", root);
  child->SetAnchorMin({0, 0});
  child->SetAnchorMax({1, 1});
  // Off centre, so that setting one offset would visibly shift the other if the pivot were left
  // out of the sum.
  child->SetPivot({0.25f, 0.75f});
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  EXPECT_EQ(child->OffsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(child->OffsetMax(), glm::vec2(-30, -40));
  glm::vec3 corners[4];
  child->GetWorldCorners(corners);
  EXPECT_EQ(corners[0], glm::vec3(10, 20, 0));
  // Corner 2 is the upper right one: 720 - 30 = 690 and 1280 - 40 = 1240.
  EXPECT_EQ(corners[2], glm::vec3(690, 1240, 0));
}

TEST_F(LayoutTest, PivotAndAnchorsPlaceACornerAnchoredChild) {
  RectTransform* child = LayoutRect("child", root);
  child->SetAnchorMin({1, 1});
  child->SetAnchorMax({1, 1});
  child->SetPivot({1, 1});
  child->SetSizeDelta({100, 60});
  child->SetAnchoredPosition({-10, -20});
  glm::vec3 corners[4];
  child->GetWorldCorners(corners);
  // The pivot is the child's own upper right corner, 10 and 20 inside the root's: 720 - 10 = 710
  // and 1280 - 20 = 1260. Corner 0 lies one size, 100 by 60, further in.
  EXPECT_EQ(corners[2], glm::vec3(710, 1260, 0));
  EXPECT_EQ(corners[0], glm::vec3(610, 1200, 0));
}

TEST_F(LayoutTest, AnchoredPositionZIsCarriedToTheLocalPosition) {
  RectTransform* child = LayoutRect("child", root);
  child->SetAnchoredPosition3D({5, 6, 7});
  EXPECT_EQ(child->AnchoredPosition3D(), glm::vec3(5, 6, 7));
  EXPECT_EQ(child->LocalPosition().z, 7);
}

TEST_F(LayoutTest, SizeWithCurrentAnchorsKeepsStretchAnchors) {
  RectTransform* child = LayoutRect("child", root);
  child->SetAnchorMin({0, 0.5f});
  child->SetAnchorMax({1, 0.5f});
  child->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
  child->SetSizeWithCurrentAnchors(RectAxis::Vertical, 80);
  EXPECT_EQ(child->GetRect().Size(), glm::vec2(500, 80));
  // Across, the anchors span the root, so the delta is 500 - 720 = -220; vertically they coincide,
  // so the delta is the height itself.
  EXPECT_EQ(child->SizeDelta(), glm::vec2(-220, 80));
}

TEST_F(LayoutTest, ChildrenFollowWhenTheParentResizes) {
  RectTransform* panel = LayoutRect("panel", root);
  panel->SetSizeDelta({400, 400});
  RectTransform* corner = LayoutRect("corner", panel);
  corner->SetAnchorMin({0, 0});
  corner->SetAnchorMax({0, 0});
  corner->SetSizeDelta({10, 10});
  // The panel's lower left corner: 360 - 200 = 160 and 640 - 200 = 440. At half the size it moves
  // to 260 and 540, and the root's scale then doubles both.
  EXPECT_EQ(corner->Position(), glm::vec3(160, 440, 0));
  panel->SetSizeDelta({200, 200});
  EXPECT_EQ(corner->Position(), glm::vec3(260, 540, 0));
  root->SetLocalScale({2, 2, 1});
  EXPECT_EQ(corner->Position(), glm::vec3(520, 1080, 0));
}

TEST_F(LayoutTest, LocalPositionSetterMovesTheAnchoredPosition) {
  RectTransform* child = LayoutRect("child", root);
  child->SetLocalPosition({100, 200, 3});
  // The anchored position counts from the anchor at the root's centre, which gives -260 and -440.
  EXPECT_EQ(child->AnchoredPosition(), glm::vec2(100 - 360, 200 - 640));
  EXPECT_EQ(child->LocalPosition(), glm::vec3(100, 200, 3));
}

TEST_F(LayoutTest, WorldPointContainment) {
  RectTransform* child = LayoutRect("child", root);
  child->SetSizeDelta({100, 100});
  EXPECT_TRUE(child->ContainsWorldPoint({360, 640}));
  // The child covers 310 to 410 by 590 to 690, so this point is exactly its upper left corner:
  // edges count as inside.
  EXPECT_TRUE(child->ContainsWorldPoint({310, 690}));
  EXPECT_FALSE(child->ContainsWorldPoint({300, 640}));
}

}  // namespace
