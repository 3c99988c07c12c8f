/*
 * Turns a funnel summary into a PNG held in memory. DrawFunnel sizes the canvas from the number of
 * levels, picks an axis step and fills shapes straight onto the canvas in painting order:
 * background, panel, legend swatches, grid, bars, axes. Words and numbers go another way: two
 * TextLayer masks, one per text colour, collect them during the layout and are painted last, so no
 * bar or line covers a label. y grows downwards, so a taller bar has a smaller top.
 */
#include "FunnelPlot.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "../sprite/Canvas.h"
#include "platform/ui/Font.h"

namespace analytics {

namespace {

using sprite::Canvas;
using sprite::Mask;
using sprite::Paint;
using sprite::Rgba;
using sprite::Shape;

constexpr int kHeight = 560;
// The top margin holds title, subtitle and legend, the bottom one the level labels and the axis
// title, which leaves 560 - 124 - 84 = 352 pixels for the bars.
constexpr int kLeft = 84, kRight = 32, kTop = 124, kBottom = 84;

const Rgba kBackground = Rgba::Hex(0xF4F6FB);
const Rgba kPanel = Rgba::Hex(0xFFFFFF);
const Rgba kGrid = Rgba::Hex(0xDFE3EE);
const Rgba kAxis = Rgba::Hex(0x3A4160);
const Rgba kInk = Rgba::Hex(0x1F2440);
const Rgba kMuted = Rgba::Hex(0x6B7290);
const Rgba kStarts = Rgba::Hex(0x4A86E8);
const Rgba kWins = Rgba::Hex(0x34B36F);

enum class Align { Left, Centre, Right };

// Text of one colour, gathered into one coverage mask and painted in one go.
class TextLayer {
 public:
  // The size must be that of the canvas painted later, since text is placed in canvas pixels.
  TextLayer(int width, int height) : mask(width, height) {}

  // Puts `text` with its top at `top`, its left edge, centre or right edge at `x`; returns its width.
  int Put(const std::string& text, double x, double top, int size, Align align = Align::Left,
          bool bold = false) {
    const auto font = engine::Font::Get(engine::Font::kDefaultFamily, size,
                                        bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    // An invalid font, an empty text or a failed SDL call leaves the mask as it was and returns 0;
    // the picture then just lacks that text.
    if (!font->IsValid() || text.empty()) return 0;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font->Native(), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return 0;
    // In this format the top byte of a pixel is its alpha, which is how much of the pixel the
    // glyph covers.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return 0;
    const int width = argb->w;
    const int left = static_cast<int>(std::lround(align == Align::Left     ? x
                                                  : align == Align::Centre ? x - width / 2.0
                                                                           : x - width));
    const int y0 = static_cast<int>(std::lround(top));
    for (int y = 0; y < argb->h; ++y) {
      // Rows are stepped by the pitch in bytes, because SDL may pad a row beyond width * 4.
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < width; ++x) {
        const int px = left + x, py = y0 + y;
        if (px < 0 || py < 0 || px >= mask.Width() || py >= mask.Height()) continue;
        double& cover = mask.Ref(px, py);
        // The larger coverage wins, so the clear part of a later text's box does not wipe out text
        // already there.
        cover = std::max(cover, (row[x] >> 24) / 255.0);
      }
    }
    SDL_FreeSurface(argb);
    return width;
  }

  // Measured in the normal style and rounded up, so it suits labels put without `bold`.
  static int Width(const std::string& text, int size) {
    return static_cast<int>(std::ceil(engine::Font::Get(engine::Font::kDefaultFamily, size)->Measure(text)));
  }

  void PaintOn(Canvas& canvas, const Rgba& colour) const { canvas.Draw(mask, Paint::Flat(colour)); }

 private:
  Mask mask;
};

void Fill(Canvas& canvas, const Shape& shape, const Rgba& colour) {
  canvas.Draw(Mask::Fill(shape, canvas.Width(), canvas.Height()), Paint::Flat(colour));
}

// A bar from `top` down to the axis at `bottom`: round corners above, square ones on the axis.
void Bar(Shape& shape, double x, double top, double width, double bottom) {
  // A count of 0 has its top on the axis and gets no bar.
  if (bottom - top < 0.5) return;
  // Narrow or low bars get a smaller radius: 12 wide and 6 high gives min(4, 3, 3) = 3.
  const double radius = std::min({4.0, width / 4, (bottom - top) / 2});
  shape.RoundRect(x, top, width, bottom - top, radius);
  // The lower half is added again with square corners. The radius is at most half the height, so
  // the upper corners keep their curve.
  const double middle = (top + bottom) / 2;
  shape.Polygon({{x, middle}, {x + width, middle}, {x + width, bottom}, {x, bottom}});
}

// A step of 1, 2 or 5 times a power of ten that splits 0..top into at most `most` whole steps.
int TickStep(int top, int most) {
  // Tries 1, 2, 5, 10, 20 and so on, and takes the first that reaches `top`: for 37 in at most 6
  // steps, 5 gets only to 30, so the result is 10. `most` must be positive.
  for (int power = 1;; power *= 10)
    for (int factor : {1, 2, 5})
      if (top <= factor * power * most) return factor * power;
}

}  // namespace

FunnelPicture DrawFunnel(const FunnelSummary& summary, const std::string& source) {
  const int count = static_cast<int>(summary.levels.size());
  FunnelPicture picture;
  // 20 levels give 116 + 880 = 996 pixels. Up to 14 levels the width stays at 760; from 39 on it
  // stops at 1800 and the bars get narrower instead.
  picture.width = std::clamp(kLeft + kRight + count * 44, 760, 1800);
  picture.height = kHeight;
  const int w = picture.width, h = picture.height;
  Canvas canvas(w, h);
  Fill(canvas, Shape().RoundRect(0, 0, w, h, 0), kBackground);

  const double plotLeft = kLeft, plotRight = w - kRight, plotTop = kTop, plotBottom = h - kBottom;
  Fill(canvas, Shape().RoundRect(plotLeft, plotTop - 12, plotRight - plotLeft, plotBottom - plotTop + 12, 6),
       kPanel);

  TextLayer ink(w, h), muted(w, h);
  ink.Put("Level funnel: starts and wins per level", 24, 18, 24, Align::Left, true);
  const std::string name = std::filesystem::path(source).filename().string();
  muted.Put(fmt::format("{}: {} starts, {} wins, {} losses, {} revives over {} level(s)", name,
                        summary.total.starts, summary.total.wins, summary.total.losses, summary.total.revives,
                        count),
            24, 52, 15);

  // Legend, top right.
  double legendX = plotRight - 12;
  // Laid out from right to left, so wins comes first and ends up rightmost, matching the order of
  // the bars in a pair.
  for (const auto& [label, colour] : {std::pair{"wins", kWins}, std::pair{"starts", kStarts}}) {
    legendX -= TextLayer::Width(label, 16);
    ink.Put(label, legendX, plotTop - 38, 16);
    legendX -= 24;
    Fill(canvas, Shape().RoundRect(legendX, plotTop - 36, 16, 16, 3), colour);
    legendX -= 20;
  }

  // The counted axis: whole steps, grid lines and their numbers.
  int most = 0;
  // Wins are looked at too, since a log can hold a win without its start and that bar must also
  // fit.
  for (const LevelCounts& c : summary.levels) most = std::max({most, c.starts, c.wins});
  const int step = TickStep(std::max(most, 1), 6);
  // The axis ends on a whole step: 37 with step 10 gives 46 / 10 * 10 = 40. Without any counts it
  // ends at 1, which keeps yOf from dividing by 0.
  const int top = std::max(step, (most + step - 1) / step * step);
  const auto yOf = [&](double value) { return plotBottom - (plotBottom - plotTop) * value / top; };
  Shape grid;
  for (int v = 0; v <= top; v += step) {
    const double y = std::round(yOf(v));
    // The line at 0 is left to the axis drawn later, but its number is still written.
    if (v > 0) grid.RoundRect(plotLeft, y - 0.5, plotRight - plotLeft, 1, 0);
    muted.Put(std::to_string(v), plotLeft - 10, y - 9, 15, Align::Right);
  }
  Fill(canvas, grid, kGrid);
  ink.Put("attempts", 24, plotTop - 36, 15, Align::Left, true);

  // Bars: a pair per level, starts on the left, wins on the right, with their numbers on top when
  // there is room for them.
  const double group = (plotRight - plotLeft) / std::max(count, 1);
  // Two bars take at most 72% of a group, which keeps neighbouring levels apart.
  const double bar = std::min(40.0, group * 0.36);
  // From 47 levels on a group is narrower than this (1684 / 47 = 35.8) and the counts are left
  // off.
  const bool numbers = group >= 36;
  Shape starts, wins;
  // With groups of 20 pixels and a widest label of 25 this becomes 2, as 2 * 20 covers the 25 + 10
  // needed.
  int labelEvery = 1;
  int widest = 0;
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
    // A count of 0 still gets its number, just above the axis.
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

  // Drawn after the bars to cover their feet; both strokes end at plotBottom + 1, which closes the
  // corner.
  Shape axes;
  axes.RoundRect(plotLeft - 1, plotTop - 12, 2, plotBottom - plotTop + 13, 0);
  axes.RoundRect(plotLeft - 1, plotBottom - 1, plotRight - plotLeft + 1, 2, 0);
  Fill(canvas, axes, kAxis);
  ink.Put("level", (plotLeft + plotRight) / 2, plotBottom + 40, 15, Align::Centre, true);

  ink.PaintOn(canvas, kInk);
  muted.PaintOn(canvas, kMuted);
  picture.png = sprite::EncodePng(canvas.Pixels(), w, h);
  return picture;
}

}  // namespace analytics
