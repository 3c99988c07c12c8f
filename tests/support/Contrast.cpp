/*
 * Measures text contrast in a box of pixels by passing over it three times: to find the most
 * common coarse colour, to average the pixels in that group into the backdrop, and to collect
 * pixels far from that backdrop as text. Both averages then go through Luminance into
 * ContrastRatio.
 */
#include "support/Contrast.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace testing_support {

namespace {

double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const uint8_t* p) {
  return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}

}  // namespace

double ContrastRatio(const uint8_t* a, const uint8_t* b) {
  const double la = Luminance(a), lb = Luminance(b);
  // With white at 1 and black at 0 this is 1.05 / 0.05 = 21; the larger value on top makes
  // argument order irrelevant.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextContrast MeasureTextContrast(const std::function<const uint8_t*(int, int)>& at, int x0, int y0, int x1,
                                 int y1) {
  TextContrast result;
  // The backdrop: the most common colour, counted in steps of 8 per channel so that a gradient or
  // dithering of a few levels does not split it.
  std::map<int, int> counts;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = at(x, y);
      // Packs five bits per channel into one key: (200, 100, 50) becomes 25, 12, 6, so 25990. The
      // next pass must build its key the same way.
      ++counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
    }
  // An empty box leaves here with ratio 1, before max_element's result is dereferenced.
  if (counts.empty()) return result;
  const int mode = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                     return a.second < b.second;
                   })->first;
  double sum[3] = {0, 0, 0};
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = at(x, y);
      if (((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)) != mode) continue;
      for (int c = 0; c < 3; ++c) sum[c] += p[c];
      ++n;
    }
  for (int c = 0; c < 3; ++c) result.backdrop[c] = static_cast<uint8_t>(std::lround(sum[c] / n));
  // The text: of the pixels that differ plainly from the backdrop, the tenth farthest from it in
  // luminance, averaged.
  const double backdrop = Luminance(result.backdrop);
  // Holds the pointers from at until the averaging below, so each must stay valid and unchanged
  // across later calls.
  std::vector<std::pair<double, const uint8_t*>> glyphs;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = at(x, y);
      int distance = 0;
      for (int c = 0; c < 3; ++c) distance = std::max(distance, std::abs(p[c] - result.backdrop[c]));
      if (distance > 24) glyphs.push_back({std::abs(Luminance(p) - backdrop), p});
    }
  result.textPixels = static_cast<int>(glyphs.size());
  if (glyphs.empty()) return result;
  std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // 250 text pixels give 25, while 7 still give 1, so the division below never meets zero.
  const size_t core = std::max<size_t>(1, glyphs.size() / 10);
  double text[3] = {0, 0, 0};
  for (size_t i = 0; i < core; ++i)
    for (int c = 0; c < 3; ++c) text[c] += glyphs[i].second[c];
  for (int c = 0; c < 3; ++c) result.text[c] = static_cast<uint8_t>(std::lround(text[c] / core));
  result.ratio = ContrastRatio(result.text, result.backdrop);
  return result;
}

}  // namespace testing_support
