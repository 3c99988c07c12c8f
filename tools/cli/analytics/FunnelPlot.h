// FunnelPlot: the level funnel as a picture: for every level a pair of bars, how often it was started
// and how often won, on a counted axis with grid lines, level labels, a title and a legend. Drawn with
// the sprite tool's canvas; the labels are set in the game's UI font.
#pragma once

#include <string>

#include "LevelFunnel.h"

namespace analytics {

struct FunnelPicture {
  int width = 0, height = 0;
  std::string png;
};

// `source` is named in the subtitle.
FunnelPicture DrawFunnel(const FunnelSummary& summary, const std::string& source);

}  // namespace analytics
