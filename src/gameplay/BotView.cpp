#include "gameplay/BotView.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "gameplay/Hero.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Part.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace Kel {

float WrapDegrees(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees - 180.0f;
}

int BotRingView::PieceUnderBall(float turn) const {
  for (int i = 0; i < count; ++i)
    if (std::fabs(WrapDegrees(offset[i] + turn)) <= halfWidth) return i;
  return -1;
}

bool BotRingView::DeadlyUnderBall(float turn) const {
  const int piece = PieceUnderBall(turn);
  return piece >= 0 && deadly[piece];
}

namespace {

float AngleOf(const glm::vec3& p) {
  return glm::degrees(std::atan2(p.z, p.x));
}

// Half the angle round the vertical axis that a mesh spans. Worked out anew each time: a cache keyed
// by the mesh's address would answer for another mesh once a level's meshes are freed and new ones take
// their place.
float HalfSpan(const engine::Mesh& mesh) {
  float low = 180, high = -180;
  for (const glm::vec3& p : mesh.positions) {
    if (p.x * p.x + p.z * p.z < 1e-6f) continue;
    const float a = AngleOf(p);
    low = std::min(low, a);
    high = std::max(high, a);
  }
  return high > low ? 0.5f * (high - low) : 15.0f;
}

void See(const Obstacle& obstacle, float ballAngle, BotRingView& ring) {
  ring.obstacle = obstacle.GetInstanceId();
  ring.count = 0;
  for (const auto& handle : obstacle.parts) {
    const Part* part = handle.Get();
    if (!part || part->exploded || ring.count == BotRingView::kMaxPieces) continue;
    ring.offset[ring.count] = WrapDegrees(AngleOf(part->VisualCenter()) - ballAngle);
    ring.deadly[ring.count] = part->type == PartType::DeathZone;
    ++ring.count;
  }
  // A ring's pieces share one shape: half the angle its mesh spans round the pole.
  ring.halfWidth = 15;
  for (const auto& handle : obstacle.parts)
    if (const Part* part = handle.Get())
      if (const auto* filter = part->GetComponent<engine::MeshFilter>(); filter && filter->mesh) {
        ring.halfWidth = HalfSpan(*filter->mesh);
        break;
      }
}

}  // namespace

void BotView::Capture(const Hero& hero, double now, const BotView* before, BotView& into) {
  into.time = now;
  into.immortal = PlayModel::stats.isImortal;
  into.rings = 0;
  const float ballAngle = AngleOf(hero.transform->Position());
  for (const auto& handle : PlayGround::Instance()->Obstacles()) {
    if (into.rings == kMaxRings) break;
    if (const Obstacle* obstacle = handle.Get()) See(*obstacle, ballAngle, into.ring[into.rings++]);
  }
  into.drift = before ? before->drift : 0;
  // The motion of the top ring's first piece since the frame before, when it is the same ring.
  if (before && before->rings > 0 && into.rings > 0 && before->ring[0].obstacle == into.ring[0].obstacle &&
      before->ring[0].count > 0 && into.ring[0].count == before->ring[0].count && now > before->time)
    into.drift = WrapDegrees(into.ring[0].offset[0] - before->ring[0].offset[0]) /
                 static_cast<float>(now - before->time);
}

}  // namespace Kel
