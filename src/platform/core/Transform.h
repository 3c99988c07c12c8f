// Transform: position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
// World matrices are cached and recomputed only when the transform or an ancestor changed.
#pragma once

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

class Transform : public Component {
  ENGINE_OBJECT(Transform, Component)

 public:
  Transform() = default;

  // Local pose.
  const glm::vec3& LocalPosition() const {
    EnsureWorld();  // a RectTransform takes its position from the layout
    return localPosition;
  }
  virtual void SetLocalPosition(const glm::vec3& value);
  const glm::quat& LocalRotation() const { return localRotation; }
  void SetLocalRotation(const glm::quat& value);
  glm::vec3 LocalEulerAngles() const;  // degrees
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& LocalScale() const { return localScale; }
  void SetLocalScale(const glm::vec3& value);

  // World pose.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& value);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& value);
  glm::vec3 EulerAngles() const;
  glm::vec3 LossyScale() const;
  const glm::mat4& LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  glm::vec3 TransformDirection(const glm::vec3& direction) const;
  glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }
  glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
  glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
  void Rotate(const glm::vec3& eulerDegrees);  // in local space
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  // Whether this is a RectTransform (cheaper than a cast on layout walks).
  bool IsRect() const { return isRect; }

  // Hierarchy.
  Transform* Parent() const { return parent; }
  // Re-parents; with worldPositionStays the world pose is kept, else the local pose.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children.size()); }
  [[nodiscard]] Transform* GetChild(int index) const;
  // Its children, in recycled blocks like the object itself.
  using ChildList = std::vector<Transform*, RecycledAllocator<Transform*>>;
  const ChildList& Children() const { return children; }
  // Room for `count` children, so objects parented here later (pooled ones) do not allocate.
  void ReserveChildren(size_t count) { children.reserve(count); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Finds a descendant by a path of names separated by "/".
  [[nodiscard]] Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  Transform* Root();

  // Marks this transform and its subtree as needing new world matrices.
  void MarkDirty();

 protected:
  // Marks this transform's matrices stale, with its whole subtree.
  void Invalidate() {
    dirty = false;
    MarkDirty();
  }
  // Recomputes the cached local matrix; RectTransform derives its position from the layout first.
  virtual void UpdateLocal();

  glm::vec3 localPosition{0, 0, 0};
  glm::quat localRotation{1, 0, 0, 0};
  glm::vec3 localScale{1, 1, 1};
  bool isRect = false;  // set by RectTransform

 private:
  friend class GameObject;
  friend class Scene;
  friend class Cloner;
  friend class Lifecycle;

  void DetachFromParent();
  void EnsureWorld() const;

  Transform* parent = nullptr;
  ChildList children;
  mutable glm::mat4 world{1.0f};
  mutable bool dirty = true;
};

}  // namespace engine
