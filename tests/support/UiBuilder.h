// UiBuilder: small helpers that build UI trees in code for tests: a scaled canvas and rects placed by
// anchors, position and size, with the usual components.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"

namespace testing_support {

// A root canvas scaled from 720x1280 (matching the width unless told otherwise).
inline engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, float match = 0) {
  engine::GameObject* go = engine::GameObject::Create(name, true);
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->matchWidthOrHeight = match;
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->Refresh();
  return canvas;
}

// A rect under `parent`, anchored at one point (anchorMin == anchorMax) unless `anchorMax` is given.
inline engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name, glm::vec2 position,
                                       glm::vec2 size, glm::vec2 anchorMin = {0.5f, 0.5f},
                                       glm::vec2 anchorMax = {-1, -1}) {
  engine::GameObject* go = engine::GameObject::Create(name, true);
  auto* rect = static_cast<engine::RectTransform*>(go->transform);
  rect->SetParent(parent, false);
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax.x < 0 ? anchorMin : anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

// A rect with an image: something the pointer can hit.
inline engine::Image* MakeImage(engine::Transform* parent, const std::string& name, glm::vec2 position,
                                glm::vec2 size) {
  return MakeRect(parent, name, position, size)->gameObject->AddComponent<engine::Image>();
}

}  // namespace testing_support
