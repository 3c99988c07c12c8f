/*
 * Holds a local pose and a place in the hierarchy, and derives world matrices from them on demand.
 * A setter stores the local value and marks the subtree dirty; the next world read goes through
 * EnsureWorld, which refreshes dirty ancestors first and caches the result. World-space setters
 * convert into the parent's space and end in the local setters. A transform without a parent sits
 * in its scene's root list instead of a child list, so re-parenting and sibling order deal with
 * both.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(Transform, "Transform") {
  type.Field("position", &Transform::localPosition);
  type.Field("rotation", &Transform::localRotation);
  type.Field("scale", &Transform::localScale);
}

// The early return holds because EnsureWorld cleans a parent before its child, so no clean node
// sits below a dirty one.
void Transform::MarkDirty() {
  if (dirty) return;  // a dirty node's subtree is dirty already
  dirty = true;
  for (Transform* child : children) child->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& value) {
  localPosition = value;
  Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& value) {
  localRotation = value;
  Invalidate();
}

glm::vec3 Transform::LocalEulerAngles() const {
  return glm::degrees(glm::eulerAngles(localRotation));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(glm::quat(glm::radians(degrees)));
}

void Transform::SetLocalScale(const glm::vec3& value) {
  localScale = value;
  Invalidate();
}

// Nothing to derive: a plain transform's local pose is what the setters stored.
void Transform::UpdateLocal() {}

void Transform::EnsureWorld() const {
  if (!dirty) return;
  // The parent first: a RectTransform's layout reads its parent's rect.
  if (parent) parent->EnsureWorld();
  // Must come before the pose is read below, since an override may change localPosition. The cast
  // lets a const read refresh the cache.
  const_cast<Transform*>(this)->UpdateLocal();
  // Translation x rotation x scale, written out: the renderer reads a thousand world matrices a frame
  // when a tower turns, and the general matrix products cost several times as much.
  const glm::quat& q = localRotation;
  // Expects a unit quaternion. A quarter turn about z has w = z = 0.707, so zz = wz = 0.5 and the
  // first column becomes (0, 1, 0): x turns onto y.
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  glm::mat4 local(1.0f);
  local[0] = glm::vec4(1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy), 0) * localScale.x;
  local[1] = glm::vec4(2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx), 0) * localScale.y;
  local[2] = glm::vec4(2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy), 0) * localScale.z;
  local[3] = glm::vec4(localPosition, 1);
  if (parent) {
    // Both are affine (last row 0 0 0 1), so the product needs only the upper three rows.
    const glm::mat4& p = parent->LocalToWorldMatrix();
    for (int c = 0; c < 4; ++c) {
      const glm::vec4& l = local[c];
      // l.w is 0 for the three axis columns and 1 for the last, so the parent's translation enters
      // only the position.
      world[c] = p[0] * l.x + p[1] * l.y + p[2] * l.z + p[3] * l.w;
    }
  } else {
    world = local;
  }
  dirty = false;
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
  EnsureWorld();
  return world;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
  return glm::vec3(LocalToWorldMatrix()[3]);
}

// With an unturned, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored as (2,
// 0, 0).
void Transform::SetPosition(const glm::vec3& value) {
  SetLocalPosition(parent ? glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(value, 1)) : value);
}

// Multiplies the local rotations up the chain instead of reading the matrix, so scale cannot
// distort the result.
glm::quat Transform::Rotation() const {
  return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& value) {
  // World is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}

glm::vec3 Transform::EulerAngles() const {
  return glm::degrees(glm::eulerAngles(Rotation()));
}

// Column lengths carry no sign: a scale of -2 reads as 2.
glm::vec3 Transform::LossyScale() const {
  const glm::mat4& m = LocalToWorldMatrix();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1));
}

// Only turns the vector: its length stays, and neither position nor scale applies.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
  return Rotation() * direction;
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  // Multiplied on the right, so the turn is about the transform's own axes, not the parent's.
  SetLocalRotation(localRotation * glm::quat(glm::radians(eulerDegrees)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 from = Position();
  const glm::vec3 forward = target - from;
  // A target this close gives no usable direction to normalize, so the rotation stays as it was.
  if (glm::length(forward) < 1e-6f) return;
  // quatLookAt looks down -z; our forward is +z, so look away from the target.
  SetRotation(glm::quatLookAt(-glm::normalize(forward), worldUp));
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  auto indexIn = [this](const auto& list) {
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
  };
  return parent ? indexIn(parent->children) : indexIn(gameObject->GetScene()->Roots());
}

// The index is clamped after the erase, when the list is one shorter: among four siblings, 9
// becomes 3, the last place.
void Transform::SetSiblingIndex(int index) {
  auto moveIn = [this, index](auto& list) {
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    list.insert(list.begin() + std::clamp(index, 0, static_cast<int>(list.size())), this);
  };
  if (parent)
    moveIn(parent->children);
  else
    moveIn(gameObject->GetScene()->roots);
}

void Transform::SetAsLastSibling() {
  // Larger than a real list gets; the clamp turns it into the end.
  SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

// Goes down one level per name and takes the first child that matches, without trying a later
// sibling of the same name if the rest of the path fails. Empty names are skipped, so "a//b" finds
// the same as "a/b", and an empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : current->children) {
      if (child->gameObject->name == name) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent) t = t->parent;
  return t;
}

// Leaves the transform in neither list: the caller must add it to a new parent or to the roots.
void Transform::DetachFromParent() {
  if (parent) {
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent = nullptr;
  } else {
    gameObject->GetScene()->RemoveRoot(this);
  }
}

// Every refusal comes before the first change, so a rejected call leaves the hierarchy untouched.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent) return;
  // A destruction walks the subtree it marked; an object that left or joined it would be missed.
  if (gameObject->IsDestroyRequested()) {
    Log::Error("Transform.SetParent: '{}' is being destroyed and keeps its parent", gameObject->name);
    return;
  }
  if (newParent && newParent->gameObject->IsDestroyRequested()) {
    Log::Error("Transform.SetParent: '{}' cannot join '{}', which is being destroyed", gameObject->name,
               newParent->gameObject->name);
    return;
  }
  // IsChildOf is true for the transform itself, so this also stops it from becoming its own
  // parent.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("Transform.SetParent: '{}' cannot become a child of its own descendant", gameObject->name);
    return;
  }
  if (newParent && newParent->gameObject->GetScene() != gameObject->GetScene()) {
    Log::Error("Transform.SetParent: '{}' and its new parent belong to different scenes", gameObject->name);
    return;
  }
  // A copy, taken while the old parent still applies; the cache it comes from goes stale below.
  const glm::mat4 oldWorld = LocalToWorldMatrix();
  DetachFromParent();
  parent = newParent;
  if (newParent) {
    newParent->children.push_back(this);
  } else {
    gameObject->GetScene()->AddRoot(this);
  }
  Invalidate();
  if (worldPositionStays) {
    // Solves parent times local = old world for local; without a parent the two are equal.
    const glm::mat4 local = newParent ? newParent->WorldToLocalMatrix() * oldWorld : oldWorld;
    glm::vec3 scale, translation, skew;
    glm::vec4 perspective;
    glm::quat rotation;
    // A matrix that cannot be split, such as one with a zero scale, leaves the local pose
    // unchanged. Skew has no place in a local pose and is dropped.
    if (glm::decompose(local, scale, rotation, translation, skew, perspective)) {
      localScale = scale;
      localRotation = rotation;
      // Set last through the setter, whose invalidation covers the scale and rotation written
      // directly above.
      SetLocalPosition(translation);
    }
  }
  // Comes last, so it works on the new parent and the final pose.
  Lifecycle::RefreshActive(gameObject);
}

}  // namespace engine
