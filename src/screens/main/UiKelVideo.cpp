/*
 * Keeps a rotation of promotional clips running through two events of the video player. PlayVideo
 * picks the next entry and starts it, the prepared event reveals the target and reports the
 * showing, and the end event calls PlayVideo again. PlayVideo fills currentCross and metrixData,
 * and the prepared and click handlers read them later. An entry that cannot be played is retried
 * on a delay with the index already moved on.
 */
#include "screens/main/UiKelVideo.h"

#include <algorithm>
#include <cctype>

#include "config/KelConfig.h"
#include "platform/app/Application.h"
#include "platform/assets/Material.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "progress/Profile.h"
#include "services/KelAnalytics.h"
#include "services/KelVideoCache.h"

namespace Kel {

using engine::Log;

ENGINE_DEFINE_TYPE(UiKelVideo, "UiKelVideo") {
  type.Field("videoPlayer", &UiKelVideo::videoPlayer);
  type.Field("targetObject", &UiKelVideo::targetObject);
  type.Field("targetMaterial", &UiKelVideo::targetMaterial);
  type.Field("targetButton", &UiKelVideo::targetButton);
  type.Field("targetText", &UiKelVideo::targetText);
}

// The range check also does the wrapping: with 3 videos a stored 3 reads as 0. An empty list gives
// 0 too, so a caller must check for that before using the result as an index.
int UiKelVideo::Index() {
  const int count = static_cast<int>(KelConfig::AdPlaces()->crossVideos.size());
  const int stored = engine::Prefs::GetInt(kIndexKey, 0);
  return stored >= 0 && stored < count ? stored : 0;
}

// Stores the value unwrapped; it may equal the number of videos, and Index turns that into 0 on
// the next read.
void UiKelVideo::SetIndex(int value) {
  engine::Prefs::SetInt(kIndexKey, value);
}

// Drops spaces and lowers the rest, so "My Game" becomes "mygame". The cast to unsigned char is
// needed because tolower is undefined for negative char values.
std::string UiKelVideo::MetrixName(const std::string& text) {
  std::string name;
  name.reserve(text.size());
  for (char c : text)
    if (c != ' ') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

void UiKelVideo::Start() {
  if (engine::GameObject* target = targetObject.Get()) target->SetActive(false);
  engine::VideoPlayer* player = videoPlayer.Get();
  if (!player) {
    Log::Error("UiKelVideo.Start: no video player is set on '{}'", gameObject->name);
    return;
  }
  // The player must not repeat a clip by itself, since the end event is what moves on to the next
  // entry.
  player->isLooping = false;
  // The callbacks hold a handle rather than a bare pointer, so they do nothing once this component
  // is gone.
  engine::Handle<UiKelVideo> self(this);
  endToken = player->loopPointReached.Add([self](engine::VideoPlayer*) {
    if (UiKelVideo* video = self.Get()) video->PlayVideo();
  });
  preparedToken = player->prepareCompleted.Add([self](engine::VideoPlayer*) {
    if (UiKelVideo* video = self.Get()) video->OnPrepared();
  });
  // The level is checked just once, here: with a minimum of 5, level 5 plays, while at level 4 the
  // spot stays hidden even if the player reaches 5 while it exists.
  if (Profile::Level() >= KelConfig::AdPlaces()->crossVideoMinLevel) PlayVideo();
}

void UiKelVideo::OnDestroy() {
  if (engine::VideoPlayer* player = videoPlayer.Get()) {
    player->loopPointReached.Remove(endToken);
    player->prepareCompleted.Remove(preparedToken);
  }
}

void UiKelVideo::PlayVideo() {
  if (engine::GameObject* target = targetObject.Get()) target->SetActive(false);
  // Holding the shared pointer keeps the list behind `videos` alive until the method returns.
  std::shared_ptr<Config::AdPlaces> places = KelConfig::AdPlaces();
  const auto& videos = places->crossVideos;
  if (videos.empty()) {
    Log::Info("No cross video available to play!");  // the shipped list is empty: not a fault
    return;
  }
  const int index = Index();
  // The index moves on before the entry is known to be playable, so a retry looks at the following
  // one. With 3 videos and a stored 2, the last is taken, 3 is stored, and the next call starts
  // from 0.
  SetIndex(index + 1);
  currentCross = videos[static_cast<size_t>(index)];

  const std::optional<std::string> file = KelVideoCache::GetFileFromCache(currentCross.url);
  // An entry without the Global bit in its scope is treated like one that is not cached. While no
  // entry qualifies, this goes on around the list, one entry per call.
  if (!(currentCross.scope & CrossVideo::Global) || !file) {
    DelayCall(1, [this] { PlayVideo(); });
    return;
  }
  engine::VideoPlayer* player = videoPlayer.Get();
  if (!player) return;
  if (engine::Text* text = targetText.Get()) text->SetText(currentCross.name);
  // Every showing is prepared anew, so the spot comes back and is reported even when the next video
  // is the one that just ended (a list of one): a prepared player would only rewind it, unseen.
  player->Stop();
  player->url = *file;
  player->Play();
  Log::Info("Loading cross video from {} via {}", currentCross.url, player->url);

  metrixData["source"] = MetrixName(engine::Application::ProductName());
  metrixData["target"] = MetrixName(currentCross.name);

  if (engine::Button* button = targetButton.Get()) {
    // PlayVideo runs once per video, so the previous handler is cleared first; otherwise one tap
    // would be reported, and the link opened, once for every video shown so far.
    button->onClick.Clear();
    engine::Handle<UiKelVideo> self(this);
    button->onClick.Add([self] {
      if (UiKelVideo* video = self.Get()) video->OnClicked();
    });
  }
}

void UiKelVideo::OnPrepared() {
  Log::Info("Cross Video Prepare Completed!");
  if (engine::GameObject* target = targetObject.Get()) target->SetActive(true);
  engine::VideoPlayer* player = videoPlayer.Get();
  if (targetMaterial && player) targetMaterial->SetMainTexture(player->GetTexture());
  KelAnalytics::Ad::Cross::Show(currentCross.name);
  KelAnalytics::Metrix::NewEvent(KelConfig::Metrix().adCrossShow, metrixData);
  KelAnalytics::Metrix::NewEvent(KelConfig::Metrix().adCrossShowUnique, metrixData);
}

// The tap is reported before the link takes the player out of the game. An entry without a link
// still counts as clicked but opens nothing.
void UiKelVideo::OnClicked() {
  KelAnalytics::Ad::Cross::Clicked(currentCross.name);
  KelAnalytics::Metrix::NewEvent(KelConfig::Metrix().adCrossClick, metrixData);
  KelAnalytics::Metrix::NewEvent(KelConfig::Metrix().adCrossClickUnique, metrixData);
  if (!currentCross.link.empty()) engine::Application::OpenURL(currentCross.link);
}

}  // namespace Kel
