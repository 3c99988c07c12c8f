// Music: the game's two background loops, written as chord progressions with a bass line, a pad, a
// light melody and soft drums. Every note's tail wraps around to the loop's start and the echo runs
// round the loop until it settles, so the end flows into the start without a seam.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace sound {

constexpr int kMusicRate = 44100;

struct Stereo {
  Buffer left, right;
};

struct Song {
  std::string name;  // file name under Game/Music, without extension
  Stereo (*make)(int rate);
};

const std::vector<Song>& Songs();

// Makes one loop ready to write: peak normalised.
Stereo Render(const Song& song);

}  // namespace sound
