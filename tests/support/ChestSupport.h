// Helpers for tests of the chest popups: a hero and boost a chest can give, and the profile as it is
// on disk.
#pragma once

#include "progress/Profile.h"

namespace testing_support {

// A hero and boost id that a new player does not own (the configuration gives hero 0 and boost 0, the
// free defaults).
constexpr int kExtraItemId = 2;
// The profile record as the object file on disk holds it now.
Kel::Profile::Data ProfileOnDisk();

}  // namespace testing_support
