// Loading: shows and hides the loading popup; every Show needs its own Hide before the popup closes.
#pragma once

namespace Kel {

class Loading {
 public:
  static void Show();
  static void Hide();
};

}  // namespace Kel
