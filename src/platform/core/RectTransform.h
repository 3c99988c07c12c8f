// RectTransform: the transform of UI objects. The position comes from the layout: anchors (fractions of
// the parent rect), a pivot, an anchored position (with z carried separately) and a size delta; the
// offsets are the lower-left and upper-right corners relative to the anchors.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Transform.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(const glm::vec2& p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class RectTransform : public Transform {
  ENGINE_OBJECT(RectTransform, Transform)

 public:
  RectTransform() { isRect = true; }

  const glm::vec2& AnchorMin() const { return anchorMin; }
  void SetAnchorMin(const glm::vec2& value);
  const glm::vec2& AnchorMax() const { return anchorMax; }
  void SetAnchorMax(const glm::vec2& value);
  const glm::vec2& Pivot() const { return pivot; }
  void SetPivot(const glm::vec2& value);
  glm::vec2 AnchoredPosition() const { return anchoredPosition; }
  void SetAnchoredPosition(const glm::vec2& value);
  glm::vec3 AnchoredPosition3D() const { return {anchoredPosition.x, anchoredPosition.y, localPosition.z}; }
  void SetAnchoredPosition3D(const glm::vec3& value);
  const glm::vec2& SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(const glm::vec2& value);
  glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  void SetOffsetMin(const glm::vec2& value);
  glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
  void SetOffsetMax(const glm::vec2& value);
  // Sets the size along an axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // The rect in this transform's own space (origin at the pivot).
  Rect GetRect() const;
  // The parent's rect, or an empty rect at the origin when the parent is not a RectTransform.
  Rect ParentRect() const;
  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(glm::vec3 corners[4]) const;
  // Whether a point given in world space (screen pixels for UI) falls inside the rect.
  bool ContainsWorldPoint(const glm::vec2& point) const;
  // Setting the local position moves the anchored position so the layout lands there.
  void SetLocalPosition(const glm::vec3& value) override;

 protected:
  void UpdateLocal() override;

 private:
  glm::vec2 LayoutOrigin() const;  // local position of the pivot with a zero anchored position

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0, 0};
  glm::vec2 sizeDelta{100, 100};
  mutable Rect rect;  // kept with the world matrix: valid whenever the transform is not dirty
};

}  // namespace engine
