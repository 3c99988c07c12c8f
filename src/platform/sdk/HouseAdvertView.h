// HouseAdvertView: the full-screen house advert of the desktop advert network, on the root of its
// template. It counts the advert down on real time, so a paused game does not hold it: the countdown ring
// runs until the close button is allowed to appear, a rewarded video's caption tells how long until the
// reward is earned, and the progress bar fills over the advert's length. While it is up it holds the back
// key, which closes it once the close button is there.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

class HouseAdvertView : public Component {
  ENGINE_OBJECT(HouseAdvertView, Component)

 public:
  Handle<GameObject> timer;  // the countdown ring and its number, where the close button will appear
  Handle<Image> ring;        // filled radially with the time left until the close button
  Handle<Text> countdown;    // whole seconds until the close button
  Handle<Button> closeButton;
  Handle<GameObject> rewardLine;  // a rewarded video's reward line; hidden for interstitials
  Handle<Text> caption;           // its words
  Handle<Image> progress;         // filled horizontally over the advert's length

  // Runs the advert: it lasts `length` seconds and may be closed from `closeAfter` on. A tap on the close
  // button calls `onClose` with whether the advert was watched to its end.
  void Begin(bool rewarded, float length, float closeAfter, std::function<void(bool)> onClose);

  // Real seconds since Begin.
  float Elapsed() const;
  bool CanClose() const { return Elapsed() >= closeAfterSeconds; }
  bool WatchedToEnd() const { return Elapsed() >= lengthSeconds; }

  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();
  void Close();

  bool isRewarded = false;
  float lengthSeconds = 0;
  float closeAfterSeconds = 0;
  double startTime = 0;
  int shownSeconds = -1;  // the number on the ring, redrawn only when it changes
  int shownRewardIn = -1;
  bool shownWatched = false;
  std::function<void(bool)> closeHandler;
};

}  // namespace engine
