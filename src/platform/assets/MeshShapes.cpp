/*
 * Generates ring sectors, cylinders, spheres, boxes, quads and gems into a mesh supplied by the
 * caller. Each builder clears the mesh, appends vertices with normals and texture coordinates,
 * joins them into triangles and ends with Finish. Winding is mostly settled by comparing a face
 * with the direction it should look in, so vertices have to be added before the faces that use
 * them. Corners are repeated wherever neighbouring faces need different normals or texture
 * coordinates.
 */
#include "platform/assets/MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/assets/Mesh.h"

namespace engine::MeshShapes {

namespace {

constexpr float kPi = glm::pi<float>();

// Adds a quad a b c d, flipping its winding when needed so that its front faces `facing`. Generated
// grids then never depend on which way their parameters happen to run.
void QuadFacing(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d, const glm::vec3& facing) {
  const auto& p = mesh.positions;
  // The sum of both triangles' normals still gives a direction when one of them has no area, as
  // happens in the ring's end rounding where points of a corner run together.
  const glm::vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]) + glm::cross(p[c] - p[a], p[d] - p[a]);
  if (glm::dot(n, facing) < 0) {
    // Reversing the order keeps the diagonal a-c, so the surface is split the same way in either
    // case.
    mesh.AddQuad(a, d, c, b);
  } else {
    mesh.AddQuad(a, b, c, d);
  }
}

void TriangleFacing(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& facing) {
  const auto& p = mesh.positions;
  if (glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), facing) < 0) {
    mesh.AddTriangle(a, c, b);
  } else {
    mesh.AddTriangle(a, b, c);
  }
}

// A point of the ring's cylindrical frame: radius, angle about y from +x, height.
glm::vec3 Radial(float angle) {
  // Angle 0 is +x and 90 degrees is -z, so angles grow counter-clockwise seen from above.
  return {std::cos(angle), 0, -std::sin(angle)};
}

// RecalculateBounds leaves the version alone, so it is raised here once the arrays are complete.
void Finish(Mesh& mesh) {
  mesh.RecalculateBounds();
  ++mesh.version;
}

}  // namespace

void RingSector(Mesh& mesh, float inner, float outer, float angleDegrees, float thickness, float bevel,
                int arcSegments, int bevelSegments, bool roundEnds) {
  mesh.Clear();
  if (outer < inner) std::swap(inner, outer);
  // Keeps the hole open, so the radii that `limit` divides by stay above zero.
  inner = std::max(inner, 1e-3f);
  thickness = std::max(thickness, 1e-4f);
  // The sector is centred on +x: 90 degrees runs from -45 to +45.
  const float halfAngle = glm::radians(std::clamp(angleDegrees, 0.1f, 360.0f)) * 0.5f;
  // Staying under half the width and half the thickness keeps the rounded corners from
  // overlapping. With inner 1, outer 2 and thickness 0.2 the largest bevel is 0.098.
  const float b = std::clamp(bevel, 0.0f, 0.49f * std::min({outer - inner, thickness, inner * 2}));
  // Without a bevel each corner still gets two points, in one place but with different normals,
  // which makes the edge hard.
  const int k = b > 0 ? std::max(1, bevelSegments) : 1;
  // By default one segment covers at most 5 degrees, so a 90 degree sector gets 18.
  const int n = arcSegments > 0 ? arcSegments : std::max(1, static_cast<int>(std::ceil(angleDegrees / 5.0f)));

  // The cross-section in the (radius, height) plane: a rectangle with rounded corners, walked outer-top,
  // inner-top, inner-bottom, outer-bottom. Each point keeps the centre of its corner's rounding.
  struct ProfilePoint {
    glm::vec2 centre, normal;
    float v;
  };
  const float ht = thickness * 0.5f;
  const glm::vec2 centres[4] = {
      {outer - b, ht - b}, {inner + b, ht - b}, {inner + b, -ht + b}, {outer - b, -ht + b}};
  std::vector<ProfilePoint> profile;
  for (int j = 0; j < 4; ++j) {
    for (int s = 0; s <= k; ++s) {
      // Corner j covers the quarter turn that starts at j * 90 degrees. With k = 2, the middle
      // point of corner 1 lies at 1.5 * 90 = 135 degrees, pointing up and inward.
      const float phi = (static_cast<float>(j) + static_cast<float>(s) / static_cast<float>(k)) * kPi * 0.5f;
      profile.push_back({centres[j], {std::cos(phi), std::sin(phi)}, 0});
    }
  }
  const int count = static_cast<int>(profile.size());
  float perimeter = 0;
  for (int p = 0; p < count; ++p) {
    // Texture v is the distance walked so far, divided by the whole outline below. A hard-edged
    // section 1 wide and 0.5 thick has outline 3, so the inner-top corner gets 1/3.
    profile[p].v = perimeter;
    const ProfilePoint& a = profile[p];
    const ProfilePoint& c = profile[(p + 1) % count];
    perimeter += glm::length((c.centre + b * c.normal) - (a.centre + b * a.normal));
  }
  for (ProfilePoint& point : profile) point.v /= std::max(perimeter, 1e-6f);

  // Each corner sweeps between the two planes that lie `b` inside the end cuts, so the rounding of the
  // ends below meets the cut planes exactly.
  auto limit = [&](float radius) {
    // A point at this radius lies `b` from a plane through the axis when it is asin(b / radius)
    // short of it. For b = 0.1 that is 30 degrees at radius 0.2 but only about 5.7 at radius 1, so
    // inner corners stop earlier. Flat or unbevelled ends sweep the full half angle.
    return halfAngle - (b > 0 && roundEnds ? std::asin(std::min(1.0f, b / radius)) : 0.0f);
  };
  auto centre3 = [](const glm::vec2& c, float angle) { return Radial(angle) * c.x + glm::vec3(0, c.y, 0); };
  auto normal3 = [](const glm::vec2& nrm, float angle) {
    return glm::normalize(Radial(angle) * nrm.x + glm::vec3(0, nrm.y, 0));
  };

  // The swept surface.
  const uint32_t sweepStart = static_cast<uint32_t>(mesh.positions.size());
  for (int i = 0; i <= n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(n);
    for (const ProfilePoint& point : profile) {
      const float lim = limit(point.centre.x);
      // Runs from -lim to +lim. Corners with different limits reach their own ends at the same
      // step i, so every row has the same number of points.
      const float angle = -lim + 2 * lim * u;
      const glm::vec3 normal = normal3(point.normal, angle);
      mesh.AddVertex(centre3(point.centre, angle) + b * normal, normal, {u, point.v});
    }
  }
  for (int i = 0; i < n; ++i) {
    for (int p = 0; p < count; ++p) {
      // With hard edges a corner's two points share a position: no quad between them.
      if (b == 0 && p % (k + 1) != k) continue;
      const int q = (p + 1) % count;
      const uint32_t a = sweepStart + i * count + p, bb = sweepStart + i * count + q;
      const uint32_t c = sweepStart + (i + 1) * count + q, d = sweepStart + (i + 1) * count + p;
      const auto& nm = mesh.normals;
      // The summed vertex normals point out of the solid here, which makes them the facing
      // direction.
      QuadFacing(mesh, a, bb, c, d, nm[a] + nm[bb] + nm[c] + nm[d]);
    }
  }

  // The two ends: rounded toward the cut plane, then closed by a flat cap in it.
  for (int end = 0; end < 2; ++end) {
    const float sign = end == 0 ? -1.0f : 1.0f;
    const float cut = sign * halfAngle;
    // The direction in which the angle grows at the cut, reversed for the first end so that it
    // points away from the sector.
    const glm::vec3 outward = glm::vec3(-std::sin(cut), 0, -std::cos(cut)) * sign;
    if (b > 0 && !roundEnds) {
      // A flat cap over the whole cross-section, rounded corners included.
      const uint32_t centre =
          mesh.AddVertex(centre3({(inner + outer) * 0.5f, 0}, cut), outward, {0.5f, 0.5f});
      for (const ProfilePoint& point : profile)
        mesh.AddVertex(centre3(point.centre + b * point.normal, cut), outward,
                       {(point.centre.x + b * point.normal.x - inner) / (outer - inner),
                        (point.centre.y + b * point.normal.y + ht) / thickness});
      // A fan around the middle of the section covers it fully because the outline is convex. Rim
      // vertices start right after the centre, and the modulo closes the loop.
      for (int p = 0; p < count; ++p)
        TriangleFacing(mesh, centre, centre + 1 + p, centre + 1 + (p + 1) % count, outward);
      continue;
    }
    if (b > 0) {
      const uint32_t start = static_cast<uint32_t>(mesh.positions.size());
      for (int q = 0; q <= k; ++q) {
        const float phi = static_cast<float>(q) / static_cast<float>(k) * kPi * 0.5f;
        for (const ProfilePoint& point : profile) {
          const float angle = sign * limit(point.centre.x);
          // Turns the normal from the profile's own direction at q = 0, where it meets the end of
          // the sweep, to straight outward at q = k. There the points of one corner all meet at a
          // single spot in the cut plane.
          const glm::vec3 normal =
              glm::normalize(std::cos(phi) * normal3(point.normal, angle) + std::sin(phi) * outward);
          mesh.AddVertex(centre3(point.centre, angle) + b * normal, normal, {end, point.v});
        }
      }
      for (int q = 0; q < k; ++q) {
        for (int p = 0; p < count; ++p) {
          const int r = (p + 1) % count;
          const uint32_t a = start + q * count + p, bb = start + q * count + r;
          const uint32_t c = start + (q + 1) * count + r, d = start + (q + 1) * count + p;
          const auto& nm = mesh.normals;
          QuadFacing(mesh, a, bb, c, d, nm[a] + nm[bb] + nm[c] + nm[d]);
        }
      }
    }
    uint32_t cap[4];
    for (int j = 0; j < 4; ++j) {
      const float angle = sign * limit(centres[j].x);
      // Moving `b` outward brings the corner centre exactly into the cut plane, where the rounding
      // ended. With b = 0 the four points are the plain corners of the section.
      const glm::vec3 position = centre3(centres[j], angle) + b * outward;
      cap[j] = mesh.AddVertex(position, outward,
                              {(centres[j].x - inner) / (outer - inner), (centres[j].y + ht) / thickness});
    }
    QuadFacing(mesh, cap[0], cap[1], cap[2], cap[3], outward);
  }
  Finish(mesh);
}

void Cylinder(Mesh& mesh, float radius, float height, int segments) {
  mesh.Clear();
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  // One column more than there are segments: the last repeats the first position with u = 1
  // instead of 0, so the texture does not run backwards across the seam.
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 d = Radial(u * 2 * kPi);
    mesh.AddVertex(d * radius + glm::vec3(0, -h, 0), d, {u, 0});
    mesh.AddVertex(d * radius + glm::vec3(0, h, 0), d, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    // Vertices alternate bottom and top, so a and b form this column and d and c the next.
    const uint32_t a = i * 2, b = a + 1, c = a + 3, d = a + 2;
    QuadFacing(mesh, a, b, c, d, mesh.normals[a] + mesh.normals[d]);
  }
  for (int cap = 0; cap < 2; ++cap) {
    const glm::vec3 up(0, cap == 0 ? -1.0f : 1.0f, 0);
    // Caps have their own rim vertices, because their normals point along y while those of the
    // side point outward.
    const uint32_t centre = mesh.AddVertex(up * h, up, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
      const glm::vec3 d = Radial(static_cast<float>(i) / static_cast<float>(segments) * 2 * kPi);
      mesh.AddVertex(d * radius + up * h, up, {0.5f + d.x * 0.5f, 0.5f - d.z * 0.5f});
    }
    for (int i = 0; i < segments; ++i) TriangleFacing(mesh, centre, centre + 1 + i, centre + 2 + i, up);
  }
  Finish(mesh);
}

void Sphere(Mesh& mesh, float radius, int segments, int rings) {
  mesh.Clear();
  segments = std::max(3, segments);
  // With at least two rings, the row at the bottom pole and the row at the top pole are different
  // rows, as the branches below expect.
  rings = std::max(2, rings);
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float polar = v * kPi;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      // The polar angle starts at the bottom: v = 0 gives y = -radius and v = 1 gives +radius.
      const glm::vec3 d = Radial(u * 2 * kPi) * std::sin(polar) + glm::vec3(0, -std::cos(polar), 0);
      mesh.AddVertex(d * radius, d, {u, v});
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // With 4 segments a row holds 5 vertices, so r = 1, s = 2 gives a = 7, b = 8, c = 13, d =
      // 12.
      const uint32_t a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
      const glm::vec3 facing = mesh.normals[a] + mesh.normals[b] + mesh.normals[c] + mesh.normals[d];
      if (r == 0) {
        TriangleFacing(mesh, a, c, d, facing);  // the bottom pole's quads are triangles
      } else if (r == rings - 1) {
        // In the top row c and d share the pole's position, so one triangle fills the cell.
        TriangleFacing(mesh, a, b, c, facing);
      } else {
        QuadFacing(mesh, a, b, c, d, facing);
      }
    }
  }
  Finish(mesh);
}

void Box(Mesh& mesh, const glm::vec3& size) {
  mesh.Clear();
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      const glm::vec3 n = axes[axis] * static_cast<float>(sign);
      // The next two axes in cyclic order span the face. Their cross product is the positive axis,
      // so QuadFacing has to flip the three faces with sign -1.
      const glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      const glm::vec3 centre = n * h;
      const glm::vec3 du = u * h, dv = v * h;
      const uint32_t a = mesh.AddVertex(centre - du - dv, n, {0, 0});
      const uint32_t b = mesh.AddVertex(centre + du - dv, n, {1, 0});
      const uint32_t c = mesh.AddVertex(centre + du + dv, n, {1, 1});
      const uint32_t d = mesh.AddVertex(centre - du + dv, n, {0, 1});
      QuadFacing(mesh, a, b, c, d, n);
    }
  }
  Finish(mesh);
}

void Quad(Mesh& mesh, const glm::vec2& size, bool horizontal) {
  mesh.Clear();
  const glm::vec2 h = size * 0.5f;
  // Texture coordinates put the image upright: seen from the front, v runs up (or toward -z).
  const glm::vec3 right(1, 0, 0), up = horizontal ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
  // Equals right cross up in both cases: +y for a flat quad, +z for an upright one. Only that side
  // is the front.
  const glm::vec3 n = horizontal ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  const uint32_t a = mesh.AddVertex(-right * h.x - up * h.y, n, {0, 0});
  const uint32_t b = mesh.AddVertex(right * h.x - up * h.y, n, {1, 0});
  const uint32_t c = mesh.AddVertex(right * h.x + up * h.y, n, {1, 1});
  const uint32_t d = mesh.AddVertex(-right * h.x + up * h.y, n, {0, 1});
  QuadFacing(mesh, a, b, c, d, n);
  Finish(mesh);
}

void Gem(Mesh& mesh, float radius, float height, int facets) {
  mesh.Clear();
  facets = std::max(3, facets);
  // The heights are fractions measured from the girdle region, not from the middle: a gem of
  // height 1 reaches from -0.65 to 0.35.
  const float top = height * 0.35f, girdleTop = height * 0.08f, girdleBottom = -height * 0.02f;
  const float culet = -height * 0.65f, table = radius * 0.55f;
  auto ring = [&](float r, float y, float turn) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < facets; ++i)
      points.push_back(Radial((static_cast<float>(i) + turn) / static_cast<float>(facets) * 2 * kPi) * r +
                       glm::vec3(0, y, 0));
    return points;
  };
  // Turned by half a facet so that each table corner sits between two girdle corners. With 8
  // facets, table corner 0 is at 22.5 degrees, between girdle corners at 0 and 45.
  const auto tableRing = ring(table, top, 0.5f);
  const auto upper = ring(radius, girdleTop, 0);
  const auto lower = ring(radius, girdleBottom, 0);
  // A point inside the gem. `face` uses it to tell which side of a facet is the outside.
  const glm::vec3 centre(0, (top + culet) * 0.5f, 0);
  // Every facet has its own vertices so that it shades flat and catches the light as one face.
  auto face = [&](std::initializer_list<glm::vec3> corners) {
    std::vector<glm::vec3> p(corners);
    glm::vec3 n(0), mid(0);
    // Adding up the fan's cross products gives the facet's normal direction for three or four
    // corners alike.
    for (size_t i = 1; i + 1 < p.size(); ++i) n += glm::cross(p[i] - p[0], p[i + 1] - p[0]);
    for (const glm::vec3& q : p) mid += q / static_cast<float>(p.size());
    // A normal that points toward the inner centre means the corners run the wrong way, so order
    // and normal are reversed together.
    if (glm::dot(n, mid - centre) < 0) {
      std::reverse(p.begin(), p.end());
      n = -n;
    }
    n = glm::normalize(n);
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (const glm::vec3& q : p) mesh.AddVertex(q, n, {0.5f + q.x / (2 * radius), 0.5f - q.z / (2 * radius)});
    for (uint32_t i = 1; i + 1 < p.size(); ++i) mesh.AddTriangle(first, first + i, first + i + 1);
  };
  {
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (const glm::vec3& q : tableRing)
      mesh.AddVertex(q, {0, 1, 0}, {0.5f + q.x / (2 * radius), 0.5f - q.z / (2 * radius)});
    // The flat top is a fan from its first corner, facets - 2 triangles in all.
    for (int i = 1; i + 1 < facets; ++i) TriangleFacing(mesh, first, first + i, first + i + 1, {0, 1, 0});
  }
  for (int i = 0; i < facets; ++i) {
    const int j = (i + 1) % facets;
    // Each step adds two crown triangles, one girdle quad and one triangle down to the bottom tip.
    // With 8 facets that is 40 triangles, plus 6 for the table.
    face({upper[i], upper[j], tableRing[i]});
    face({tableRing[i], upper[j], tableRing[j]});
    face({upper[i], upper[j], lower[j], lower[i]});
    face({lower[i], lower[j], glm::vec3(0, culet, 0)});
  }
  Finish(mesh);
}

}  // namespace engine::MeshShapes
