/*
 * Turns a finished funnel summary into an encoded PNG in a single pass, with no state kept between
 * calls. The level count fixes the picture's width, and the largest count fixes the vertical
 * scale; both must be known before any bar can be placed. Shapes are filled on the canvas from
 * back to front: panel, grid, bars, then axes. Text is gathered in two layers, one per colour, and
 * painted last so that no bar covers a number.
 */
#include "FunnelPlot.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "../sprite/Canvas.h"
#include "../sprite/ChartText.h"

namespace analytics {

namespace {

using sprite::Align;
using sprite::Canvas;
using sprite::Fill;
using sprite::Mask;
using sprite::Paint;
using sprite::Rgba;
using sprite::Shape;
using sprite::TextLayer;
using sprite::TickStep;

constexpr int kHeight = 560;
constexpr int kLeft = 84, kRight = 32, kTop = 124, kBottom = 84;

const Rgba kStarts = Rgba::Hex(0x4A86E8);
const Rgba kWins = Rgba::Hex(0x34B36F);

// A bar from `top` down to the axis at `bottom`: round corners above, square ones on the axis.
void Bar(Shape& shape, double x, double top, double width, double bottom) {
  // A count of zero gives no height, so it leaves no bar, though its number may still be drawn.
  if (bottom - top < 0.5) return;
  // Half the height caps the radius, so on a short bar the upper corners are finished by the
  // middle, where the square lower half begins.
  const double radius = std::min({4.0, width / 4, (bottom - top) / 2});
  shape.RoundRect(x, top, width, bottom - top, radius);
  const double middle = (top + bottom) / 2;
  shape.Polygon({{x, middle}, {x + width, middle}, {x + width, bottom}, {x, bottom}});
}

}  // namespace

FunnelPicture DrawFunnel(const FunnelSummary& summary, const std::string& source) {
  const int count = static_cast<int>(summary.levels.size());
  FunnelPicture picture;
  // 44 pixels a level between the two limits: 15 levels give 84 + 32 + 660 = 776. From 39 levels
  // on the width stays at 1800 and the groups get narrower instead.
  picture.width = std::clamp(kLeft + kRight + count * 44, 760, 1800);
  picture.height = kHeight;
  const int w = picture.width, h = picture.height;
  Canvas canvas(w, h);
  Fill(canvas, Shape().RoundRect(0, 0, w, h, 0), sprite::kChart.background);

  const double plotLeft = kLeft, plotRight = w - kRight, plotTop = kTop, plotBottom = h - kBottom;
  Fill(canvas, Shape().RoundRect(plotLeft, plotTop - 12, plotRight - plotLeft, plotBottom - plotTop + 12, 6),
       sprite::kChart.panel);

  TextLayer ink(w, h), muted(w, h);
  ink.Put("Level funnel: starts and wins per level", 24, 18, 24, Align::Left, true);
  const std::string name = std::filesystem::path(source).filename().string();
  muted.Put(fmt::format("{}: {} starts, {} wins, {} losses, {} revives over {} level(s)", name,
                        summary.total.starts, summary.total.wins, summary.total.losses, summary.total.revives,
                        count),
            24, 52, 15);

  // Legend, top right.
  double legendX = plotRight - 12;
  // Laid out from right to left, so "wins" comes first here and ends up rightmost, matching the
  // order of the bars in a pair.
  for (const auto& [label, colour] : {std::pair{"wins", kWins}, std::pair{"starts", kStarts}}) {
    legendX -= TextLayer::Width(label, 16);
    ink.Put(label, legendX, plotTop - 38, 16);
    legendX -= 24;
    Fill(canvas, Shape().RoundRect(legendX, plotTop - 36, 16, 16, 3), colour);
    legendX -= 20;
  }

  // The counted axis: whole steps, grid lines and their numbers.
  int most = 0;
  // Wins count too, so a level with more wins than starts still fits under the top of the axis.
  for (const LevelCounts& c : summary.levels) most = std::max({most, c.starts, c.wins});
  const int step = TickStep(std::max(most, 1), 6);
  // Rounds up to a whole step: with most 23 and a step of 5, 27 / 5 * 5 = 25. When all counts are
  // zero the top is one step, which keeps yOf from dividing by zero.
  const int top = std::max(step, (most + step - 1) / step * step);
  const auto yOf = [&](double value) { return plotBottom - (plotBottom - plotTop) * value / top; };
  Shape grid;
  for (int v = 0; v <= top; v += step) {
    const double y = std::round(yOf(v));
    // Zero gets its number but no grid line, since the axis is drawn there.
    if (v > 0) grid.RoundRect(plotLeft, y - 0.5, plotRight - plotLeft, 1, 0);
    muted.Put(std::to_string(v), plotLeft - 10, y - 9, 15, Align::Right);
  }
  Fill(canvas, grid, sprite::kChart.grid);
  ink.Put("attempts", 24, plotTop - 36, 15, Align::Left, true);

  // Bars: a pair per level, starts on the left, wins on the right, with their numbers on top when
  // there is room for them.
  const double group = (plotRight - plotLeft) / std::max(count, 1);
  // Two bars take at most 72% of the group; the rest is the gap between them and the space to the
  // next pair.
  const double bar = std::min(40.0, group * 0.36);
  // At the full width of 1800 this holds up to 46 levels (1684 / 46 = 36.6); from 47 on the
  // numbers are dropped.
  const bool numbers = group >= 36;
  Shape starts, wins;
  int labelEvery = 1;
  int widest = 0;
  // Measured at size 14, the size the labels are drawn in below; the two must change together.
  for (const LevelCounts& c : summary.levels) widest = std::max(widest, TextLayer::Width(c.level, 14));
  // Every level, or every 2nd, 5th, 10th ... when the labels would touch.
  while (labelEvery * group < widest + 10) labelEvery = TickStep(labelEvery + 1, 1);
  for (int i = 0; i < count; ++i) {
    const LevelCounts& c = summary.levels[static_cast<size_t>(i)];
    const double centre = plotLeft + group * (i + 0.5);
    const double gap = std::max(1.0, bar * 0.12);
    const double startsX = centre - gap / 2 - bar, winsX = centre + gap / 2;
    Bar(starts, startsX, yOf(c.starts), bar, plotBottom);
    Bar(wins, winsX, yOf(c.wins), bar, plotBottom);
    if (numbers) {
      muted.Put(std::to_string(c.starts), startsX + bar / 2, yOf(c.starts) - 19, 13, Align::Centre);
      muted.Put(std::to_string(c.wins), winsX + bar / 2, yOf(c.wins) - 19, 13, Align::Centre);
    }
    if (i % labelEvery == 0) ink.Put(c.level, centre, plotBottom + 10, 14, Align::Centre);
  }
  Fill(canvas, starts, kStarts);
  Fill(canvas, wins, kWins);
  if (count == 0)
    muted.Put("no level was started", (plotLeft + plotRight) / 2, (plotTop + plotBottom) / 2, 18,
              Align::Centre);

  Shape axes;
  // Runs one pixel past the plot's bottom to close the corner with the horizontal axis, which
  // straddles that edge.
  axes.RoundRect(plotLeft - 1, plotTop - 12, 2, plotBottom - plotTop + 13, 0);
  axes.RoundRect(plotLeft - 1, plotBottom - 1, plotRight - plotLeft + 1, 2, 0);
  Fill(canvas, axes, sprite::kChart.axis);
  ink.Put("level", (plotLeft + plotRight) / 2, plotBottom + 40, 15, Align::Centre, true);

  ink.PaintOn(canvas, sprite::kChart.ink);
  muted.PaintOn(canvas, sprite::kChart.muted);
  picture.png = sprite::EncodePng(canvas.Pixels(), w, h);
  return picture;
}

}  // namespace analytics
