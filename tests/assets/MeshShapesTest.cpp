// Procedural shapes: closed, facing outward, of the size asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <glm/geometric.hpp>

#include "platform/assets/Mesh.h"
#include "platform/assets/MeshShapes.h"

using engine::Mesh;
namespace MeshShapes = engine::MeshShapes;

namespace {

// One shape to build, with the corners of the box it should fill. The tolerance applies to each
// side of that box separately.
struct ShapeCase {
  std::string name;
  std::function<void(Mesh&)> build;
  glm::vec3 min, max;
  float tolerance = 2e-3f;  // rounded corners and straight chords fall short of the exact box
};

std::vector<ShapeCase> Cases() {
  // Half the depth of a 30 degree sector: its outer corners lie 15 degrees either side of the x
  // axis, at 1.6 * sin 15° ≈ 0.414. The least x in the cases below comes from the inner corners,
  // 0.5 * cos 15° ≈ 0.483, not from the inner radius itself.
  const float sector = std::sin(glm::radians(15.0f)) * 1.6f;
  return {
      {"RingSectorBevelled",
       [](Mesh& m) { MeshShapes::RingSector(m, 0.5f, 1.6f, 30, 0.23f, 0.035f, 4, 2); },
       {0.5f * std::cos(glm::radians(15.0f)), -0.115f, -sector},
       {1.6f, 0.115f, sector},
       0.012f},
      {"RingSectorChamfered",
       [](Mesh& m) { MeshShapes::RingSector(m, 0.5f, 1.6f, 30, 0.23f, 0.035f, 3, 1); },
       {0.5f * std::cos(glm::radians(15.0f)), -0.115f, -sector},
       {1.6f, 0.115f, sector},
       0.012f},
      {"RingSectorFlatEnds",
       [](Mesh& m) { MeshShapes::RingSector(m, 0.5f, 1.6f, 30, 0.23f, 0.035f, 2, 1, false); },
       {0.5f * std::cos(glm::radians(15.0f)), -0.115f, -sector},
       {1.6f, 0.115f, sector},
       0.012f},
      {"RingSectorHard",
       [](Mesh& m) { MeshShapes::RingSector(m, 0.5f, 1.6f, 30, 0.23f, 0, 2); },
       {0.5f * std::cos(glm::radians(15.0f)), -0.115f, -sector},
       {1.6f, 0.115f, sector}},
      {"Cylinder",
       [](Mesh& m) { MeshShapes::Cylinder(m, 0.45f, 2, 32); },
       {-0.45f, -1, -0.45f},
       {0.45f, 1, 0.45f}},
      {"Sphere",
       [](Mesh& m) { MeshShapes::Sphere(m, 0.2f, 24, 16); },
       {-0.2f, -0.2f, -0.2f},
       {0.2f, 0.2f, 0.2f}},
      {"Box",
       [](Mesh& m) {
         MeshShapes::Box(m, {1, 2, 3});
       },
       {-0.5f, -1, -1.5f},
       {0.5f, 1, 1.5f}},
      {"Gem", [](Mesh& m) { MeshShapes::Gem(m, 0.5f, 1, 8); }, {-0.5f, -0.65f, -0.5f}, {0.5f, 0.35f, 0.5f}},
  };
}

using Key = std::tuple<long, long, long>;
// Rounds a position to a grid of 1/10000 so that vertices repeated at one place, for instance to
// carry different normals, compare equal. Both 0.115 and 0.11501 become 1150.
Key Weld(const glm::vec3& p) {
  return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

}  // namespace

TEST(MeshShapes, EveryShapeIsClosedFacesOutwardAndHasItsSize) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Mesh mesh;
    c.build(mesh);
    // An empty mesh would have no open edges and pass the closing check below, so it is ruled out
    // first.
    ASSERT_GT(mesh.TriangleCount(), 0u);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    // Normals and texture coordinates run parallel to the positions. The loop below indexes
    // normals with position indices, so a shorter array must stop the test here.
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(mesh.boundsMin[axis], c.min[axis], c.tolerance) << "axis " << axis;
      EXPECT_NEAR(mesh.boundsMax[axis], c.max[axis], c.tolerance) << "axis " << axis;
    }
    // Welded by position, every edge of a closed surface is walked once each way.
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
      const uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
      const glm::vec3 a = mesh.positions[i[0]], b = mesh.positions[i[1]], d = mesh.positions[i[2]];
      // The cross product's direction follows the winding order, and its length is twice the
      // triangle's area.
      const glm::vec3 face = glm::cross(b - a, d - a);
      // A triangle without area has no usable direction, so neither its winding nor its edges are
      // counted.
      if (glm::length(face) < 1e-9f) continue;  // collapsed corners of rounded ends
      const glm::vec3 normals = mesh.normals[i[0]] + mesh.normals[i[1]] + mesh.normals[i[2]];
      // Only the sign matters, so the sum of the three corner normals serves without being
      // normalised.
      ASSERT_GT(glm::dot(face, normals), 0) << "triangle " << t / 3 << " winds against its normals";
      for (int k = 0; k < 3; ++k) {
        const Key from = Weld(mesh.positions[i[k]]), to = Weld(mesh.positions[i[(k + 1) % 3]]);
        // Edges are counted by direction, since two neighbours wound alike walk their shared edge
        // opposite ways. An edge whose ends weld together has no length and is left out.
        if (from != to) ++edges[{from, to}];
      }
    }
    int open = 0;
    for (const auto& [edge, count] : edges) {
      const auto back = edges.find({edge.second, edge.first});
      // A count above one means two triangles walk the edge the same way; a missing reverse means
      // a hole. One triangle missing from a closed mesh would leave three open edges, one for each
      // neighbour.
      if (count != 1 || back == edges.end() || back->second != 1) ++open;
    }
    EXPECT_EQ(open, 0) << "edges not closed";
  }
}

TEST(MeshShapes, RingSectorStaysInsideItsSector) {
  Mesh mesh;
  MeshShapes::RingSector(mesh, 0.5f, 1.6f, 30, 0.23f, 0.035f, 4, 3);
  for (const glm::vec3& p : mesh.positions) {
    const float r = std::sqrt(p.x * p.x + p.z * p.z);
    EXPECT_GE(r, 0.5f - 1e-4f);
    EXPECT_LE(r, 1.6f + 1e-4f);
    // The sector is centred on the x axis, so 30 degrees means at most 15 to either side. The
    // small slack is for float rounding.
    EXPECT_LE(std::abs(std::atan2(p.z, p.x)), glm::radians(15.0f) + 1e-4f);
  }
}

TEST(MeshShapes, TwelveSectorsCloseARing) {
  // A ring of 12 pieces turned by 30 degrees each leaves no gap: neighbours meet on the cut planes.
  Mesh mesh;
  MeshShapes::RingSector(mesh, 0.5f, 1.6f, 30, 0.23f, 0.035f, 4, 2);
  float maxAngle = 0;
  for (const glm::vec3& p : mesh.positions) maxAngle = std::max(maxAngle, std::abs(std::atan2(p.z, p.x)));
  // Staying inside the sector is not enough for a ring: the vertices must also reach the 15 degree
  // cut. Twelve pieces of 30 degrees make 360, so falling short would leave a gap at the joints
  // and going over would make neighbours overlap.
  EXPECT_NEAR(maxAngle, glm::radians(15.0f), 1e-4f);
}
