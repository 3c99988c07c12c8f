// Rateus: when the rate-us prompt appears. A joy count grows with each rewarded return to the home
// screen; at 2 the prompt opens and the count turns negative to space the next one (it comes again
// four joys later), until the player gives 3 stars or more. Both values live in the preference store.
#pragma once

#include <functional>

namespace Kel {

class Rateus {
 public:
  // The player's star rating, 0 when not rated.
  static int Current();
  static void SetCurrent(int value);
  static int Joy();
  static void SetJoy(int value);

  // Adds to the joy count and opens the prompt when it is due; `nextTask` (may be empty) runs at once
  // when no prompt opens, else after the prompt closes.
  static void AddJoy(int value, std::function<void()> nextTask = {});

  static constexpr const char* kCurrentKey = "Rateing.Current";
  static constexpr const char* kJoyKey = "Rateing.Joy";
};

}  // namespace Kel
