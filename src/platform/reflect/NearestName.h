// NearestName: picks, among the names a reader knows, the one a misspelt name most likely meant, so an
// error can say "unknown key 'spinSpeeed' (nearest: spinSpeed)".
#pragma once

#include <string>
#include <string_view>

namespace engine {

class NearestName {
 public:
  explicit NearestName(std::string_view misspelt) : word(misspelt) {}
  void Consider(std::string_view candidate);
  // The closest candidate considered so far ("" before the first).
  const std::string& Best() const { return best; }

  // Edits (insertions, deletions, substitutions, swaps of neighbours) from `a` to `b`, case ignored.
  static size_t Distance(std::string_view a, std::string_view b);

 private:
  std::string_view word;
  std::string best;
  size_t bestDistance = 0;
};

}  // namespace engine
