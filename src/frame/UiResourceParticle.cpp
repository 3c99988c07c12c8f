#include "frame/UiResourceParticle.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

using engine::AnimationCurve;
using engine::Keyframe;

ENGINE_DEFINE_TYPE(UiResourceParticle, "UiResourceParticle") {
  type.Field("sprite", &UiResourceParticle::sprite);
  type.Field("colorOverLife", &UiResourceParticle::colorOverLife);
  type.Field("sizeOverLife", &UiResourceParticle::sizeOverLife);
  type.Field("rotateOverLife", &UiResourceParticle::rotateOverLife);
  type.Field("velocityOverLife", &UiResourceParticle::velocityOverLife);
  type.Field("noiseOverLife", &UiResourceParticle::noiseOverLife);
  type.Field("life", &UiResourceParticle::life);
}

namespace {

// How many units of sideways wobble a noise curve value of 1 gives.
constexpr float kWobbleUnits = 100;

}  // namespace

UiResourceParticle::UiResourceParticle()
    : sizeOverLife({Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(1, 0)}),
      rotateOverLife({Keyframe(0, 0), Keyframe(1, 0)}),
      velocityOverLife({Keyframe(0, 0), Keyframe(1, 1)}),
      noiseOverLife({Keyframe(0, 0), Keyframe(1, 0)}) {
  // Its rect sits on the counter the particles fly into: it must not take the taps meant for that.
  raycastTarget = false;
  colorOverLife.colorKeys = {{engine::Color::White(), 0}, {engine::Color::White(), 1}};
  colorOverLife.alphaKeys = {{1, 0}, {1, 1}};
  quads.reserve(64);
}

void UiResourceParticle::Add(const glm::vec2& startPoint) {
  const float r = engine::Random::Value();
  Quad quad;
  quad.noise = 2 * r - 1;
  quad.start = glm::vec3(startPoint, 0);
  // (0, 0, 1) x start; a start at the origin has no side to wobble to.
  const glm::vec3 side(-startPoint.y, startPoint.x, 0);
  const float length = glm::length(side);
  quad.right = length > 0 ? side / length : glm::vec3(0);
  quad.position = quad.start;
  quads.push_back(quad);
}

void UiResourceParticle::Update() {
  std::erase_if(quads, [](const Quad& q) { return q.age > 1; });
  if (quads.empty()) return;
  // Real time: a burst into a counter goes on over a paused game.
  const float step = life > 0 ? engine::Time::UnscaledDeltaTime() / life : 2.0f;
  int arrived = 0;
  for (Quad& q : quads) {
    const bool flying = q.age <= 1;
    q.age += step;
    if (flying && q.age > 1) ++arrived;
    const float v = velocityOverLife.Evaluate(q.age);
    const float travel = std::clamp(v, 0.0f, 1.0f);
    q.position = q.start * (1 - travel) + q.right * (q.noise * noiseOverLife.Evaluate(v) * kWobbleUnits);
  }
  if (arrived > 0) onArrived(arrived);
}

std::shared_ptr<engine::Texture> UiResourceParticle::UiTexture() const {
  return sprite ? sprite->texture : nullptr;
}

void UiResourceParticle::BuildUiMesh(engine::UiQuadSink& sink) const {
  const engine::RectTransform* rect = GetRectTransform();
  if (!rect || quads.empty()) return;
  const engine::Rect area = rect->GetRect();
  const float hw = area.width * 0.5f, hh = area.height * 0.5f;
  // The sprite's part of its texture, v up from the bottom; all zero without a sprite.
  glm::vec2 uvMin(0), uvMax(0);
  if (sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0) {
    const float tw = static_cast<float>(sprite->texture->width);
    const float th = static_cast<float>(sprite->texture->height);
    uvMin = {sprite->rect.x / tw, 1 - (sprite->rect.y + sprite->rect.w) / th};
    uvMax = {(sprite->rect.x + sprite->rect.z) / tw, 1 - sprite->rect.y / th};
  }
  const glm::vec2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
  const glm::vec2 shape[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
  for (const Quad& q : quads) {
    if (q.age < 0 || q.age > 1) continue;
    const float s = sizeOverLife.Evaluate(q.age);
    const float angle = q.noise * rotateOverLife.Evaluate(q.age);
    const float c = std::cos(angle), n = std::sin(angle);
    glm::vec2 corners[4];
    for (int k = 0; k < 4; ++k) {
      const glm::vec2 p = shape[k] * s;
      corners[k] = glm::vec2(p.x * c - p.y * n, p.x * n + p.y * c) + glm::vec2(q.position);
    }
    // The UI plan multiplies the graphic's own colour in.
    sink.Quad(corners, uvs, colorOverLife.Evaluate(q.age));
  }
}

}  // namespace Brimel
