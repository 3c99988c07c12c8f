// The PlayLevel scene drawn in a real window (under Xvfb, as scripts/test runs it) in this process: the
// ball dying bursts into its skin's colours around the point it died, with a splash on the piece, in the
// first frames (kept as death-burst-1, -2, -3); and the full combo's fire wraps the ball and trails it up
// the tower it smashes through (kept as combo-fire). Skips without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gameplay/PlayFixture.h"
#include "gameplay/PlayLevel.h"
#include "gameplay/PlayModel.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/WindowTest.h"
#include "support/WindowView.h"

namespace play_effects {
namespace {

using State = Kel::Hero::StateMode;

constexpr int kWidth = 720, kHeight = 1280;

// The largest difference of a channel from the colour (0xRRGGBB).
int Distance(const uint8_t* p, unsigned colour) {
  const int r = static_cast<int>(colour >> 16) & 0xff, g = static_cast<int>(colour >> 8) & 0xff,
            b = static_cast<int>(colour) & 0xff;
  return std::max({std::abs(p[0] - r), std::abs(p[1] - g), std::abs(p[2] - b)});
}

// The default skin's colours: its gold and orange burst, its pale gold splash.
bool SkinColoured(const uint8_t* p) {
  return Distance(p, 0xFFC93C) < 60 || Distance(p, 0xFF8A3D) < 60 || Distance(p, 0xFFE08A) < 45;
}

// Flame colours, from the yellow core to the red tips.
bool Fiery(const uint8_t* p) {
  return p[0] > 190 && p[1] > 40 && p[1] < 240 && p[2] < 150 && p[0] > p[2] + 90;
}

// Where a point of the world lands in the frame, from the top left, and how many pixels a length at it
// covers across the screen.
struct OnScreen {
  float x, y, unit;
};

OnScreen Project(const glm::vec3& world) {
  const engine::Camera* camera = engine::Camera::Main();
  const glm::vec3 at = camera->WorldToScreenPoint(world);
  const glm::vec3 right = camera->WorldToScreenPoint(world + glm::vec3(1, 0, 0));
  return {at.x, static_cast<float>(kHeight) - 1 - at.y, std::fabs(right.x - at.x)};
}

// Pixels that pass `test` in the ring from `inner` to `outer` pixels around (x, y), by quarter: right,
// above, left, below.
template <class Test>
std::array<int, 4> AroundQuarters(const testing_support::Picture& f, float cx, float cy, float inner,
                                  float outer, Test test) {
  std::array<int, 4> n{};
  for (int y = std::max(0, static_cast<int>(cy - outer));
       y < std::min(f.height, static_cast<int>(cy + outer)); ++y)
    for (int x = std::max(0, static_cast<int>(cx - outer));
         x < std::min(f.width, static_cast<int>(cx + outer)); ++x) {
      const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d < inner || d > outer || !test(f.At(x, y))) continue;
      const int quarter = std::fabs(dx) >= std::fabs(dy) ? (dx > 0 ? 0 : 2) : (dy < 0 ? 1 : 3);
      ++n[static_cast<size_t>(quarter)];
    }
  return n;
}

class WindowPlayEffectsTest : public testing_support::WindowFixture<play_test::PlayTest> {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    view = std::make_unique<testing_support::WindowView>(kWidth, kHeight);
    ASSERT_TRUE(view->IsOpen()) << view->Error();
    ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/PlayLevel"));
    play = app.Find("PlayLevel")->GetComponent<Kel::PlayLevel>();
    play->level = 46;  // green rings and sky, ten clean rings at the top: nothing there has the ball's gold
    app.Step(1, kStep);
    ASSERT_NE(GetHero(), nullptr);
  }
  void TearDown() override { view.reset(); }
  void Hold(bool held) { engine::Input::SetPointer({360, 900}, held); }
  // Where the ball's centre is, on the screen, as the last frame drew it.
  OnScreen Ball() const {
    const Kel::Hero* hero = GetHero();
    return Project(hero->transform->Position() + glm::vec3(0, 0.2f, 0));
  }

  std::unique_ptr<testing_support::WindowView> view;
  Kel::PlayLevel* play = nullptr;
};

TEST_F(WindowPlayEffectsTest, ADeathBurstsIntoTheSkinsColoursAroundWhereTheBallDied) {
  MakeAll(Kel::PartType::DeathZone, 0, 1);
  Hold(true);
  for (int i = 0; i < 200 && GetHero()->State() != State::Losing; ++i) app.Step(1, kStep);
  ASSERT_EQ(GetHero()->State(), State::Losing);
  view->Draw();  // the camera's projection as it draws
  const OnScreen died = Ball();
  const float radius = 0.2f * died.unit;
  struct Moment {
    int frames;  // after the death
    const char* kept;
  };
  const Moment moments[] = {{2, "death-burst-1"}, {6, "death-burst-2"}, {14, "death-burst-3"}};
  int framesSoFar = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.kept);
    app.Step(m.frames - framesSoFar, kStep);
    framesSoFar = m.frames;
    const testing_support::Picture frame = view->Draw();
    frame.Keep(m.kept);
    // Beyond where the ball was, out to five of its widths: its colours on every side.
    const auto quarters = AroundQuarters(frame, died.x, died.y, 1.2f * radius, 10 * radius, SkinColoured);
    int all = 0;
    for (const int n : quarters) all += n;
    EXPECT_GT(all, 6000);
    // From the second moment on, beside it and above; the chunks fall back in front of the ring last.
    if (&m != &moments[0]) {
      EXPECT_GT(all, 8000);
      for (const int side : {0, 1, 2}) EXPECT_GT(quarters[static_cast<size_t>(side)], all / 20) << side;
    }
    if (&m == &moments[2]) {
      EXPECT_GT(quarters[3], 400) << "below";
    }
  }
}

TEST_F(WindowPlayEffectsTest, TheFullCombosFireWrapsTheBallAndTrailsIt) {
  Hold(true);
  app.Step(2, kStep);
  GetHero()->SetCombo(10000);  // immortal: the fire plays and the ball smashes through everything
  // Still in the clean rings at the top, before the first gate holds the ball.
  for (int i = 0; i < 18; ++i) app.Step(1, kStep);
  ASSERT_TRUE(Kel::PlayModel::stats.isImortal);
  view->Draw();
  app.Step(1, kStep);
  const testing_support::Picture frame = view->Draw();
  frame.Keep("combo-fire");
  const OnScreen ball = Ball();
  const float radius = 0.2f * ball.unit;
  // Round the ball (beside it, not only above), and a trail above it.
  const auto wrap = AroundQuarters(frame, ball.x, ball.y, 1.15f * radius, 2.2f * radius, Fiery);
  const auto trail = AroundQuarters(frame, ball.x, ball.y - 4 * radius, 0, 2.5f * radius, Fiery);
  // Debris flies across it at random, so the sides count together; a column over the ball alone
  // (as the fire was) has next to none beside it.
  EXPECT_GT(wrap[0] + wrap[2] + wrap[3], 600) << "beside and in front of the ball";
  EXPECT_GT(wrap[1], 800) << "over the ball";
  EXPECT_GT(trail[0] + trail[1] + trail[2] + trail[3], 6000) << "trailing up the tower";
}

}  // namespace
}  // namespace play_effects
