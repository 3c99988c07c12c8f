// A renderer's world bounds: the box around its mesh's eight corners as the world matrix places them,
// to the bit (a ring's pieces are sized and their gems and splashes placed from these bounds).
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/assets/Mesh.h"
#include "platform/assets/MeshShapes.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

struct Pose {
  glm::vec3 position;
  glm::vec3 euler;  // degrees
  glm::vec3 scale;
};

// The box the corners make when each is multiplied by the whole matrix.
void CornerBox(const glm::mat4& world, const Mesh& mesh, glm::vec3& min, glm::vec3& max) {
  const glm::vec3 lo = mesh.boundsMin, hi = mesh.boundsMax;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    const glm::vec3 p = glm::vec3(world * glm::vec4(corner, 1));
    min = i == 0 ? p : glm::min(min, p);
    max = i == 0 ? p : glm::max(max, p);
  }
}

}  // namespace

TEST(MeshRendererBounds, MatchTheCornersTransformedByTheWholeMatrixExactly) {
  testing_support::TestApp app;
  auto mesh = std::make_shared<Mesh>();
  MeshShapes::Box(*mesh, {1.3f, 0.37f, 2.9f});
  mesh->boundsMin += glm::vec3(0.61f, -0.2f, 0.05f);  // off centre, as a ring's pieces are
  mesh->boundsMax += glm::vec3(0.61f, -0.2f, 0.05f);
  const Pose parents[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                          {{0.3f, -41.7f, 2}, {0, 133.3f, 0}, {1.7f, 1, 1.7f}}};
  const Pose poses[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{0, -12.35f, 0}, {0, 247.5f, 0}, {1.13f, 1, 1.13f}},
      {{1.1f, 2.2f, -3.3f}, {17, -73, 211}, {0.4f, 2.5f, -1.2f}},
      {{-0.001f, 1e4f, 7}, {90, 90, 0}, {3, 0, 1}},
  };
  GameObject* parent = GameObject::Create("Stack");
  for (const Pose& p : parents) {
    parent->transform->SetLocalPosition(p.position);
    parent->transform->SetLocalEulerAngles(p.euler);
    parent->transform->SetLocalScale(p.scale);
    for (const Pose& pose : poses) {
      GameObject* piece = GameObject::Create("Piece");
      piece->transform->SetParent(parent->transform, false);
      piece->AddComponent<MeshFilter>()->mesh = mesh;
      auto* renderer = piece->AddComponent<MeshRenderer>();
      piece->transform->SetLocalPosition(pose.position);
      piece->transform->SetLocalEulerAngles(pose.euler);
      piece->transform->SetLocalScale(pose.scale);
      glm::vec3 min, max, wantMin, wantMax;
      renderer->WorldBounds(min, max);
      CornerBox(piece->transform->LocalToWorldMatrix(), *mesh, wantMin, wantMax);
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(min[axis], wantMin[axis]) << "axis " << axis << " at " << pose.position.y;
        EXPECT_EQ(max[axis], wantMax[axis]) << "axis " << axis << " at " << pose.position.y;
      }
    }
  }
}
