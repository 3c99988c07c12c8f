// UiResourceParticle: the flight from the start point to the origin over real time, its size, spin,
// wobble and colour curves, the arrival count, and the quads it gives the UI (and the UI plan draws).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/UiResourceParticle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiPlan.h"
#include "platform/ui/EventSystem.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace testing_support;
using Brimel::UiResourceParticle;

namespace {

// Records the quads of one mesh build.
struct Recorder final : UiQuadSink {
  // Keeps its own copies of one quad. The arrays passed to Quad are only pointers to the caller's
  // storage, so they are copied element by element.
  struct Entry {
    glm::vec2 corners[4];
    glm::vec2 uvs[4];
    Color color;
  };
  std::vector<Entry> quads;
  void Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color) override {
    Entry e;
    for (int k = 0; k < 4; ++k) {
      e.corners[k] = corners[k];
      e.uvs[k] = uvs[k];
    }
    e.color = color;
    quads.push_back(e);
  }
};

// A failure is reported at the lines in this helper, so the text in what tells which check of
// which test it came from.
void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, const char* what,
                float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// Frames of 1/8 s, exact in binary: a 2-second life is 16 frames, age 1/16 each.
constexpr float kFrame = 0.125f;

// Each test adds particles to a 40x20 rect centred on the counter, steps whole frames and reads
// either the particle list, the recorded mesh or the arrival counts.
class UiResourceParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Image* counter = MakeImage(MakeCanvas()->transform, "Counter", {0, 0}, {40, 40});
    RectTransform* rect = MakeRect(counter->transform, "Flight", {0, 0}, {40, 20});
    particles = rect->gameObject->AddComponent<UiResourceParticle>();
    particles->onArrived.Add([this](int n) { arrived.push_back(n); });
    // This frame runs while the list is still empty, so every frame count in the tests starts at
    // the Add call.
    app.Step(1, kFrame);
  }
  // Asks the component for its quads directly, without a UI plan, so corners are relative to the
  // rect's own origin. Each call starts with a fresh recorder and holds one build only.
  std::vector<Recorder::Entry> Mesh() const {
    Recorder recorder;
    particles->BuildUiMesh(recorder);
    return recorder.quads;
  }
  // The quad's centre and its half extent along its own first edge (bottom-left to top-left).
  static glm::vec2 Centre(const Recorder::Entry& q) { return (q.corners[0] + q.corners[2]) * 0.5f; }

  TestApp app;
  UiResourceParticle* particles = nullptr;
  // One element per onArrived call, so {1, 1} means two separate landings and {2} would mean one
  // shared landing.
  std::vector<int> arrived;
};

TEST_F(UiResourceParticleTest, WithTheDefaultCurvesAParticleFliesStraightHomeInItsLife) {
  particles->Add({100, 0});
  const auto& q = particles->quads.front();
  EXPECT_EQ(q.start, glm::vec3(100, 0, 0));
  EXPECT_EQ(q.position, glm::vec3(100, 0, 0));
  EXPECT_EQ(q.right, glm::vec3(0, 1, 0));  // a quarter turn counter-clockwise from the start direction
  EXPECT_GE(q.noise, -1.0f);
  EXPECT_LE(q.noise, 1.0f);
  float largest = 0, largestAt = 0;
  for (int frame = 1; frame <= 16; ++frame) {
    app.Step(1, kFrame);
    const UiResourceParticle::Quad& p = particles->quads.front();
    EXPECT_FLOAT_EQ(p.age, frame / 16.0f);
    // The noise is random here, so y stays at zero only because the default wobble curve adds
    // nothing.
    EXPECT_FLOAT_EQ(p.position.y, 0) << "no wobble";
    EXPECT_LE(p.position.x, 100);
    const auto mesh = Mesh();
    ASSERT_EQ(mesh.size(), 1u);
    const float height = glm::length(mesh[0].corners[1] - mesh[0].corners[0]);
    EXPECT_NEAR(mesh[0].corners[1].x, mesh[0].corners[0].x, 1e-4f) << "no spin";
    // The strict comparison keeps the first frame that reaches the peak: frame 8, at 8 * 0.125 = 1
    // second.
    if (height > largest) {
      largest = height;
      largestAt = frame * kFrame;
    }
    if (frame == 8) ExpectNear(glm::vec2(p.position), {50, 0}, "half way at half its life");
  }
  EXPECT_FLOAT_EQ(largestAt, 1.0f);
  EXPECT_NEAR(largest, 20, 1e-4f);  // the rect's height at the top of the size curve
  // After 16 frames the age is exactly 1, so the particle is still in the list and front() is
  // valid.
  ExpectNear(glm::vec2(particles->quads.front().position), {0, 0}, "home at the end of its life");
}

// Removal lags arrival by a frame. Frame 16 gives age 1, frame 17 gives 17/16 and reports the
// arrival, and frame 18 erases the particle.
TEST_F(UiResourceParticleTest, AParticleArrivesOnceAsItsAgePassesOneAndIsRemovedTheFrameAfter) {
  particles->Add({100, 0});
  app.Step(16, kFrame);
  EXPECT_FLOAT_EQ(particles->quads.front().age, 1);  // at the end, still drawn
  EXPECT_EQ(Mesh().size(), 1u);
  EXPECT_TRUE(arrived.empty());
  // Added before the first one lands, so the list holds an expired and a live particle together
  // and the removal has to pick the right one.
  particles->Add({0, 300});
  app.Step(1, kFrame);
  EXPECT_EQ(arrived, std::vector<int>{1});
  ASSERT_EQ(particles->quads.size(), 2u);  // past its life: no longer drawn, removed next frame
  EXPECT_EQ(Mesh().size(), 1u);
  app.Step(1, kFrame);
  ASSERT_EQ(particles->quads.size(), 1u);
  EXPECT_EQ(particles->quads.front().start, glm::vec3(0, 300, 0));
  // The second particle has lived 2 frames by now. With 20 more it passes both its arrival on
  // frame 17 and its removal on frame 18.
  app.Step(20, kFrame);
  EXPECT_TRUE(particles->quads.empty());
  EXPECT_EQ(arrived, (std::vector<int>{1, 1}));
  EXPECT_TRUE(Mesh().empty());
}

// The starts lie at different distances, yet all five land on frame 17, because the life does not
// depend on the distance.
TEST_F(UiResourceParticleTest, ParticlesLandingTogetherArriveInOneCount) {
  for (int i = 0; i < 5; ++i) particles->Add({40.0f * i, 80});
  app.Step(17, kFrame);
  EXPECT_EQ(arrived, std::vector<int>{5});
}

TEST_F(UiResourceParticleTest, TheWobbleOffsetsThePathSidewaysByNoiseTimesTheCurve) {
  particles->noiseOverLife = AnimationCurve::Constant(0, 1, 1);
  particles->Add({100, 0});
  // Replaces the random value drawn by Add so the offset can be computed: 0.5 * 1 * 100 units =
  // 50.
  particles->quads.front().noise = 0.5f;
  for (int frame = 1; frame <= 16; ++frame) {
    app.Step(1, kFrame);
    const UiResourceParticle::Quad& q = particles->quads.front();
    const float travel = particles->velocityOverLife.Evaluate(q.age);
    ExpectNear(glm::vec2(q.position), {100 * (1 - travel), 50}, "50 units to the left of its path");
  }
}

TEST_F(UiResourceParticleTest, TheWobbleFollowsTheTravelNotTheAge) {
  // A quarter of the way there for its whole life; the wobble curve peaks at a quarter of the travel.
  particles->velocityOverLife = AnimationCurve::Constant(0, 1, 0.25f);
  particles->noiseOverLife = AnimationCurve({Keyframe(0, 0), Keyframe(0.25f, 1), Keyframe(1, 0)});
  particles->Add({0, -200});  // right is (1, 0)
  particles->quads.front().noise = -0.8f;
  app.Step(8, kFrame);
  // After 8 frames the age is 0.5, already past the wobble peak, but the travel is 0.25, where the
  // curve is 1. The path point is (0, -150) and the side offset -0.8 * 1 * 100 = -80. The start is
  // 200 away, so the offset does not scale with the distance.
  ExpectNear(glm::vec2(particles->quads.front().position), {-80, -150}, "the curve at the travel (0.25)");
}

TEST_F(UiResourceParticleTest, TheTravelIsClampedToTheStretchBetweenStartAndOrigin) {
  particles->velocityOverLife = AnimationCurve({Keyframe(0, -0.5f), Keyframe(0.5f, 1.5f), Keyframe(1, 1.5f)});
  particles->Add({60, 80});
  // At age 1/16 the curve is still negative, which without the clamp would put the particle
  // farther out than its start.
  app.Step(1, kFrame);
  EXPECT_LE(glm::length(particles->quads.front().position), 100.0f + 1e-3f);
  ExpectNear(glm::vec2(particles->quads.front().position), {60, 80}, "not behind its start");
  // Age 10/16 lies on the flat part at 1.5. Unclamped, the position would be (60, 80) * (1 - 1.5)
  // = (-30, -40), beyond the origin.
  app.Step(9, kFrame);
  ExpectNear(glm::vec2(particles->quads.front().position), {0, 0}, "not past the origin");
}

TEST_F(UiResourceParticleTest, ItFliesOnInRealTimeWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  particles->Add({100, 0});
  app.Step(8, kFrame);
  EXPECT_FLOAT_EQ(particles->quads.front().age, 0.5f);
  ExpectNear(glm::vec2(particles->quads.front().position), {50, 0}, "half way");
}

// A zero start has no direction, and normalising it would give NaN, which fails these exact
// comparisons. A zero right vector keeps the offset at zero even with full noise and a full curve.
TEST_F(UiResourceParticleTest, AParticleFromTheOriginHasNoSideAndDoesNotWobble) {
  particles->noiseOverLife = AnimationCurve::Constant(0, 1, 1);
  particles->Add({0, 0});
  particles->quads.front().noise = 1;
  EXPECT_EQ(particles->quads.front().right, glm::vec3(0));
  app.Step(5, kFrame);
  EXPECT_EQ(particles->quads.front().position, glm::vec3(0));
}

TEST_F(UiResourceParticleTest, NoiseIsDrawnEvenlyOverMinusOneToOne) {
  // A fixed seed makes the 400 draws the same on each run, so the bounds below cannot fail by
  // chance.
  Random::InitState(7);
  float lowest = 1, highest = -1, sum = 0;
  for (int i = 0; i < 400; ++i) {
    particles->Add({10, 10});
    // No frame runs in the loop, so nothing is removed and back() is the particle just added.
    const float n = particles->quads.back().noise;
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
    sum += n;
  }
  EXPECT_LT(lowest, -0.95f);
  EXPECT_GT(highest, 0.95f);
  EXPECT_NEAR(sum / 400, 0, 0.1f);
}

TEST_F(UiResourceParticleTest, EachQuadIsTheRectScaledTurnedAndMovedWithTheSpritesCorners) {
  auto texture = std::make_shared<Texture>(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
  particles->sprite = Sprite::FromTexture(texture);
  // Columns 16 to 48 of 64 give u from 0.25 to 0.75. Rows 8 to 24 of 32, counted from the top,
  // give v from 1 - 24/32 = 0.25 to 1 - 8/32 = 0.75.
  particles->sprite->rect = {16, 8, 32, 16};  // x, y from the top-left, width, height
  particles->sizeOverLife = AnimationCurve::Constant(0, 1, 2);
  particles->rotateOverLife = AnimationCurve::Constant(0, 1, 1);
  particles->colorOverLife.colorKeys = {{Color(1, 0, 0, 1), 0}, {Color(0, 0, 1, 1), 1}};
  particles->colorOverLife.alphaKeys = {{1, 0}, {0, 1}};
  particles->Add({0, 0});
  UiResourceParticle::Quad& q = particles->quads.front();
  // The fields are set by hand and no frame follows, since a step would advance the age and
  // recompute the position.
  q.age = 0.5f;
  q.noise = 0.5f;  // turned 0.5 radians counter-clockwise
  q.position = {30, -10, 0};
  EXPECT_EQ(particles->UiTexture(), texture);
  const auto mesh = Mesh();
  ASSERT_EQ(mesh.size(), 1u);
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  // Corners run bottom-left, top-left, top-right, bottom-right, and the texture coordinates below
  // use the same order. Doubled, the rect is 80x40, so the half extents are 40 and 20.
  const glm::vec2 shape[4] = {{-40, -20}, {-40, 20}, {40, 20}, {40, -20}};  // 40x20 rect, twice the size
  for (int k = 0; k < 4; ++k) {
    const glm::vec2 p = shape[k];
    ExpectNear(mesh[0].corners[k], glm::vec2(p.x * c - p.y * s, p.x * s + p.y * c) + glm::vec2(30, -10),
               "corner");
  }
  // u from the left, v up from the bottom: the sprite covers the middle half of its texture both ways.
  const glm::vec2 uvs[4] = {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}};
  for (int k = 0; k < 4; ++k) ExpectNear(mesh[0].uvs[k], uvs[k], "texture coordinate");
  EXPECT_NEAR(mesh[0].color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(mesh[0].color.b, 0.5f, 1e-4f);
  EXPECT_NEAR(mesh[0].color.a, 0.5f, 1e-4f);
}

TEST_F(UiResourceParticleTest, WithoutASpriteTheQuadsUsePlainWhiteAndZeroCoordinates) {
  particles->Add({50, 50});
  EXPECT_EQ(particles->UiTexture(), nullptr);
  const auto mesh = Mesh();
  ASSERT_EQ(mesh.size(), 1u);
  for (const glm::vec2& uv : mesh[0].uvs) EXPECT_EQ(uv, glm::vec2(0, 0));
  EXPECT_EQ(mesh[0].color, Color::White());
}

TEST_F(UiResourceParticleTest, TheUiPlanDrawsEachParticleInTheGraphicsColourOnTheScreen) {
  particles->color = Color(1, 1, 1, 0.5f);
  // No frame runs before the plan is built, so both particles have age 0; the constant curve gives
  // them full size there.
  particles->sizeOverLife = AnimationCurve::Constant(0, 1, 1);
  particles->Add({100, 0});
  particles->Add({-50, 200});
  UiAtlas atlas;
  UiPlan plan;
  plan.Build(atlas);
  // The counter's image, then the two particles around their centres (the canvas is the 720x1280 screen).
  ASSERT_EQ(plan.vertices.size(), 12u);
  // The origin of the flight is the screen's centre (360, 640) with y upwards, so starts (100, 0)
  // and (-50, 200) land at (460, 640) and (310, 840).
  const glm::vec2 centres[2] = {{460, 640}, {310, 840}};
  for (int i = 0; i < 2; ++i) {
    // Each quad takes four vertices and the counter's image takes the first four, so particle i
    // begins at 4 + 4 * i.
    const DynamicVertex* v = &plan.vertices[4 + 4 * static_cast<size_t>(i)];
    ExpectNear((glm::vec2(v[0].position) + glm::vec2(v[2].position)) * 0.5f, centres[i], "centre");
    ExpectNear(glm::vec2(v[2].position) - glm::vec2(v[0].position), {40, 20}, "size");
    // Alpha sits in the top byte of the packed colour, and 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(v[0].color >> 24, 128u) << "half the graphic's alpha";
  }
}

TEST_F(UiResourceParticleTest, TapsGoThroughItToTheCounterBelow) {
  particles->Add({0, 0});
  // The point is the centre of the screen, where the counter, the flight rect and the particle all
  // overlap.
  EXPECT_EQ(engine::ServiceIfAny<EventSystem>()->Raycast({360, 640}).gameObject->name, "Counter");
}

}  // namespace
