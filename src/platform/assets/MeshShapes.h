// MeshShapes: the procedural shapes the game's meshes are made of, built into a Mesh. Every shape is
// centred on its origin (a ring sector on the ring's axis), y up; front faces wind counter-clockwise.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Mesh;

namespace MeshShapes {

// A piece of a ring: radii `inner`..`outer`, `angleDegrees` wide about the +x axis, `thickness` tall,
// every edge rounded with radius `bevel` (0 for hard edges). `arcSegments` 0 picks one per 5 degrees.
// Without `roundEnds` only the long edges are rounded and the two cut faces stay flat (half the
// triangles; enough for pieces seen from afar).
void RingSector(Mesh& mesh, float inner, float outer, float angleDegrees, float thickness, float bevel,
                int arcSegments = 0, int bevelSegments = 3, bool roundEnds = true);
// An upright cylinder of `height` with closed ends.
void Cylinder(Mesh& mesh, float radius, float height, int segments = 32);
void Sphere(Mesh& mesh, float radius, int segments = 24, int rings = 16);
void Box(Mesh& mesh, const glm::vec3& size);
// A rectangle facing +z, or facing +y (lying in the xz plane) when `horizontal`.
void Quad(Mesh& mesh, const glm::vec2& size, bool horizontal = false);
// A cut gem (table, crown, girdle, pavilion) with flat facets, `height` tall and `radius` wide.
void Gem(Mesh& mesh, float radius, float height, int facets = 8);

}  // namespace MeshShapes

}  // namespace engine
