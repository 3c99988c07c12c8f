// UiKelVideo: the cross-promotion spot of a screen. It plays the cached videos of the configuration one
// after the other into the main texture of a material that the screen shows, writes the video's name
// under it, and opens the video's link when it is tapped. Its place in the list is kept in the
// preference store, so the rotation goes on across sessions. Videos not cached yet are passed over a
// second apart. Each showing and each tap is reported to analytics and to the attribution service.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "config/records/AdPlaces.h"
#include "frame/Base.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class Material;
class Text;
class VideoPlayer;
}  // namespace engine

namespace Kel {

class UiKelVideo : public Brimel::Base {
  ENGINE_OBJECT(UiKelVideo, Brimel::Base)

 public:
  using CrossVideo = Config::AdPlaces::CrossVideo;
  using MetrixData = std::map<std::string, std::string>;

  // The preference that keeps the position of the next video to play.
  static constexpr const char* kIndexKey = "UiKelVideo.Index";

  engine::Handle<engine::VideoPlayer> videoPlayer;
  engine::Handle<engine::GameObject> targetObject;  // hidden until a video is ready
  std::shared_ptr<engine::Material> targetMaterial;
  engine::Handle<engine::Button> targetButton;
  engine::Handle<engine::Text> targetText;
  CrossVideo currentCross;
  MetrixData metrixData;  // "source" and "target", sent with the attribution events

  // The stored position of the next video, 0 when it is not below the number of videos.
  static int Index();
  static void SetIndex(int value);

  void Start() override;
  void OnDestroy() override;
  // Plays the next cached video of the list.
  void PlayVideo();

 private:
  void OnPrepared();
  void OnClicked();
  static std::string MetrixName(const std::string& text);

  engine::EventToken endToken = 0, preparedToken = 0;
};

}  // namespace Kel
