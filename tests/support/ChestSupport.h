// Helpers for tests of the chest popups: resources with one more hero and boost than the game ships
// (so a chest has one to give), and the profile as it is on disk.
#pragma once

#include "progress/Profile.h"
#include "support/ResourceOverlay.h"

namespace testing_support {

// A hero and boost id that a new player does not own (the configuration gives hero 1 and boost 1).
constexpr int kExtraItemId = 2;
// Lays heroes and boosts 1 and 2 (copies of hero 0 and boost 0) over the real resources and lists
// them in the catalog; call it before the app lists the resources.
void AddExtraHeroAndBoost(const ResourceOverlay& overlay);

// The profile record as the object file on disk holds it now.
Kel::Profile::Data ProfileOnDisk();

}  // namespace testing_support
