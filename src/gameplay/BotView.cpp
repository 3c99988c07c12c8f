#include "gameplay/BotView.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "gameplay/Hero.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Part.h"
#include "gameplay/PlayGround.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"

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
  // Pieces share a ring evenly: the nearest two centres are one piece apart.
  float step = 360.0f;
  for (int i = 0; i < ring.count; ++i)
    for (int j = i + 1; j < ring.count; ++j)
      step = std::min(step, std::fabs(WrapDegrees(ring.offset[i] - ring.offset[j])));
  ring.halfWidth = ring.count > 1 ? step * 0.5f : 180.0f;
}

}  // namespace

void BotView::Capture(const Hero& hero, double now, const BotView* before, BotView& into) {
  into.time = now;
  into.immortal = PlayModel::stats.isImortal;
  into.rings = 0;
  const float ballAngle = AngleOf(hero.transform->Position());
  for (const auto& handle : PlayGround::Instance()->Obstacles()) {
    if (into.rings == 2) break;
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
