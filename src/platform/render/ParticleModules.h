// The settings of a particle system, grouped as the modules designers know: main (timing and what each
// particle starts with), emission (rate and bursts), shape (where particles are born and which way they
// fly), and colour, size and rotation over each particle's life.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/reflect/EnumNames.h"
#include "platform/render/MinMaxCurve.h"

namespace engine {

enum class ParticleSimulationSpace { Local = 0, World = 1 };
ENGINE_ENUM_NAMES(ParticleSimulationSpace, Local, World)
// What scale a system follows: its whole hierarchy, only its own local scale, or (Shape) the hierarchy's
// scale for where particles are born but not for their size or speed.
enum class ParticleScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
ENGINE_ENUM_NAMES(ParticleScalingMode, Hierarchy, Local, Shape)
enum class ParticleStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
ENGINE_ENUM_NAMES(ParticleStopBehavior, StopEmittingAndClear, StopEmitting)
enum class ParticleShapeType { Sphere = 0, Hemisphere = 2, Cone = 4, Box = 5, Circle = 10 };
ENGINE_ENUM_NAMES(ParticleShapeType, Sphere, Hemisphere, Cone, Box, Circle)

struct ParticleMainModule {
  ENGINE_RECORD(ParticleMainModule)

 public:
  float duration = 5;  // seconds of one cycle
  bool loop = true;
  MinMaxCurve startDelay{0};
  MinMaxCurve startLifetime{5};
  MinMaxCurve startSpeed{5};
  MinMaxCurve startSize{1};
  MinMaxCurve startRotation{0};  // degrees
  MinMaxGradient startColor{Color::White()};
  MinMaxCurve gravityModifier{0};  // times the world's gravity
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  float simulationSpeed = 1;
  ParticleScalingMode scalingMode = ParticleScalingMode::Local;
  bool playOnAwake = true;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  bool autoRandomSeed = true;
  uint32_t randomSeed = 0;  // used when autoRandomSeed is off, so every play repeats exactly
};

struct ParticleBurst {
  ENGINE_RECORD(ParticleBurst)

 public:
  ParticleBurst() = default;
  ParticleBurst(float t, float n) : time(t), count(n) {}
  float time = 0;  // seconds into the cycle
  MinMaxCurve count{30};
  int cycleCount = 1;  // 0: repeat for the whole cycle
  float repeatInterval = 0.01f;
  float probability = 1;
};

struct ParticleEmissionModule {
  ENGINE_RECORD(ParticleEmissionModule)

 public:
  bool enabled = true;
  MinMaxCurve rateOverTime{10};  // particles per second, read over the cycle
  std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
  ENGINE_RECORD(ParticleShapeModule)

 public:
  bool enabled = true;
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float radius = 1;
  float radiusThickness = 1;  // 1: anywhere inside, 0: only on the surface
  float angle = 25;           // cone opening, degrees
  float arc = 360;            // degrees of a circle or cone used
  glm::vec3 boxSize{1, 1, 1};
  glm::vec3 position{0, 0, 0};
  glm::vec3 rotation{0, 0, 0};  // degrees
  glm::vec3 scale{1, 1, 1};
  float randomDirectionAmount = 0;  // 0: the shape's direction, 1: any direction
};

struct ParticleColorOverLifetimeModule {
  ENGINE_RECORD(ParticleColorOverLifetimeModule)

 public:
  bool enabled = false;
  MinMaxGradient color{Color::White()};
};

struct ParticleSizeOverLifetimeModule {
  ENGINE_RECORD(ParticleSizeOverLifetimeModule)

 public:
  bool enabled = false;
  MinMaxCurve size{1};
};

struct ParticleRotationOverLifetimeModule {
  ENGINE_RECORD(ParticleRotationOverLifetimeModule)

 public:
  bool enabled = false;
  MinMaxCurve angularVelocity{45};  // degrees per second
};

}  // namespace engine
