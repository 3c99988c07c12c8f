// PlaytestPlot: a playtest as a picture: for every level its win rate (left axis) and the seconds an
// attempt took on average (right axis), over bands that shade each level by its maximum difficulty.
// Drawn with the sprite tool's canvas; the labels are set in the game's UI font.
#pragma once

#include <string>
#include <vector>

#include "PlaytestLevel.h"

namespace playtest {

struct PlotPicture {
  int width = 0, height = 0;
  std::string png;
};

// `title` heads the picture, `subtitle` goes under it.
PlotPicture DrawPlaytest(const std::vector<LevelPlay>& levels, const std::string& title,
                         const std::string& subtitle);

// Win share and mean seconds of a level's attempts (0 for none).
double WinShare(const LevelPlay& play);
double MeanSeconds(const LevelPlay& play);

}  // namespace playtest
