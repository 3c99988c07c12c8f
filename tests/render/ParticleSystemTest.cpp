// Particle systems on the CPU: lifetimes, bursts, rate, looping, stopping and playing with children,
// scaling by the hierarchy, and game time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestApp.h"

using engine::GameObject;
using engine::MinMaxCurve;
using engine::ParticleBurst;
using engine::ParticleSystem;

namespace {

// Drives particle systems through fixed frames and compares their live particle counts, states,
// positions and looks with values worked out by hand. Each test constructs a TestApp first, builds
// its systems through the helper below, then steps the app and samples. Sample times sit between
// the events under test, so a frame of rounding does not decide a result. Lifetimes are either
// short enough to expire on cue or long enough that the live count equals everything emitted so
// far.
constexpr float kStep = 1.0f / 60.0f;

// A system set up by `configure` before it first plays (it plays on creation unless told otherwise).
ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& configure,
                           GameObject** object = nullptr) {
  // The object is inactive while the component is added and configured, so play on creation
  // happens only at the final activation and sees the finished settings. The callback has returned
  // before this function does, so callers may capture locals by reference.
  GameObject* go = GameObject::Create("Particles");
  go->SetActive(false);
  auto* system = go->AddComponent<ParticleSystem>();
  // A fixed seed makes random choices repeat between runs.
  system->main.autoRandomSeed = false;
  system->main.randomSeed = 3;
  // Zero rate leaves bursts as the only source of particles unless the callback sets a rate of its
  // own.
  system->emission.rateOverTime = MinMaxCurve(0);
  configure(*system);
  go->SetActive(true);
  if (object) *object = go;
  return system;
}

}  // namespace

TEST(ParticleSystem, ABurstLivesExactlyItsLifetime) {
  testing_support::TestApp app;
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.main.loop = false;
    s.main.duration = 3;
    s.main.startLifetime = MinMaxCurve(1);
    s.emission.bursts = {ParticleBurst(0, 30)};
  });
  app.Step(1, kStep);
  EXPECT_EQ(system->ParticleCount(), 30);
  // One frame has already run, so taking it off brings the total to 0.9 s, just short of the 1 s
  // lifetime. The next 0.15 s reaches 1.05 s, past the lifetime but well inside the 3 s duration.
  app.StepSeconds(0.9f - kStep, kStep);
  EXPECT_EQ(system->ParticleCount(), 30);
  app.StepSeconds(0.15f, kStep);
  EXPECT_EQ(system->ParticleCount(), 0);
  // Still within its cycle: emitting, alive, but with nothing to show.
  EXPECT_TRUE(system->IsEmitting());
}

TEST(ParticleSystem, BurstsFireAtTheirTimesWithCyclesAndProbability) {
  struct Case {
    const char* name;
    ParticleBurst burst;
    float seconds;
    int expected;
  };
  auto burst = [](float time, float count, int cycles, float interval, float probability) {
    ParticleBurst b(time, count);
    b.cycleCount = cycles;
    b.repeatInterval = interval;
    b.probability = probability;
    return b;
  };
  // The burst arguments are time, count, cycles, interval and probability; then come the seconds
  // to run and the particles expected. Three cycles of 5 fire at 0, 0.1 and 0.2 s, giving 15 by
  // 0.35 s but only 10 by 0.15 s. A cycle count of 0 repeats until the duration ends: 2 particles
  // at 0, 0.25, 0.5 and 0.75 s make 8.
  const Case cases[] = {
      {"not yet", burst(0.5f, 10, 1, 0.01f, 1), 0.4f, 0},
      {"on time", burst(0.5f, 10, 1, 0.01f, 1), 0.6f, 10},
      {"three cycles", burst(0, 5, 3, 0.1f, 1), 0.35f, 15},
      {"two of three cycles so far", burst(0, 5, 3, 0.1f, 1), 0.15f, 10},
      {"repeating for the whole cycle", burst(0, 2, 0, 0.25f, 1), 0.99f, 8},
      {"never", burst(0, 10, 1, 0.01f, 0), 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestApp app;
    ParticleSystem* system = MakeSystem([&c](ParticleSystem& s) {
      s.main.duration = 1;
      s.main.loop = false;
      // Longer than any case runs, so no particle dies and the count is the total emitted.
      s.main.startLifetime = MinMaxCurve(10);
      s.emission.bursts = {c.burst};
    });
    app.StepSeconds(c.seconds, kStep);
    EXPECT_EQ(system->ParticleCount(), c.expected);
  }
}

TEST(ParticleSystem, LoopingSystemsBurstAgainEveryCycle) {
  testing_support::TestApp app;
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.main.duration = 1;
    s.main.loop = true;
    s.main.startLifetime = MinMaxCurve(0.5f);
    s.emission.bursts = {ParticleBurst(0, 10)};
  });
  // Bursts come at 0, 1 and 2 s and live half a second, so samples 0.2 s into a cycle find 10 and
  // samples 0.7 s into it find none.
  const std::pair<float, int> samples[] = {{0.2f, 10}, {0.7f, 0}, {1.2f, 10}, {1.7f, 0}, {2.2f, 10}};
  float elapsed = 0;
  for (const auto& [at, expected] : samples) {
    // Sample times are absolute, so only the difference from the last one is stepped.
    app.StepSeconds(at - elapsed, kStep);
    elapsed = at;
    EXPECT_EQ(system->ParticleCount(), expected) << "at " << at << " s";
  }
}

TEST(ParticleSystem, RateEmitsEvenlyAndRespectsTheCap) {
  testing_support::TestApp app;
  ParticleSystem* steady = MakeSystem([](ParticleSystem& s) {
    s.main.startLifetime = MinMaxCurve(10);
    s.emission.rateOverTime = MinMaxCurve(20);
  });
  ParticleSystem* capped = MakeSystem([](ParticleSystem& s) {
    s.main.startLifetime = MinMaxCurve(10);
    s.main.maxParticles = 7;
    s.emission.rateOverTime = MinMaxCurve(20);
  });
  app.StepSeconds(1.0f, kStep);
  // 20 per second for one second, give or take one for where the frames fall. In the capped system
  // nothing dies within the 10 s lifetime, so no place frees up and it stays at 7.
  EXPECT_NEAR(steady->ParticleCount(), 20, 1);
  EXPECT_EQ(capped->ParticleCount(), 7);
}

TEST(ParticleSystem, NonLoopingSystemStopsWhenItsLastParticleDies) {
  testing_support::TestApp app;
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.main.duration = 0.5f;
    s.main.loop = false;
    s.main.startLifetime = MinMaxCurve(1);
    s.emission.bursts = {ParticleBurst(0, 4)};
  });
  // At 0.6 s the 0.5 s cycle is over but the particles live until 1 s, so the system still plays
  // without emitting. At 1.1 s the last has died, and that ends playing.
  app.StepSeconds(0.6f, kStep);
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_TRUE(system->IsAlive());
  app.StepSeconds(0.5f, kStep);
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_FALSE(system->IsAlive());
  EXPECT_TRUE(system->IsStopped());
  // Playing again starts a new cycle.
  system->Play();
  app.Step(1, kStep);
  EXPECT_EQ(system->ParticleCount(), 4);
}

TEST(ParticleSystem, StartDelayHoldsTheFirstEmission) {
  testing_support::TestApp app;
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.main.startDelay = MinMaxCurve(0.5f);
    s.main.startLifetime = MinMaxCurve(5);
    s.emission.bursts = {ParticleBurst(0, 3)};
  });
  // The burst's time of 0 counts from the end of the delay: nothing at 0.45 s, all three by 0.55
  // s.
  app.StepSeconds(0.45f, kStep);
  EXPECT_EQ(system->ParticleCount(), 0);
  app.StepSeconds(0.1f, kStep);
  EXPECT_EQ(system->ParticleCount(), 3);
}

TEST(ParticleSystem, PlayOnCreationOffWaitsForPlay) {
  testing_support::TestApp app;
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.main.playOnAwake = false;
    s.main.startLifetime = MinMaxCurve(5);
    s.emission.bursts = {ParticleBurst(0, 3)};
  });
  app.StepSeconds(0.5f, kStep);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());
  system->Play();
  app.Step(1, kStep);
  EXPECT_EQ(system->ParticleCount(), 3);
}

TEST(ParticleSystem, StopAndPlayReachTheChildren) {
  testing_support::TestApp app;
  GameObject* parentObject = nullptr;
  GameObject* childObject = nullptr;
  auto configure = [](ParticleSystem& s) {
    s.main.duration = 0.2f;
    s.main.startLifetime = MinMaxCurve(5);
    s.emission.rateOverTime = MinMaxCurve(50);
  };
  ParticleSystem* parent = MakeSystem(configure, &parentObject);
  ParticleSystem* child = MakeSystem(configure, &childObject);
  // Both systems were created as separate roots and are already playing; only from here do calls
  // on the parent reach the child.
  childObject->transform->SetParent(parentObject->transform);
  app.StepSeconds(0.1f, kStep);
  // Without live particles here, the kept count below would be 0 and prove nothing.
  ASSERT_GT(child->ParticleCount(), 0);

  parent->Stop();  // children included, particles kept
  // The 5 s lifetime outlasts the test, so an unchanged count means that nothing was emitted and
  // nothing was removed.
  const int kept = child->ParticleCount();
  app.StepSeconds(0.2f, kStep);
  EXPECT_FALSE(parent->IsEmitting());
  EXPECT_FALSE(child->IsEmitting());
  EXPECT_EQ(child->ParticleCount(), kept);

  parent->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(parent->ParticleCount(), 0);
  EXPECT_EQ(child->ParticleCount(), 0);

  parent->Play(false);  // only the parent
  app.StepSeconds(0.1f, kStep);
  EXPECT_GT(parent->ParticleCount(), 0);
  EXPECT_EQ(child->ParticleCount(), 0);
  // The parent is already playing, yet the call must still start its stopped child.
  parent->Play();  // now the child too
  app.StepSeconds(0.1f, kStep);
  EXPECT_GT(child->ParticleCount(), 0);
}

TEST(ParticleSystem, HierarchyScalingScalesWhereParticlesAreBornAndTheirSize) {
  struct Case {
    engine::ParticleScalingMode mode;
    float distance;  // from the emitter, for a shell of radius 1 under a parent scaled by 2
    float sizeScale;
  };
  // With the parent scaled by 2, Hierarchy doubles both birth distance and size, Local ignores the
  // parent for both, and Shape doubles only the distance.
  const Case cases[] = {{engine::ParticleScalingMode::Hierarchy, 2, 2},
                        {engine::ParticleScalingMode::Local, 1, 1},
                        {engine::ParticleScalingMode::Shape, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    testing_support::TestApp app;
    GameObject* holder = GameObject::Create("Holder");
    holder->transform->SetLocalScale({2, 2, 2});
    holder->transform->SetPosition({5, 0, 0});
    GameObject* object = nullptr;
    ParticleSystem* system = MakeSystem(
        [&c](ParticleSystem& s) {
          s.main.scalingMode = c.mode;
          // World space lets positions be measured from the holder's place at (5, 0, 0), and zero
          // speed keeps the particles where they were born.
          s.main.simulationSpace = engine::ParticleSimulationSpace::World;
          s.main.startSpeed = MinMaxCurve(0);
          s.main.startLifetime = MinMaxCurve(5);
          s.shape.shapeType = engine::ParticleShapeType::Sphere;
          s.shape.radius = 1;
          s.shape.radiusThickness = 0;  // on the surface
          s.emission.bursts = {ParticleBurst(0, 20)};
        },
        &object);
    // Passing false keeps the local transform, so the emitter moves to the holder and takes on its
    // scale.
    object->transform->SetParent(holder->transform, false);
    // The system began playing before it had a parent. Clearing and restarting makes the burst
    // come out under the holder's scale and position.
    system->Clear();
    system->Stop();
    system->Play();
    app.Step(1, kStep);
    ASSERT_EQ(system->ParticleCount(), 20);
    for (const engine::Particle& p : system->Particles())
      EXPECT_NEAR(glm::distance(p.position, glm::vec3(5, 0, 0)), c.distance, 1e-3f);
    EXPECT_NEAR(system->SizeScale(), c.sizeScale, 1e-5f);
  }
}

TEST(ParticleSystem, GameTimeFreezesParticlesUnlessTheyUseRealTime) {
  testing_support::TestApp app;
  auto configure = [](bool unscaled) {
    // The flag is captured by value because the returned lambda outlives this call.
    return [unscaled](ParticleSystem& s) {
      s.main.useUnscaledTime = unscaled;
      s.main.startLifetime = MinMaxCurve(0.5f);
      s.main.startSpeed = MinMaxCurve(1);
      s.emission.bursts = {ParticleBurst(0, 5)};
    };
  };
  ParticleSystem* frozen = MakeSystem(configure(false));
  ParticleSystem* running = MakeSystem(configure(true));
  // Both bursts must be out before time stops, otherwise the frozen system would have nothing to
  // keep. A real second then outlasts the 0.5 s lifetime of the unscaled one only.
  app.Step(1, kStep);
  engine::Time::SetTimeScale(0);
  app.StepSeconds(1.0f, kStep);
  EXPECT_EQ(frozen->ParticleCount(), 5);
  EXPECT_EQ(running->ParticleCount(), 0);
  // The scale is set through a static call, not on this app, so it is put back before the test
  // ends.
  engine::Time::SetTimeScale(1);
}

TEST(ParticleSystem, ColourAndSizeFollowTheParticlesLife) {
  testing_support::TestApp app;
  ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
    s.main.startLifetime = MinMaxCurve(1);
    s.main.startSize = MinMaxCurve(2);
    s.main.startColor = engine::MinMaxGradient(engine::Color(1, 0.5f, 0, 1));
    s.emission.bursts = {ParticleBurst(0, 1)};
    s.sizeOverLifetime.enabled = true;
    // The curve multiplies the start size: at half its life the particle measures 2 * 0.5 = 1.
    s.sizeOverLifetime.size = MinMaxCurve::FromCurve(engine::AnimationCurve::Linear(0, 1, 1, 0));
    s.colorOverLifetime.enabled = true;
    engine::Gradient fade;
    // Alpha falls from 1 at birth to 0 at death. No colour keys are set, and the start colour's
    // red and green are expected unchanged.
    fade.alphaKeys = {{1, 0}, {0, 1}};
    s.colorOverLifetime.color = engine::MinMaxGradient::FromGradient(fade);
  });
  app.StepSeconds(0.5f, kStep);
  ASSERT_EQ(system->ParticleCount(), 1);
  const engine::Particle& p = system->Particles().front();
  // The age is read from the particle instead of assumed to be 0.5, since it depends on the frame
  // in which the burst fired.
  const float age = p.NormalizedAge();
  EXPECT_NEAR(system->ParticleSize(p), 2 * (1 - age), 1e-4f);
  const engine::Color c = system->ParticleColor(p);
  EXPECT_NEAR(c.r, 1, 1e-5f);
  EXPECT_NEAR(c.g, 0.5f, 1e-5f);
  EXPECT_NEAR(c.a, 1 - age, 1e-4f);
}
