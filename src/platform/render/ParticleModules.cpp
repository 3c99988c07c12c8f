/*
 * Registers the settings of the particle modules and of a single burst with reflection, one block
 * per type. Nothing is simulated or checked here: the code only ties each name to a member. Names
 * belong to their type, so "enabled" and "color" can appear in several blocks without a clash.
 */
#include "platform/render/ParticleModules.h"

#include "platform/reflect/Fields.h"

namespace engine {

// There is no "enabled" entry here, unlike in the emission, shape and over-lifetime modules, so
// reflection offers no switch for this one.
ENGINE_DEFINE_TYPE(ParticleMainModule, "ParticleMainModule") {
  type.Field("duration", &ParticleMainModule::duration);
  type.Field("loop", &ParticleMainModule::loop);
  type.Field("startDelay", &ParticleMainModule::startDelay);
  type.Field("startLifetime", &ParticleMainModule::startLifetime);
  type.Field("startSpeed", &ParticleMainModule::startSpeed);
  type.Field("startSize", &ParticleMainModule::startSize);
  type.Field("startRotation", &ParticleMainModule::startRotation);
  type.Field("startColor", &ParticleMainModule::startColor);
  type.Field("gravityModifier", &ParticleMainModule::gravityModifier);
  type.Field("simulationSpace", &ParticleMainModule::simulationSpace);
  type.Field("simulationSpeed", &ParticleMainModule::simulationSpeed);
  type.Field("scalingMode", &ParticleMainModule::scalingMode);
  type.Field("playOnAwake", &ParticleMainModule::playOnAwake);
  type.Field("maxParticles", &ParticleMainModule::maxParticles);
  type.Field("useUnscaledTime", &ParticleMainModule::useUnscaledTime);
  type.Field("autoRandomSeed", &ParticleMainModule::autoRandomSeed);
  type.Field("randomSeed", &ParticleMainModule::randomSeed);
}

// A burst is a type of its own with its own timing and count, and it has no "enabled" entry
// either.
ENGINE_DEFINE_TYPE(ParticleBurst, "ParticleBurst") {
  type.Field("time", &ParticleBurst::time);
  type.Field("count", &ParticleBurst::count);
  type.Field("cycleCount", &ParticleBurst::cycleCount);
  type.Field("repeatInterval", &ParticleBurst::repeatInterval);
  type.Field("probability", &ParticleBurst::probability);
}

ENGINE_DEFINE_TYPE(ParticleEmissionModule, "ParticleEmissionModule") {
  type.Field("enabled", &ParticleEmissionModule::enabled);
  type.Field("rateOverTime", &ParticleEmissionModule::rateOverTime);
  // Registered as one field, so the bursts are reached as a whole under a single name.
  type.Field("bursts", &ParticleEmissionModule::bursts);
}

// The dimensions of the shapes share one flat record, next to the type that selects the shape and
// a position, rotation and scale of its own.
ENGINE_DEFINE_TYPE(ParticleShapeModule, "ParticleShapeModule") {
  type.Field("enabled", &ParticleShapeModule::enabled);
  type.Field("shapeType", &ParticleShapeModule::shapeType);
  type.Field("radius", &ParticleShapeModule::radius);
  type.Field("radiusThickness", &ParticleShapeModule::radiusThickness);
  type.Field("angle", &ParticleShapeModule::angle);
  type.Field("arc", &ParticleShapeModule::arc);
  type.Field("boxSize", &ParticleShapeModule::boxSize);
  type.Field("position", &ParticleShapeModule::position);
  type.Field("rotation", &ParticleShapeModule::rotation);
  type.Field("scale", &ParticleShapeModule::scale);
  type.Field("randomDirectionAmount", &ParticleShapeModule::randomDirectionAmount);
}

// This and the two modules below follow one pattern, a switch and a single setting. A member added
// to any of them stays unknown to reflection until it gets a line in its block.
ENGINE_DEFINE_TYPE(ParticleColorOverLifetimeModule, "ParticleColorOverLifetimeModule") {
  type.Field("enabled", &ParticleColorOverLifetimeModule::enabled);
  type.Field("color", &ParticleColorOverLifetimeModule::color);
}

ENGINE_DEFINE_TYPE(ParticleSizeOverLifetimeModule, "ParticleSizeOverLifetimeModule") {
  type.Field("enabled", &ParticleSizeOverLifetimeModule::enabled);
  type.Field("size", &ParticleSizeOverLifetimeModule::size);
}

ENGINE_DEFINE_TYPE(ParticleRotationOverLifetimeModule, "ParticleRotationOverLifetimeModule") {
  type.Field("enabled", &ParticleRotationOverLifetimeModule::enabled);
  type.Field("angularVelocity", &ParticleRotationOverLifetimeModule::angularVelocity);
}

}  // namespace engine
