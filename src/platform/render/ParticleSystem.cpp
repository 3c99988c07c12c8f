/*
 * Moves particles on the CPU and spawns new ones. Each LateUpdate hands scaled frame time to
 * Simulate, which first ages and moves the living particles, then cuts the step into spans of the
 * cycle for EmitSpan, which has EmitOne create each birth. The flags playing, paused and emitting
 * steer this, and Restart sets them together with the clock and the random seed. EmitOne reads
 * emitWorld and emitRotation, so Emit and Simulate refresh both before calling it. Random values
 * come from one sequence, so adding or reordering draws changes what a fixed seed replays.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(ParticleSystem, "ParticleSystem") {
  type.Field("main", &ParticleSystem::main);
  type.Field("emission", &ParticleSystem::emission);
  type.Field("shape", &ParticleSystem::shape);
  type.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  type.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  type.Field("rotationOverLifetime", &ParticleSystem::rotationOverLifetime);
}

namespace {

constexpr float kGravity = 9.81f;
// Floor for the cycle length: a duration of 0 would divide by zero and leave Simulate's loop using
// up no time.
constexpr float kMinDuration = 0.05f;

// Particle size is one number, so uneven scales are averaged; a mirrored scale of (-2, 1, 3) gives
// 2.
float AverageAbs(const glm::vec3& v) {
  return (std::abs(v.x) + std::abs(v.y) + std::abs(v.z)) / 3.0f;
}

}  // namespace

// Calls fn on this system first, then depth-first on those below, passing through objects that
// have no system of their own.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
  fn(*this);
  if (!withChildren) return;
  // Walks the transforms rather than collecting the systems, so no list is allocated.
  struct Walker {
    static void Visit(Transform* t, F& f) {
      for (Transform* child : t->Children()) {
        if (auto* system = child->gameObject->GetComponent<ParticleSystem>()) f(*system);
        Visit(child, f);
      }
    }
  };
  Walker::Visit(transform, fn);
}

void ParticleSystem::Awake() {
  // A negative maxParticles would become a huge size_t, hence the lower clamp. Above 4096 the
  // vector simply grows; the real limit is checked in EmitOne.
  particles.reserve(static_cast<size_t>(std::clamp(main.maxParticles, 0, 4096)));
}

void ParticleSystem::OnEnable() {
  // Children are left out because each one's own OnEnable and playOnAwake decide for it.
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::LateUpdate() {
  const float dt = main.useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
  // Runs even when the system is stopped, so particles left behind by StopEmitting finish their
  // lives.
  Simulate(dt * main.simulationSpeed);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    // Resuming keeps the clock and the particles. A system still emitting is left alone; one past
    // its cycle with live particles starts over.
    if (s.playing && s.paused) {
      s.paused = false;
    } else if (!s.playing || !s.emitting) {
      s.Restart();
    }
  });
}

void ParticleSystem::Restart() {
  playing = true;
  paused = false;
  emitting = true;
  time = 0;
  rateCarry = 0;
  // A xorshift state of 0 would stay 0 forever, so the lowest bit is forced on; seed 0 starts from
  // 12345.
  rng = main.autoRandomSeed ? (Random::NextUInt() | 1u) : (main.randomSeed * 2654435761u + 12345u) | 1u;
  // Drawn after seeding, so a random delay repeats with a fixed seed too.
  delayLeft = std::max(0.0f, main.startDelay.Evaluate(0, NextRandom()));
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
    s.playing = false;
    s.paused = false;
    s.emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    if (s.playing) s.paused = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles.clear(); });
}

// Has its own walk because ForSelfAndChildren is not const and cannot stop at the first live
// system.
bool ParticleSystem::IsAlive(bool withChildren) const {
  if (IsEmitting() || !particles.empty()) return true;
  if (!withChildren) return false;
  struct Walker {
    static bool Any(const Transform* t) {
      for (const Transform* child : t->Children()) {
        if (auto* system = child->gameObject->GetComponent<ParticleSystem>())
          if (system->IsAlive(false)) return true;
        if (Any(child)) return true;
      }
      return false;
    }
  };
  return Walker::Any(transform);
}

// A xorshift step whose top 24 bits become the result. A float holds these exactly, so the value
// can be 0 but never reaches 1.
float ParticleSystem::NextRandom() {
  rng ^= rng << 13;
  rng ^= rng >> 17;
  rng ^= rng << 5;
  return static_cast<float>(rng >> 8) / static_cast<float>(1u << 24);
}

// Hierarchy takes the full matrix with the parents' scale, Local the world pose with this object's
// own scale. Shape leaves scale out, since EmitOne applies it to the birth position instead.
glm::mat4 ParticleSystem::EmitterMatrix() const {
  switch (main.scalingMode) {
    case ParticleScalingMode::Hierarchy:
      return transform->LocalToWorldMatrix();
    case ParticleScalingMode::Local:
      return glm::scale(
          glm::translate(glm::mat4(1.0f), transform->Position()) * glm::mat4_cast(transform->Rotation()),
          transform->LocalScale());
    case ParticleScalingMode::Shape:
      break;
  }
  return glm::translate(glm::mat4(1.0f), transform->Position()) * glm::mat4_cast(transform->Rotation());
}

glm::mat4 ParticleSystem::SimulationToWorld() const {
  // World-space particles are stored in world coordinates already.
  if (main.simulationSpace == ParticleSimulationSpace::World) return glm::mat4(1.0f);
  return EmitterMatrix();
}

float ParticleSystem::SizeScale() const {
  switch (main.scalingMode) {
    case ParticleScalingMode::Hierarchy:
      return AverageAbs(transform->LossyScale());
    case ParticleScalingMode::Local:
      return main.simulationSpace == ParticleSimulationSpace::World ? AverageAbs(transform->LocalScale())
                                                                    : 1.0f;
    case ParticleScalingMode::Shape:
      break;
  }
  return 1.0f;
}

float ParticleSystem::ParticleSize(const Particle& p) const {
  float size = p.startSize;
  // The particle's fixed random value keeps its pick between two curves steady, so its size does
  // not flicker from frame to frame.
  if (sizeOverLifetime.enabled) size *= sizeOverLifetime.size.Evaluate(p.NormalizedAge(), p.random);
  return size;
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
  Color c = p.startColor;
  if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(p.NormalizedAge(), p.random);
  return c;
}

void ParticleSystem::Emit(int count) {
  // The stored pose may be old, as Simulate refreshes it only on steps that emit.
  emitWorld = EmitterMatrix();
  emitRotation = glm::mat3(emitWorld);
  for (int i = 0; i < count; ++i) EmitOne(0, time);
}

// `age` is how long the particle has lived by the end of the step; `cycleTime` picks the point on
// the start curves. When the system is full the birth is dropped, not postponed.
void ParticleSystem::EmitOne(float age, float cycleTime) {
  if (static_cast<int>(particles.size()) >= main.maxParticles) return;
  const float duration = std::max(main.duration, kMinDuration);
  const float t = std::clamp(cycleTime / duration, 0.0f, 1.0f);
  static constexpr float kTau = glm::two_pi<float>();

  glm::vec3 position(0), direction(0, 0, 1);
  if (shape.enabled) {
    const float thickness = std::clamp(shape.radiusThickness, 0.0f, 1.0f);
    auto unitVector = [this]() {
      // An even z and an even angle together spread the points evenly over the sphere.
      const float z = NextRandom() * 2 - 1, phi = NextRandom() * kTau,
                  r = std::sqrt(std::max(0.0f, 1 - z * z));
      return glm::vec3(r * std::cos(phi), r * std::sin(phi), z);
    };
    switch (shape.shapeType) {
      case ParticleShapeType::Sphere:
      case ParticleShapeType::Hemisphere: {
        direction = unitVector();
        if (shape.shapeType == ParticleShapeType::Hemisphere) direction.z = std::abs(direction.z);
        // Volume grows with the cube of the radius, so at thickness 1 the cube root fills the ball
        // evenly: a draw of 0.125 lands at half the radius. At thickness 0 the result is the full
        // radius.
        position = direction * shape.radius * (1 - thickness * (1 - std::cbrt(NextRandom())));
        break;
      }
      case ParticleShapeType::Cone:
      case ParticleShapeType::Circle: {
        const float phi = NextRandom() * glm::radians(std::clamp(shape.arc, 0.0f, 360.0f));
        // The disc needs a square root, as area grows with the square: at thickness 1 a draw of
        // 0.25 lands halfway out.
        const float fraction = 1 - thickness * (1 - std::sqrt(NextRandom()));
        const glm::vec3 around(std::cos(phi), std::sin(phi), 0);
        position = around * shape.radius * fraction;
        if (shape.shapeType == ParticleShapeType::Circle) {
          direction = around;
        } else {
          // Particles lean out with their distance from the axis, up to the cone's angle at its rim.
          const float lean = shape.radius > 1e-4f ? fraction : std::sqrt(NextRandom());
          // With an angle of 25, a particle born halfway to the rim tilts 12.5 degrees. A cone of
          // nearly no radius has no such distance, so its lean is drawn at random.
          const float tilt = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * lean;
          direction = glm::vec3(around.x * std::sin(tilt), around.y * std::sin(tilt), std::cos(tilt));
        }
        break;
      }
      case ParticleShapeType::Box:
        position = glm::vec3(NextRandom() - 0.5f, NextRandom() - 0.5f, NextRandom() - 0.5f) * shape.boxSize;
        break;
    }
    if (shape.randomDirectionAmount > 0) {
      const glm::vec3 mixed =
          glm::mix(direction, unitVector(), std::clamp(shape.randomDirectionAmount, 0.0f, 1.0f));
      // Two opposite directions can cancel out, and normalizing a zero vector gives NaN; the
      // shape's direction is kept then.
      if (glm::length(mixed) > 1e-5f) direction = glm::normalize(mixed);
    }
    const glm::quat turn(glm::radians(shape.rotation));
    // Scale comes first so it stretches along the shape's own axes; the direction is turned but
    // not scaled.
    position = turn * (position * shape.scale) + shape.position;
    direction = turn * direction;
  }
  if (main.scalingMode == ParticleScalingMode::Shape) position *= transform->LossyScale();

  Particle p;
  p.random = NextRandom();
  p.lifetime = std::max(1e-3f, main.startLifetime.Evaluate(t, NextRandom()));
  p.startSize = main.startSize.Evaluate(t, NextRandom());
  p.rotation = glm::radians(main.startRotation.Evaluate(t, NextRandom()));
  p.startColor = main.startColor.Evaluate(t, NextRandom());
  if (rotationOverLifetime.enabled)
    p.angularVelocity = glm::radians(rotationOverLifetime.angularVelocity.Evaluate(0, p.random));
  const glm::vec3 velocity = direction * main.startSpeed.Evaluate(t, NextRandom());
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    p.position = glm::vec3(emitWorld * glm::vec4(position, 1));
    // This 3x3 matrix carries the emitter's scale as well as its rotation, so in Hierarchy and
    // Local modes the speed is scaled too.
    p.velocity = emitRotation * velocity;
  } else {
    p.position = position;
    p.velocity = velocity;
  }
  // A particle born part-way through a step has already lived the rest of it.
  p.age = std::min(age, p.lifetime);
  // Spreads births within a step along their path: at speed 5 and age 0.01 the particle starts
  // 0.05 further on.
  p.position += p.velocity * p.age;
  if (p.age < p.lifetime) particles.push_back(p);
}

// `from` and `to` lie within one cycle, while `stepEnd` is on the same clock but may pass the
// cycle's end. With a duration of 5, a step of 0.3 starting at 4.9 has stepEnd 5.2, so a birth at
// 4.95 gets age 0.25.
void ParticleSystem::EmitSpan(float from, float to, float stepEnd) {
  const float duration = std::max(main.duration, kMinDuration);
  if (emission.rateOverTime.mode != CurveMode::Constant || emission.rateOverTime.constant > 0) {
    // Fractions carry over between steps: 10 per second in steps of 0.04 s adds 0.4 each, so the
    // third reaches 1.2, emits one and keeps 0.2.
    rateCarry += std::max(0.0f, emission.rateOverTime.Evaluate(from / duration, NextRandom())) * (to - from);
    const int count = static_cast<int>(rateCarry);
    rateCarry -= static_cast<float>(count);
    for (int k = 0; k < count; ++k) {
      const float birth = from + (to - from) * static_cast<float>(k + 1) / static_cast<float>(count);
      EmitOne(stepEnd - birth, birth);
    }
  }
  for (const ParticleBurst& burst : emission.bursts) {
    const bool repeats = burst.repeatInterval > 1e-4f && burst.cycleCount != 1;
    int cycle = 0;
    // Jumps to the first repeat due: interval 0.5 from time 0 with `from` 1.2 gives ceil(2.4) = 3,
    // at 1.5. The small tolerance keeps rounding from skipping a repeat that falls on `from`.
    if (repeats && from > burst.time)
      cycle = static_cast<int>(std::ceil((from - burst.time) / burst.repeatInterval - 1e-4f));
    for (;; ++cycle) {
      if (burst.cycleCount > 0 && cycle >= burst.cycleCount) break;
      if (!repeats && cycle > 0) break;
      const float at = burst.time + static_cast<float>(cycle) * (repeats ? burst.repeatInterval : 0.0f);
      // The span excludes its end, so a burst right on a border between two spans of a cycle fires
      // once, in the later one.
      if (at >= to) break;
      if (at < from) continue;
      if (burst.probability < 1 && NextRandom() >= burst.probability) continue;
      const int count = static_cast<int>(std::lround(burst.count.Evaluate(at / duration, NextRandom())));
      for (int k = 0; k < count; ++k) EmitOne(stepEnd - at, at);
    }
  }
}

// Living particles move before new ones are added, because EmitOne has already brought the new
// ones to the end of the step.
void ParticleSystem::Simulate(float seconds) {
  if (paused || seconds < 0) return;
  const float duration = std::max(main.duration, kMinDuration);

  // The particles alive already.
  if (!particles.empty()) {
    glm::vec3 gravity(0, -kGravity * main.gravityModifier.Evaluate(time / duration, 0.5f), 0);
    // Local velocities are drawn through the emitter's matrix, so gravity goes through its inverse
    // to still pull straight down in the world.
    if (main.simulationSpace == ParticleSimulationSpace::Local && gravity.y != 0)
      gravity = glm::inverse(glm::mat3(SimulationToWorld())) * gravity;
    for (size_t i = 0; i < particles.size();) {
      Particle& p = particles[i];
      p.age += seconds;
      if (p.age >= p.lifetime) {
        // The last particle fills the gap and `i` stays put, so that one is handled next. Removal
        // is cheap but does not keep the order.
        p = particles.back();
        particles.pop_back();
        continue;
      }
      p.velocity += gravity * seconds;
      p.position += p.velocity * seconds;
      if (rotationOverLifetime.enabled)
        p.angularVelocity =
            glm::radians(rotationOverLifetime.angularVelocity.Evaluate(p.NormalizedAge(), p.random));
      p.rotation += p.angularVelocity * seconds;
      ++i;
    }
  }

  // A system that has finished its cycle stops when its last particle is gone.
  if (playing && !emitting && particles.empty()) playing = false;

  // New ones.
  if (!playing || !emitting || !emission.enabled || seconds <= 0) return;
  float left = seconds;
  if (delayLeft > 0) {
    if (left < delayLeft) {
      delayLeft -= left;
      return;
    }
    // The rest of the step still counts: a delay of 0.1 in a step of 0.3 leaves 0.2 to emit in.
    left -= delayLeft;
    delayLeft = 0;
  }
  emitWorld = EmitterMatrix();
  emitRotation = glm::mat3(emitWorld);
  // Splits the step where cycles end: with duration 1, time 0.9 and a step of 0.25, spans of 0.1
  // and 0.15 run and time ends at 0.15.
  while (left > 0) {
    const float span = std::min(left, duration - time);
    EmitSpan(time, time + span, time + left);
    time += span;
    left -= span;
    if (time >= duration - 1e-6f) {
      if (main.loop) {
        time = 0;
      } else {
        time = duration;
        // `playing` stays on until a later call finds no particles left.
        emitting = false;
        break;
      }
    }
  }
}

}  // namespace engine
