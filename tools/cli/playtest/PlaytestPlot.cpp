/*
 * Turns played levels into a PNG chart. DrawPlaytest sizes the canvas by the number of levels,
 * then fills shapes from back to front, because later fills cover earlier ones. Labels are
 * gathered in text layers along the way and painted just before encoding. Two scales share the
 * plot's height: the win share runs over a fixed 0 to 1, while the mean seconds are stretched to a
 * round top value taken from the data.
 */
#include "PlaytestPlot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "../sprite/Canvas.h"
#include "../sprite/ChartText.h"

namespace playtest {

namespace {

using sprite::Align;
using sprite::Canvas;
using sprite::Fill;
using sprite::Rgba;
using sprite::Shape;
using sprite::TextLayer;
using sprite::TickStep;

constexpr int kHeight = 620;
constexpr int kLeft = 84, kRight = 84, kTop = 132, kBottom = 84;

const Rgba kWins = Rgba::Hex(0x2FA86A);
const Rgba kSeconds = Rgba::Hex(0xF08A24);
const Rgba kDifficulty = Rgba::Hex(0x7B6CD9);

// The polyline through `points`, `width` wide, with round joints.
Shape Line(const std::vector<sprite::Point>& points, double width) {
  Shape shape;
  for (size_t i = 0; i + 1 < points.size(); ++i) shape.Capsule(points[i], points[i + 1], width);
  // A single point has no segment to draw, so it becomes a dot as wide as the line.
  if (points.size() == 1) shape.Circle(points[0], width / 2);
  return shape;
}

}  // namespace

// A timed-out attempt counts in the total but not as won: 3 wins in 4 attempts give 0.75.
double WinShare(const LevelPlay& play) {
  if (play.attempts.empty()) return 0;
  int won = 0;
  for (const Attempt& a : play.attempts) won += a.won ? 1 : 0;
  return static_cast<double>(won) / static_cast<double>(play.attempts.size());
}

// Attempts of every outcome count, so a timed-out one pulls the mean up toward the limit.
double MeanSeconds(const LevelPlay& play) {
  if (play.attempts.empty()) return 0;
  double sum = 0;
  for (const Attempt& a : play.attempts) sum += a.seconds;
  return sum / static_cast<double>(play.attempts.size());
}

PlotPicture DrawPlaytest(const std::vector<LevelPlay>& levels, const std::string& title,
                         const std::string& subtitle) {
  const int count = static_cast<int>(levels.size());
  PlotPicture picture;
  // Seven pixels a level between the margins: 100 levels ask for 868 and get the minimum 900, 200
  // levels get 1568, and from 262 levels on the width stays at 2000 and the slots shrink.
  picture.width = std::clamp(kLeft + kRight + count * 7, 900, 2000);
  picture.height = kHeight;
  const int w = picture.width, h = picture.height;
  Canvas canvas(w, h);
  Fill(canvas, Shape().RoundRect(0, 0, w, h, 0), sprite::kChart.background);
  const double plotLeft = kLeft, plotRight = w - kRight, plotTop = kTop, plotBottom = h - kBottom;
  Fill(canvas, Shape().RoundRect(plotLeft, plotTop - 12, plotRight - plotLeft, plotBottom - plotTop + 12, 6),
       sprite::kChart.panel);

  // One layer per text colour, as each is painted in a single colour at the end.
  TextLayer ink(w, h), muted(w, h), wins(w, h), seconds(w, h);
  ink.Put(title, 24, 18, 24, Align::Left, true);
  muted.Put(subtitle, 24, 52, 15);

  // The max keeps an empty list from dividing by zero. Ten levels on a 900-wide picture get slots
  // of 73.2, the first centred at 84 + 36.6 = 120.6.
  const double slot = (plotRight - plotLeft) / std::max(count, 1);
  const auto xOf = [&](int i) { return plotLeft + slot * (i + 0.5); };

  // Each level's band, darker for a higher maximum difficulty.
  for (int d = 1; d <= 5; ++d) {
    // All bands of one difficulty go into one shape and are filled together. A level whose
    // difficulty lies outside 1 to 5 gets no band.
    Shape bands;
    for (int i = 0; i < count; ++i)
      if (levels[static_cast<size_t>(i)].maxDifficulty == d)
        bands.RoundRect(plotLeft + slot * i, plotTop, slot, plotBottom - plotTop, 0);
    Fill(canvas, bands, kDifficulty.WithAlpha(0.045 * d));
  }

  // The win rate's axis on the left, in quarters, with grid lines.
  const auto yShare = [&](double share) { return plotBottom - (plotBottom - plotTop) * share; };
  // Canvas y grows downward, so a higher share gives a smaller y: 0 lands on 536, a half on 334
  // and 1 on 132.
  Shape grid;
  for (int q = 0; q <= 4; ++q) {
    const double y = std::round(yShare(q / 4.0));
    // No grid line at 0, where the bottom axis is drawn later.
    if (q > 0) grid.RoundRect(plotLeft, y - 0.5, plotRight - plotLeft, 1, 0);
    wins.Put(fmt::format("{}%", q * 25), plotLeft - 10, y - 9, 15, Align::Right);
  }
  Fill(canvas, grid, sprite::kChart.grid);

  // The seconds' axis on the right, in round steps.
  double most = 0;
  for (const LevelPlay& play : levels) most = std::max(most, MeanSeconds(play));
  const int step = TickStep(std::max(1, static_cast<int>(std::ceil(most))), 5);
  // Rounds the largest mean up to a whole number of steps: with a step of 10, 42.3 becomes 43 and
  // then 50. The outer max keeps top from being 0 when no time was played, since ySeconds divides
  // by it.
  const int top = std::max(step, (static_cast<int>(std::ceil(most)) + step - 1) / step * step);
  const auto ySeconds = [&](double s) { return plotBottom - (plotBottom - plotTop) * s / top; };
  for (int v = 0; v <= top; v += step)
    seconds.Put(std::to_string(v), plotRight + 10, std::round(ySeconds(v)) - 9, 15, Align::Left);

  std::vector<sprite::Point> shareLine, secondsLine;
  Shape dots;
  for (int i = 0; i < count; ++i) {
    const LevelPlay& play = levels[static_cast<size_t>(i)];
    shareLine.push_back({xOf(i), yShare(WinShare(play))});
    secondsLine.push_back({xOf(i), ySeconds(MeanSeconds(play))});
    // The radius follows the slot, so dots shrink as levels crowd: a slot of 7 gives 2.1.
    dots.Circle(shareLine.back(), std::clamp(slot * 0.3, 1.6, 4.0));
  }
  // The win rate is filled after the seconds, so it stays visible where the two lines cross.
  Fill(canvas, Line(secondsLine, 2), kSeconds);
  Fill(canvas, Line(shareLine, 2), kWins.WithAlpha(0.55));
  Fill(canvas, dots, kWins);

  // Level numbers under the axis, as often as they fit.
  int widest = 0;
  for (const LevelPlay& play : levels)
    widest = std::max(widest, TextLayer::Width(std::to_string(play.level), 14));
  // Labels are thinned until the widest has 12 pixels to spare: with slots of 7 and a widest label
  // of 24, every must reach at least 6.
  int every = 1;
  while (every * slot < widest + 12) every = TickStep(every + 1, 1);
  // The level's own number decides, not its place in the list: a range from 3 with every at 5 is
  // first labelled at 5. A lone level is labelled whatever its number.
  for (int i = 0; i < count; ++i)
    if (levels[static_cast<size_t>(i)].level % every == 0 || count <= 1)
      ink.Put(std::to_string(levels[static_cast<size_t>(i)].level), xOf(i), plotBottom + 10, 14,
              Align::Centre);
  if (count == 0)
    muted.Put("no level was played", (plotLeft + plotRight) / 2, (plotTop + plotBottom) / 2, 18,
              Align::Centre);

  Shape axes;
  axes.RoundRect(plotLeft - 1, plotTop - 12, 2, plotBottom - plotTop + 13, 0);
  axes.RoundRect(plotRight - 1, plotTop - 12, 2, plotBottom - plotTop + 13, 0);
  axes.RoundRect(plotLeft - 1, plotBottom - 1, plotRight - plotLeft + 2, 2, 0);
  Fill(canvas, axes, sprite::kChart.axis);
  ink.Put("level", (plotLeft + plotRight) / 2, plotBottom + 40, 15, Align::Centre, true);
  wins.Put("won", plotLeft - 10, plotTop - 40, 15, Align::Right, true);
  seconds.Put("s an attempt", plotRight + 10, plotTop - 40, 15, Align::Left, true);

  // Legend, top right: the two lines and the difficulty shades.
  double x = plotRight - 12;
  const double legendY = plotTop - 40;
  for (int d = 5; d >= 1; --d) {
    x -= 16;
    // Slightly stronger than the bands, 0.245 against 0.225 for difficulty 5.
    Fill(canvas, Shape().RoundRect(x, legendY + 2, 16, 16, 0), kDifficulty.WithAlpha(0.045 * d + 0.02));
    muted.Put(std::to_string(d), x + 8, legendY + 1, 12, Align::Centre);
  }
  x -= 8;
  x -= TextLayer::Width("max difficulty", 15);
  ink.Put("max difficulty", x, legendY, 15);
  for (const auto& [label, colour] : {std::pair{"s an attempt", kSeconds}, std::pair{"win rate", kWins}}) {
    x -= 24 + TextLayer::Width(label, 15);
    ink.Put(label, x, legendY, 15);
    x -= 24;
    Fill(canvas, Shape().RoundRect(x, legendY + 7, 18, 4, 2), colour);
  }

  ink.PaintOn(canvas, sprite::kChart.ink);
  muted.PaintOn(canvas, sprite::kChart.muted);
  wins.PaintOn(canvas, kWins.Darker(0.2));
  seconds.PaintOn(canvas, kSeconds.Darker(0.2));
  picture.png = sprite::EncodePng(canvas.Pixels(), w, h);
  return picture;
}

}  // namespace playtest
