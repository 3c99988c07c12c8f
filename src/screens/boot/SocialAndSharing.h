// SocialAndSharing: the game's pages in the store (its page and its review page), opened in the
// platform's browser or store app.
#pragma once

namespace Kel {

class SocialAndSharing {
 public:
  // Opens the configured store address followed by the package identifier; false when there is no
  // store address or the platform could not open it.
  static bool OpenPage();
  // The same with the configured review page, where a player rates the game.
  static bool OpenReviewPage();
};

}  // namespace Kel
