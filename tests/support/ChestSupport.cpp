/*
 * Fetches the profile by its key, passing a default-constructed record along.
 */
#include "support/ChestSupport.h"

#include "frame/PlayerPrefsEx.h"

namespace testing_support {

Kel::Profile::Data ProfileOnDisk() {
  return Brimel::PlayerPrefsEx::GetObject(Kel::Profile::kKey, Kel::Profile::Data{});
}

}  // namespace testing_support
