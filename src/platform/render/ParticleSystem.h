// ParticleSystem: particles simulated on the CPU, every frame after the updates (LateUpdate), in game
// time (or real time with useUnscaledTime). A cycle of `duration` seconds emits by rate and bursts;
// looping systems start the next cycle, others stop emitting and end when their last particle dies.
// The ParticleSystemRenderer on the same object draws the particles.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/ParticleModules.h"

namespace engine {

struct Particle {
  glm::vec3 position{0};  // in the simulation space
  glm::vec3 velocity{0};
  float lifetime = 1;  // seconds
  float age = 0;       // seconds lived
  float startSize = 1;
  float rotation = 0;  // radians
  float angularVelocity = 0;
  Color startColor = Color::White();
  float random = 0;  // this particle's pick for settings between two curves
  float NormalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem final : public Component {
  ENGINE_OBJECT(ParticleSystem, Component)

 public:
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetimeModule colorOverLifetime;
  ParticleSizeOverLifetimeModule sizeOverLifetime;
  ParticleRotationOverLifetimeModule rotationOverLifetime;

  // Starts (or resumes) the system; a stopped one, or one whose cycle has ended, starts a new cycle from
  // time 0. A system keeps playing after its cycle until its last particle dies.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits `count` particles at once, whether the system plays or not.
  void Emit(int count);
  // Advances the simulation by `seconds` (the engine does this every frame).
  void Simulate(float seconds);

  bool IsPlaying() const { return playing && !paused; }
  bool IsEmitting() const { return playing && emitting; }
  bool IsPaused() const { return paused; }
  bool IsStopped() const { return !playing && particles.empty(); }
  // Emitting or with live particles, this system or (withChildren) any below it.
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  const std::vector<Particle>& Particles() const { return particles; }
  // Seconds into the current cycle.
  float Time() const { return time; }

  // Where the particles' coordinates are measured, as a matrix to world space, and the factor their
  // size is drawn at (both follow the scaling mode).
  glm::mat4 SimulationToWorld() const;
  float SizeScale() const;
  // The current size and colour of a particle, with the over-life modules applied.
  float ParticleSize(const Particle& p) const;
  Color ParticleColor(const Particle& p) const;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& fn);
  void Restart();
  void EmitOne(float age, float cycleTime);
  void EmitSpan(float from, float to, float stepEnd);
  float NextRandom();
  glm::mat4 EmitterMatrix() const;

  std::vector<Particle> particles;
  bool playing = false;
  bool paused = false;
  bool emitting = false;
  float time = 0;
  float delayLeft = 0;
  float rateCarry = 0;
  uint32_t rng = 1;
  // Set while a step runs: the emitter's pose for particles born in world space.
  glm::mat4 emitWorld{1.0f};
  glm::mat3 emitRotation{1.0f};
};

}  // namespace engine
