/*
 * Passes both calls straight to Popup_Loading, which does the counting.
 */
#include "screens/boot/Loading.h"

#include "screens/boot/Popup_Loading.h"

namespace Kel {

void Loading::Show() {
  Popup_Loading::Show();
}

void Loading::Hide() {
  Popup_Loading::Hide();
}

}  // namespace Kel
