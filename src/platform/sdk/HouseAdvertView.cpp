/*
 * Runs an advert's countdown from one start time. Begin stores the durations and the handler and
 * hooks up the button; each Update handles the back key, then Refresh works out the whole display
 * from the elapsed time. The button and the back key both end in Close, which does nothing until
 * closing is allowed.
 */
#include "platform/sdk/HouseAdvertView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(HouseAdvertView, "HouseAdvertView") {
  type.Required("timer", &HouseAdvertView::timer);
  type.Required("ring", &HouseAdvertView::ring);
  type.Required("countdown", &HouseAdvertView::countdown);
  type.Required("closeButton", &HouseAdvertView::closeButton);
  type.Required("rewardLine", &HouseAdvertView::rewardLine);
  type.Required("caption", &HouseAdvertView::caption);
  type.Required("progress", &HouseAdvertView::progress);
}

void HouseAdvertView::Begin(bool rewarded, float length, float closeAfter,
                            std::function<void(bool)> onClose) {
  isRewarded = rewarded;
  lengthSeconds = std::max(0.0f, length);
  closeAfterSeconds = std::max(0.0f, closeAfter);
  startTime = Time::RealtimeSinceStartup();
  closeHandler = std::move(onClose);
  if (Button* close = closeButton.Get()) {
    // The listener holds a Handle and tests it, so a click that arrives after the view is gone
    // does nothing.
    close->onClick.Add([view = Handle<HouseAdvertView>(this)] {
      if (HouseAdvertView* self = view.Get()) self->Close();
    });
  }
  Input::CaptureBackKey(true);
  if (GameObject* line = rewardLine.Get()) line->SetActive(rewarded);
  // No countdown reaches -1, so the first Refresh writes its numbers even when they start at 0.
  shownSeconds = -1;
  shownRewardIn = -1;
  shownWatched = false;
  Refresh();
}

float HouseAdvertView::Elapsed() const {
  return static_cast<float>(Time::RealtimeSinceStartup() - startTime);
}

void HouseAdvertView::Close() {
  if (!CanClose() || !closeHandler) return;
  // Once only: a second tap in the frame before the advert is gone changes nothing.
  std::function<void(bool)> handler = std::move(closeHandler);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly for the test
  // above to work.
  closeHandler = nullptr;
  handler(WatchedToEnd());
}

void HouseAdvertView::Update() {
  if (Input::CapturedBackKeyDown()) Close();
  Refresh();
}

// Gives back the key captured in Begin, however the view came to be disabled.
void HouseAdvertView::OnDisable() {
  Input::CaptureBackKey(false);
}

void HouseAdvertView::Refresh() {
  const float elapsed = Elapsed();
  const bool closable = elapsed >= closeAfterSeconds;
  if (GameObject* ringObject = timer.Get()) ringObject->SetActive(!closable);
  if (Button* close = closeButton.Get()) close->gameObject->SetActive(closable);
  // With a 5-second wait and 2 seconds gone, the ring is at 0.6; a 10-second bar is then at 0.2. A
  // zero duration is handled apart to avoid dividing by it.
  if (Image* fill = ring.Get())
    fill->SetFillAmount(closeAfterSeconds > 0 ? 1 - elapsed / closeAfterSeconds : 0);
  if (Image* bar = progress.Get()) bar->SetFillAmount(lengthSeconds > 0 ? elapsed / lengthSeconds : 1);

  // Rounded up, so 0.8 seconds left still shows 1, and 0 is reached only when the button appears.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0f, closeAfterSeconds - elapsed)));
  if (seconds != shownSeconds) {
    shownSeconds = seconds;
    if (Text* number = countdown.Get()) number->SetText(std::to_string(seconds));
  }
  if (!isRewarded) return;
  const bool watched = elapsed >= lengthSeconds;
  const int rewardIn = static_cast<int>(std::ceil(std::max(0.0f, lengthSeconds - elapsed)));
  Text* line = caption.Get();
  if (!line) return;
  if (watched && !shownWatched) line->SetText("Reward earned!");
  // The reward line counts whole seconds; it is rewritten only when the number changes.
  if (!watched && (rewardIn != shownRewardIn || shownWatched))
    line->SetText("Reward in " + std::to_string(rewardIn) + (rewardIn == 1 ? " second" : " seconds"));
  shownRewardIn = rewardIn;
  shownWatched = watched;
}

}  // namespace engine
