/*
 * Turns labels and shapes into coverage and paints them in flat colours on a Canvas. Put renders a
 * label in white and keeps just its alpha, so one TextLayer can gather many labels before PaintOn
 * gives them a colour. Nothing of a label reaches the canvas until PaintOn runs, so that call's
 * place among the other drawing decides what the text covers.
 */
#include "ChartText.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"

namespace sprite {

int TextLayer::Put(const std::string& text, double x, double top, int size, Align align, bool bold) {
  const auto font = engine::Font::Get(engine::Font::kDefaultFamily, size,
                                      bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
  // An empty text, an invalid font or a failed surface gives width 0 and leaves the mask
  // untouched.
  if (!font->IsValid() || text.empty()) return 0;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font->Native(), text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return 0;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) return 0;
  const int width = argb->w;
  const int left = static_cast<int>(std::lround(align == Align::Left     ? x
                                                : align == Align::Centre ? x - width / 2.0
                                                                         : x - width));
  const int y0 = static_cast<int>(std::lround(top));
  for (int y = 0; y < argb->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < width; ++x) {
      const int px = left + x, py = y0 + y;
      if (px < 0 || py < 0 || px >= mask.Width() || py >= mask.Height()) continue;
      double& cover = mask.Ref(px, py);
      // The larger coverage wins, so labels that overlap never add up past 1.
      cover = std::max(cover, (row[x] >> 24) / 255.0);
    }
  }
  SDL_FreeSurface(argb);
  return width;
}

int TextLayer::Width(const std::string& text, int size) {
  return static_cast<int>(std::ceil(engine::Font::Get(engine::Font::kDefaultFamily, size)->Measure(text)));
}

void Fill(Canvas& canvas, const Shape& shape, const Rgba& colour) {
  canvas.Draw(Mask::Fill(shape, canvas.Width(), canvas.Height()), Paint::Flat(colour));
}

int TickStep(int top, int most) {
  // For top 37 and most 5, steps 1, 2 and 5 reach 5, 10 and 25, so the answer is 10. A positive
  // top needs `most` to be at least 1.
  for (int power = 1;; power *= 10)
    for (int factor : {1, 2, 5})
      if (top <= factor * power * most) return factor * power;
}

}  // namespace sprite
