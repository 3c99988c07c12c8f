/*
 * Turns the scene's renderables into an ordered list of draw batches for one camera or one UI
 * island. Build and BuildIsland reset the plan and set the view, frustum and light; Collect then
 * reads these to pick visible items and split them into opaque and transparent lists, which
 * PlanOpaque and PlanTransparent sort and merge. Batches refer by first and count to ranges in two
 * shared arrays: matrices in `instances` and groups of four vertices in `quads`. Batch order is
 * drawing order, with sky first, then opaque, then transparent.
 */
#include "platform/render/RenderPlan.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/ShaderCatalog.h"
#include "platform/render/Skybox.h"
#include "platform/render/TrailRenderer.h"

namespace engine {

namespace {

uint32_t PackColor(const Color& c) {
  auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

// Takes the longest axis column, so a scale of (1, 3, 2) gives 3 and a bounding sphere grown by it
// is not too small along any axis. Comparing squares needs just one root.
float MaxScale(const glm::mat4& m) {
  return std::sqrt(
      std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// `r` and `u` are half extents. The corners go round the quad in order, and PlanTransparent counts
// on exactly four vertices for each quad.
void PushQuad(std::vector<DynamicVertex>& out, const glm::vec3& c, const glm::vec3& r, const glm::vec3& u,
              uint32_t color) {
  out.push_back({c - r - u, {0, 0}, color});
  out.push_back({c + r - u, {1, 0}, color});
  out.push_back({c + r + u, {1, 1}, color});
  out.push_back({c - r + u, {0, 1}, color});
}

}  // namespace

RenderPlan::RenderPlan() {
  instances.reserve(2048);
  quads.reserve(4096);
  batches.reserve(64);
  opaqueItems.reserve(2048);
  transparentItems.reserve(256);
  materialInfos.reserve(32);
}

// A static, built on first use, because items and batches keep its address.
const Material& RenderPlan::DefaultMaterial() {
  static const Material material("Lit");
  return material;
}

const Material& RenderPlan::DefaultParticleMaterial() {
  static const Material material("Particle");
  return material;
}

// Looks up a material's shader and queue once per plan; the version is part of the key, so a
// changed material gets a fresh entry. The reference points into a vector that the next call may
// move, so use it before calling again.
const RenderPlan::MaterialInfo& RenderPlan::Describe(const Material* material) {
  for (const MaterialInfo& info : materialInfos)
    if (info.material == material && info.version == material->Version()) return info;
  materialInfos.push_back({material, material->Version(), &ShaderCatalog::Get(material->shader),
                           ShaderCatalog::QueueOf(*material)});
  return materialInfos.back();
}

// Clearing a vector keeps its capacity, so later plans reuse the memory of earlier ones.
void RenderPlan::Begin() {
  instances.clear();
  quads.clear();
  batches.clear();
  opaqueItems.clear();
  transparentItems.clear();
  materialInfos.clear();
  hasSky = false;
  occluded = 0;
}

void RenderPlan::SetFrustum() {
  // Frustum planes from the rows of the view-projection matrix, pointing inward.
  const glm::mat4& m = viewProjection;
  // glm stores matrices by column, so a row is gathered across the four columns.
  auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 planeRows[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  // With normals of length 1, a plane's dot product is a true distance that Collect can compare
  // with a radius. The lower limit avoids dividing by zero.
  for (int i = 0; i < 6; ++i)
    planes[i] = planeRows[i] / std::max(glm::length(glm::vec3(planeRows[i])), 1e-8f);
}

void RenderPlan::SetLight() {
  if (const Light* light = Light::Main()) {
    toLight = -light->Direction();
    lightColor = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
    ambient = glm::vec3(light->ambient.r, light->ambient.g, light->ambient.b);
  } else {
    // Without a main light a fixed direction and grey colours are used, so lit pieces still get
    // light.
    toLight = glm::normalize(glm::vec3(0.3f, 0.8f, -0.5f));
    lightColor = glm::vec3(0.6f);
    ambient = glm::vec3(0.5f);
  }
}

// The search starts at the parent, so the transform's own kind does not count. Collect uses this
// to keep UI content out of camera plans.
bool RenderPlan::InUi(const Transform& transform) {
  for (const Transform* t = transform.Parent(); t; t = t->Parent())
    if (t->IsRect()) return true;
  return false;
}

void RenderPlan::Build(const Camera& camera) {
  Begin();
  view = camera.WorldToCameraMatrix();
  projection = camera.ProjectionMatrix();
  viewProjection = projection * view;
  const Transform* t = camera.transform;
  cameraPosition = t->Position();
  cameraForward = t->Forward();
  cameraRight = t->Right();
  cameraUp = t->Up();
  // Under a parallel projection, what covers what depends on depth along the view direction, not
  // on the distance to the camera's position.
  sortAlongAxis = camera.transparencySortMode == TransparencySortMode::Orthographic ||
                  (camera.transparencySortMode == TransparencySortMode::Default && camera.orthographic);
  SetFrustum();
  SetLight();

  // The sky goes first, over the whole view: a plain fill of every pixel is cheaper on software GL
  // than testing the depth of the pixels the pieces left.
  if (camera.clearFlags == CameraClearFlags::Skybox) {
    const Skybox* sky = camera.gameObject->GetComponent<Skybox>();
    if (sky && sky->material && sky->IsEnabled()) {
      DrawBatch b;
      b.kind = DrawBatch::Kind::Sky;
      b.material = sky->material.get();
      b.shader = &ShaderCatalog::Get("Sky");
      batches.push_back(b);
      hasSky = true;
    }
  }
  Collect(camera.cullingMask, nullptr);
  // Has to run between Collect, which fills the opaque list, and PlanOpaque, which turns it into
  // batches.
  if (camera.useOcclusionCulling) CullHidden(camera);
  PlanOpaque();
  PlanTransparent();
}

void RenderPlan::BuildIsland(const Transform& root, const glm::mat4& islandProjection) {
  Begin();
  // The UI's axes: x right and y up in screen pixels, z toward the viewer, who looks along -z.
  view = glm::mat4(1.0f);
  projection = islandProjection;
  viewProjection = projection;
  // Undoes the projection for the middle of the near plane, dividing by w to get a point. The view
  // is the identity here, so this is already a world position.
  const glm::vec4 centre = glm::inverse(projection) * glm::vec4(0, 0, -1, 1);
  cameraPosition = glm::vec3(centre) / centre.w;
  cameraForward = {0, 0, -1};
  cameraRight = {1, 0, 0};
  cameraUp = {0, 1, 0};
  sortAlongAxis = true;
  SetFrustum();
  SetLight();
  // An island takes all layers but only what belongs to `root`.
  Collect(~0u, &root);
  PlanOpaque();
  PlanTransparent();
}

void RenderPlan::Collect(uint32_t cullingMask, const Transform* island) {
  for (const Renderable* r : Renderable::All()) {
    const GameObject* go = r->gameObject;
    // Masking with 31 keeps the shift inside the 32 bits of the mask.
    if (!(cullingMask & (1u << (go->layer & 31)))) continue;
    // An island's plan takes only what is below its root; a camera's plan skips whatever has a
    // rect above it.
    if (island ? !r->transform->IsChildOf(island) : InUi(*r->transform)) continue;
    const Material* material = r->material.get();
    if (r->Kind() == RenderableKind::Mesh) {
      Mesh* mesh = static_cast<const MeshRenderer*>(r)->GetMesh();
      if (!mesh || mesh->indices.empty()) continue;
      if (!material) material = &DefaultMaterial();
      const glm::mat4& world = r->transform->LocalToWorldMatrix();
      const glm::vec3 centre = glm::vec3(world * glm::vec4(mesh->BoundsCenter(), 1));
      const float radius = mesh->BoundingRadius() * MaxScale(world);
      bool visible = true;
      for (const glm::vec4& plane : planes) {
        // Drops the mesh once its bounding sphere lies wholly behind one plane. A sphere near a
        // frustum corner may pass without being seen, which costs a draw but loses nothing.
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
          visible = false;
          break;
        }
      }
      if (!visible) continue;
      const float depthAlong = glm::dot(centre - cameraPosition, cameraForward);
      // Simpler meshes for pieces that cover little of the screen.
      if (mesh->lod) {
        // This element is 0 in a perspective projection and 1 in an orthographic one, where size
        // does not shrink with depth.
        const bool perspective = projection[3][3] == 0;
        // The radius as a share of half the view's height: radius 1 at depth 10 with a 90 degree
        // field of view gives 0.1. The depth limit covers centres at or behind the camera.
        const float screenSize =
            radius * projection[1][1] / (perspective ? std::max(depthAlong, 1e-3f) : 1.0f);
        // Walks down the chain while the piece is smaller than the current mesh's threshold, and
        // never moves to a mesh without indices.
        while (mesh->lod && !mesh->lod->indices.empty() && screenSize < mesh->lodScreenSize)
          mesh = mesh->lod.get();
      }
      const MaterialInfo& info = Describe(material);
      // A shader not made for mesh vertices is swapped for the plain Unlit one; the material stays
      // the same.
      const ShaderInfo* shader =
          info.shader->geometry == ShaderGeometry::Mesh ? info.shader : &ShaderCatalog::Get("Unlit");
      const glm::vec3 offset = centre - cameraPosition;
      // The item holds the matrix by address, so it must stay valid and unchanged until planning
      // copies it into `instances`.
      Item item{material,        shader, mesh,       r, &world, info.queue, r->SortingLayerOrder(),
                r->sortingOrder, 0,      r->Serial()};
      // Opaque items use depth along the view for front-to-back order; the others use the camera's
      // sorting rule.
      if (info.queue < 2500) {
        item.depth = depthAlong;
        opaqueItems.push_back(item);
      } else {
        item.depth = sortAlongAxis ? glm::dot(offset, cameraForward) : glm::length(offset);
        transparentItems.push_back(item);
      }
      continue;
    }
    // Particles and trails: quads made on the CPU, always transparent.
    if (r->Kind() == RenderableKind::Particles) {
      // Particles and trails get no frustum test; just empty ones are left out.
      const ParticleSystem* system = static_cast<const ParticleSystemRenderer*>(r)->GetSystem();
      if (!system || system->ParticleCount() == 0) continue;
    } else if (static_cast<const TrailRenderer*>(r)->Points().empty()) {
      continue;
    }
    if (!material) material = &DefaultParticleMaterial();
    const MaterialInfo& info = Describe(material);
    const ShaderInfo* shader =
        info.shader->geometry == ShaderGeometry::Dynamic ? info.shader : &ShaderCatalog::Get("Particle");
    // The object's position stands for the whole system or trail, so it sorts as one item wherever
    // its particles are.
    const glm::vec3 offset = r->transform->Position() - cameraPosition;
    const float depth = sortAlongAxis ? glm::dot(offset, cameraForward) : glm::length(offset);
    transparentItems.push_back({material, shader, nullptr, r, nullptr, info.queue, r->SortingLayerOrder(),
                                r->sortingOrder, depth, r->Serial()});
  }
}

void RenderPlan::CullHidden(const Camera& camera) {
  // Nearest first, so every piece is tested against the pieces in front of it.
  std::sort(opaqueItems.begin(), opaqueItems.end(), [](const Item& a, const Item& b) {
    // The serial settles ties, so pieces at equal depth keep the same order from frame to frame.
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.serial < b.serial;
  });
  occlusion.Begin(viewProjection, camera.PixelWidth(), camera.PixelHeight());
  size_t kept = 0;
  for (size_t i = 0; i < opaqueItems.size(); ++i) {
    const Item& item = opaqueItems[i];
    if (!occlusion.MayBeVisible(*item.world, item.mesh->boundsMin, item.mesh->boundsMax)) {
      ++occluded;
      continue;
    }
    // Only what hides for certain hides others: solid pieces that write depth and show their fronts.
    if (item.queue < 2450 && item.shader->depthWrite && item.shader->cullBack &&
        ShaderCatalog::BlendOf(*item.material) == BlendMode::Opaque) {
      // Following the chain to its last mesh with indices gives the same occluder whichever level
      // Collect chose to draw.
      const Mesh* simplest = item.mesh;
      while (simplest->lod && !simplest->lod->indices.empty()) simplest = simplest->lod.get();
      occlusion.AddOccluder(*item.world, *simplest);
    }
    // Survivors move forward in place. `kept` never passes `i`, so no item is overwritten before
    // it has been read.
    opaqueItems[kept++] = item;
  }
  opaqueItems.resize(kept);
}

void RenderPlan::PlanOpaque() {
  std::sort(opaqueItems.begin(), opaqueItems.end(), [](const Item& a, const Item& b) {
    // Sorting by queue, shader, material and mesh puts items that can share a draw side by side:
    // ten crates of one mesh and material become one batch with count 10. Pointer order has no
    // meaning beyond grouping. Within a group nearer pieces come first, so they can hide pixels of
    // those behind.
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.shader != b.shader) return a.shader < b.shader;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.serial < b.serial;
  });
  for (const Item& item : opaqueItems) {
    if (batches.empty() || batches.back().material != item.material || batches.back().mesh != item.mesh ||
        batches.back().shader != item.shader) {
      StartBatch(DrawBatch::Kind::Instanced, item, static_cast<uint32_t>(instances.size()));
    }
    // Matrices are appended in item order, so a batch's range in `instances` has no gaps.
    instances.push_back(*item.world);
    ++batches.back().count;
  }
}

void RenderPlan::PlanTransparent() {
  std::sort(transparentItems.begin(), transparentItems.end(), [](const Item& a, const Item& b) {
    // Layer, order and queue outrank depth; after them farther items come first, as blending needs
    // what lies behind to be drawn already.
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.serial < b.serial;
  });
  // Keeps a transparent item from joining the last sky or opaque batch.
  const size_t firstTransparent = batches.size();
  for (const Item& item : transparentItems) {
    DrawBatch* last = batches.size() > firstTransparent ? &batches.back() : nullptr;
    if (item.mesh) {
      // Only neighbours in the sorted order are merged, since joining items across another one
      // would change how they blend.
      if (!last || last->kind != DrawBatch::Kind::Instanced || last->material != item.material ||
          last->mesh != item.mesh || last->first + last->count != instances.size()) {
        last = &StartBatch(DrawBatch::Kind::Instanced, item, static_cast<uint32_t>(instances.size()));
      }
      instances.push_back(*item.world);
      ++last->count;
      continue;
    }
    // Counted in quads, not vertices, as are `first` and `count` of a quad batch.
    const uint32_t before = static_cast<uint32_t>(quads.size() / 4);
    if (item.renderer->Kind() == RenderableKind::Particles) {
      AddParticles(*item.renderer);
    } else {
      AddTrail(*item.renderer);
    }
    const uint32_t added = static_cast<uint32_t>(quads.size() / 4) - before;
    // A trail may add no quads at all, and then no empty batch is started.
    if (added == 0) continue;
    if (!last || last->kind != DrawBatch::Kind::Quads || last->material != item.material ||
        last->first + last->count != before) {
      last = &StartBatch(DrawBatch::Kind::Quads, item, before);
    }
    last->count += added;
  }
}

// The reference holds until the next batch is added, which may move the vector's contents.
DrawBatch& RenderPlan::StartBatch(DrawBatch::Kind kind, const Item& item, uint32_t first) {
  DrawBatch& batch = batches.emplace_back();
  batch.kind = kind;
  batch.material = item.material;
  batch.shader = item.shader;
  batch.mesh = item.mesh;  // none for quads
  batch.first = first;
  return batch;
}

// Appends one world-space quad per particle; the render mode decides its two axes.
void RenderPlan::AddParticles(const Renderable& renderer) {
  const auto& pr = static_cast<const ParticleSystemRenderer&>(renderer);
  const ParticleSystem* system = pr.GetSystem();
  const glm::mat4 toWorld = system->SimulationToWorld();
  const glm::mat3 toWorld3(toWorld);
  const float sizeScale = system->SizeScale();
  const glm::vec3 flatRight(1, 0, 0), flatUp(0, 0, 1);
  // Flattening the camera's right onto the ground lets upright quads turn only about the vertical.
  // If the camera's right is itself vertical, the x axis is used.
  glm::vec3 uprightRight(cameraRight.x, 0, cameraRight.z);
  uprightRight = glm::length(uprightRight) > 1e-5f ? glm::normalize(uprightRight) : glm::vec3(1, 0, 0);
  for (const Particle& p : system->Particles()) {
    const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(p.position, 1));
    const float half = system->ParticleSize(p) * sizeScale * 0.5f;
    const uint32_t color = PackColor(system->ParticleColor(p));
    glm::vec3 right = cameraRight, up = cameraUp;
    switch (pr.renderMode) {
      case ParticleRenderMode::HorizontalBillboard:
        right = flatRight;
        up = flatUp;
        break;
      case ParticleRenderMode::VerticalBillboard:
        right = uprightRight;
        up = glm::vec3(0, 1, 0);
        break;
      case ParticleRenderMode::Stretch: {
        const glm::vec3 v = toWorld3 * p.velocity;
        const float speed = glm::length(v);
        if (speed > 1e-5f) {
          const glm::vec3 axis = v / speed;
          // A side at right angles to both the motion and the line to the camera turns the quad
          // about its motion to face the viewer. For a particle flying straight along that line
          // the product is zero, so the camera's right is used.
          glm::vec3 side = glm::cross(axis, cameraPosition - centre);
          side = glm::length(side) > 1e-6f ? glm::normalize(side) : cameraRight;
          // Half the length: size 1, lengthScale 2, speed 5 and velocityScale 0.1 give 1 + 0.25 =
          // 1.25, so the quad is 2.5 long.
          const float length = half * pr.lengthScale + speed * pr.velocityScale * 0.5f;
          PushQuad(quads, centre, side * half, axis * length, color);
          // Stretched quads follow their motion and skip the particle's rotation. Particles almost
          // at rest have no direction and are drawn as camera-facing quads below.
          continue;
        }
        break;
      }
      case ParticleRenderMode::Billboard:
        break;
    }
    if (p.rotation != 0) {
      const float c = std::cos(p.rotation), s = std::sin(p.rotation);
      // Turns both axes within the quad's plane: at 90 degrees right becomes up, and up becomes
      // minus right. `r` is kept apart because the next line still needs the old right.
      const glm::vec3 r = right * c + up * s;
      up = up * c - right * s;
      right = r;
    }
    PushQuad(quads, centre, right * half, up * half, color);
  }
}

// Builds a ribbon of one quad between each pair of neighbouring points, so three stored points and
// the object's position make three quads.
void RenderPlan::AddTrail(const Renderable& renderer) {
  const auto& trail = static_cast<const TrailRenderer&>(renderer);
  const auto& points = trail.Points();
  const double now = engine::Time::TimeSinceStart();
  const glm::vec3 head = trail.transform->Position();
  const size_t count = points.size() + 1;  // the object's position closes the trail
  // A trail time of 0 would divide by zero when ages are worked out.
  if (count < 2 || trail.time <= 0) return;
  auto pointAt = [&](size_t i) { return i < points.size() ? points[i].position : head; };
  auto ageAt = [&](size_t i) {
    return i < points.size() ? std::clamp(static_cast<float>((now - points[i].born) / trail.time), 0.0f, 1.0f)
                             : 0.0f;
  };
  auto edge = [&](size_t i, glm::vec3& side, uint32_t& color, float& t) {
    const glm::vec3 p = pointAt(i);
    // Inner points take the direction from their previous to their next neighbour, which smooths
    // bends; the two ends use their single neighbour.
    const glm::vec3 tangent = pointAt(std::min(i + 1, count - 1)) - pointAt(i > 0 ? i - 1 : 0);
    // Perpendicular to both the trail and the line to the camera, so the ribbon faces the viewer.
    // Points that coincide give zero and fall back to the camera's right.
    side = glm::cross(tangent, cameraPosition - p);
    const float length = glm::length(side);
    side = length > 1e-6f ? side / length : cameraRight;
    t = ageAt(i);
    side *= trail.WidthAt(t) * 0.5f;
    color = PackColor(trail.ColorAt(t));
  };
  glm::vec3 sideA, sideB;
  uint32_t colorA, colorB;
  float tA, tB;
  edge(0, sideA, colorA, tA);
  for (size_t i = 0; i + 1 < count; ++i) {
    edge(i + 1, sideB, colorB, tB);
    const glm::vec3 a = pointAt(i), b = pointAt(i + 1);
    // The first texture coordinate is the point's age as a share of the trail's time, 0 at the
    // object and 1 at full age; the second runs across the width.
    quads.push_back({a - sideA, {tA, 0}, colorA});
    quads.push_back({b - sideB, {tB, 0}, colorB});
    quads.push_back({b + sideB, {tB, 1}, colorB});
    quads.push_back({a + sideA, {tA, 1}, colorA});
    // The far edge becomes the next quad's near edge, so neighbouring quads meet without a gap and
    // each edge is worked out once.
    sideA = sideB;
    colorA = colorB;
    tA = tB;
  }
}

}  // namespace engine
