// PlayFixture: a level loaded on the playground of a headless app on the real content, stepped one
// physics step a frame with the finger held or lifted as the playing screen would feed it, with helpers
// that turn the pieces of obstacles into one kind and line a piece up under the ball.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gameplay/Hero.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Part.h"
#include "gameplay/PlayGround.h"
#include "support/TestApp.h"

namespace play_test {

class PlayTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  // one physics step a frame
  // A generated level on the classic theme that opens on clean rings of twelve pieces rather than on
  // a gate's ring of gaps, for tests that need a whole ring under the ball.
  static constexpr int kFullRingsLevel = 65;

  // Loads level `index` (from 0) with the hero ready, recording the progress handler's calls and the
  // states the hero reports.
  void Load(int index);
  Kel::Hero* GetHero() const { return Kel::PlayGround::GetHero(); }
  Kel::PlayGround& Ground() const { return *Kel::PlayGround::Instance(); }
  Kel::Obstacle* ObstacleAt(size_t i) const;
  // Frames with the finger held (or lifted), as the playing screen feeds it.
  void Frames(int count, bool pressed);
  // Presses until `done` holds or `limit` frames have passed; the frames it took.
  template <class Pred>
  int PressUntil(Pred done, int limit = 2000) {
    int frames = 0;
    while (!done() && frames < limit) {
      Frames(1, true);
      ++frames;
    }
    return frames;
  }
  // Every piece of obstacles [from, to) (the end obstacle never) becomes `type`.
  void MakeAll(Kel::PartType type, size_t from = 0, size_t to = 1000);
  // Stops the stack turning and turns it so the centre of `part` lies `offsetDegrees` from the ball.
  void LineUp(Kel::Part* part, float offsetDegrees = 0);
  // The piece of the top obstacle nearest under the ball.
  Kel::Part* PartUnderHero() const;

  testing_support::TestApp app;
  std::vector<std::pair<int, int>> progress;
  std::vector<Kel::Hero::StateMode> states;
};

}  // namespace play_test
