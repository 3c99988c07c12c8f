/*
 * Ranks candidate names by their edit distance to the stored word, ignoring case, and keeps a copy
 * of the closest so far, so callers can offer candidates one at a time.
 */
#include "platform/reflect/NearestName.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {

void NearestName::Consider(std::string_view candidate) {
  const size_t distance = Distance(word, candidate);
  // The strict comparison lets the earliest candidate win a tie.
  if (best.empty() || distance < bestDistance) {
    best = std::string(candidate);
    bestDistance = distance;
  }
}

size_t NearestName::Distance(std::string_view a, std::string_view b) {
  const auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  // Three rows of the edit table: two back (for swaps), the previous and the current.
  const size_t width = b.size() + 1;
  std::vector<size_t> before(width), previous(width), current(width);
  for (size_t j = 0; j < width; ++j) previous[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j < width; ++j) {
      const size_t cost = same(a[i - 1], b[j - 1]) ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      // Turning "ab" into "ba" costs before[0] + 1 = 1 here, against 2 by other edits.
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  // The swaps left the last finished row in previous; for an empty a it is still the starting row,
  // giving b.size().
  return previous[b.size()];
}

}  // namespace engine
