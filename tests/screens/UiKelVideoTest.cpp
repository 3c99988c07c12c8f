// The cross-promotion spot on real videos made at test time and cached in the data folder: the stored
// rotation (a stored position past the list's end starts over), one video after the other, videos
// passed over when local-only or not cached, the minimum level, the showing (the material gets the
// player's picture) and the tap (the link opened through the platform), and an empty list.
#include "screens/main/UiKelVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/KelConfig.h"
#include "platform/app/Application.h"
#include "platform/assets/Material.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Texture.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "progress/Profile.h"
#include "services/KelAnalytics.h"
#include "support/ConfigSupport.h"
#include "support/FakeAnalytics.h"
#include "support/RecordingJavaBridge.h"
#include "support/TestApp.h"
#include "support/TestVideos.h"

using namespace engine;
using Kel::KelConfig;
using Kel::Profile;
using Kel::UiKelVideo;
using testing_support::LogRecorder;
using testing_support::MakeTestVideo;
using testing_support::TestApp;
using testing_support::VideoFrameColours;

namespace {

struct Video {
  std::string name;
  std::string file;  // the cached file's name; empty: not cached
  int scope = 3;
};

class UiKelVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Profile::SetLevel(5);
    Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }

  // The design events reported so far ("show superball", "clicked superball").
  std::vector<std::string> CrossEvents() const {
    std::vector<std::string> events;
    for (const std::string& call : analytics.calls) {
      const std::string prefix = "design ad:cross:";
      if (call.rfind(prefix, 0) != 0) continue;
      std::string event = call.substr(prefix.size(), call.rfind(' ') - prefix.size());
      std::replace(event.begin(), event.end(), ':', ' ');
      events.push_back(event);
    }
    return events;
  }
  // The attribution events sent so far, with their attributes.
  std::vector<std::string> MetrixEvents() const {
    std::vector<std::string> events;
    const std::string prefix =
        "static " + std::string(Kel::KelAnalytics::Metrix::kBridgeClass) + " newEvent ";
    for (const std::string& call : bridge.calls)
      if (call.rfind(prefix, 0) == 0) events.push_back(call.substr(prefix.size()));
    return events;
  }

  // Lists the videos in the configuration; each one's address ends in its name, and the cached ones
  // are written to the data folder as three-frame clips of their own colour.
  void SetVideos(const std::vector<Video>& videos) {
    nlohmann::json list = nlohmann::json::array();
    size_t colour = 0;
    for (const Video& v : videos) {
      const std::string file = v.file.empty() ? "missing-" + v.name + ".mp4" : v.file;
      list.push_back({{"name", v.name},
                      {"url", "http://127.0.0.1:9/videos/" + file},
                      {"link", "https://example.org/" + v.name},
                      {"scope", v.scope}});
      if (!v.file.empty()) {
        const uint32_t c = VideoFrameColours()[colour++ % VideoFrameColours().size()];
        ASSERT_TRUE(MakeTestVideo(Paths::VideoCachePath() + "/" + v.file, {c, c, c}));
      }
    }
    nlohmann::json data = {{"advertises", nlohmann::json::array({{{"crossVideos", list}}})}};
    ASSERT_TRUE(KelConfig::SetData(data.dump()));
  }

  // The spot as a screen has it: a player, the target with the picture and the button, and a label.
  void MakeSpot() {
    material = std::make_shared<Material>("UI");
    GameObject* root = GameObject::Create("CrossVideo", true);
    player = root->AddComponent<VideoPlayer>();
    target = GameObject::Create("Target", true);
    target->transform->SetParent(root->transform, false);
    target->AddComponent<RawImage>()->material = material;
    button = target->AddComponent<Button>();
    GameObject* label = GameObject::Create("Name", true);
    label->transform->SetParent(root->transform, false);
    text = label->AddComponent<Text>();
    spot = root->AddComponent<UiKelVideo>();
    spot->videoPlayer = player;
    spot->targetObject = target;
    spot->targetMaterial = material;
    spot->targetButton = button;
    spot->targetText = text;
    player->prepareCompleted.Add(
        [this](VideoPlayer* p) { played.push_back(p->url.substr(p->url.rfind('/') + 1)); });
  }

  TestApp app;
  std::shared_ptr<Material> material;
  VideoPlayer* player = nullptr;
  GameObject* target = nullptr;
  Button* button = nullptr;
  Text* text = nullptr;
  UiKelVideo* spot = nullptr;
  testing_support::FakeAnalytics analytics;
  testing_support::RecordingJavaBridge bridge;
  std::vector<std::string> played, opened;
};

TEST_F(UiKelVideoTest, AStoredPositionPastTheEndStartsOverAndTheVideosFollowEachOther) {
  SetVideos({{"Super Ball", "a.mp4"}, {"Tower Twist", "b.mp4"}, {"Gem Rush", "c.mp4"}});
  Prefs::SetInt(UiKelVideo::kIndexKey, 5);
  MakeSpot();
  app.Step(2);
  ASSERT_EQ(played, (std::vector<std::string>{"a.mp4"}));
  EXPECT_EQ(Prefs::GetInt(UiKelVideo::kIndexKey), 1);
  app.Step(60);  // a clip lasts 0.3 s: one second plays three and starts a fourth
  EXPECT_EQ(played, (std::vector<std::string>{"a.mp4", "b.mp4", "c.mp4", "a.mp4"}));
  EXPECT_EQ(CrossEvents(), (std::vector<std::string>{"show superball", "show towertwist", "show gemrush",
                                                     "show superball"}));
  EXPECT_EQ(Prefs::GetInt(UiKelVideo::kIndexKey), 1);
}

TEST_F(UiKelVideoTest, AListOfOneVideoShowsItAgainEachTimeItEnds) {
  SetVideos({{"Super Ball", "a.mp4"}});
  MakeSpot();
  app.Step(2);
  ASSERT_EQ(played, (std::vector<std::string>{"a.mp4"}));
  app.Step(60);  // a clip lasts 0.3 s: one second plays it three more times
  EXPECT_EQ(played, (std::vector<std::string>{"a.mp4", "a.mp4", "a.mp4", "a.mp4"}));
  EXPECT_EQ(CrossEvents(), (std::vector<std::string>{"show superball", "show superball", "show superball",
                                                     "show superball"}));
  EXPECT_TRUE(target->ActiveSelf()) << "the spot comes back for each showing";
  EXPECT_TRUE(player->IsPlaying());
}

TEST_F(UiKelVideoTest, LocalOnlyAndUncachedVideosArePassedOverASecondApart) {
  SetVideos({{"Local", "local.mp4", 1}, {"Not Yet", ""}, {"Ready", "ready.mp4"}});
  MakeSpot();
  app.Step(2);
  EXPECT_TRUE(played.empty());
  app.Step(55);  // 0.95 s: the local-only one was passed over, the next is looked at after a second
  EXPECT_EQ(Prefs::GetInt(UiKelVideo::kIndexKey), 1);
  app.Step(10);
  EXPECT_EQ(Prefs::GetInt(UiKelVideo::kIndexKey), 2);
  EXPECT_TRUE(played.empty());
  EXPECT_FALSE(target->ActiveSelf()) << "hidden until a video is ready";
  app.Step(60);
  EXPECT_EQ(played, (std::vector<std::string>{"ready.mp4"}));
  EXPECT_TRUE(target->ActiveSelf());
}

TEST_F(UiKelVideoTest, APlayerBelowTheMinimumLevelSeesNoVideo) {
  SetVideos({{"Super Ball", "a.mp4"}});
  Profile::SetLevel(KelConfig::AdPlaces()->crossVideoMinLevel - 1);
  MakeSpot();
  app.Step(120);
  EXPECT_TRUE(played.empty());
  EXPECT_FALSE(target->ActiveSelf());
  EXPECT_FALSE(Prefs::HasKey(UiKelVideo::kIndexKey));
}

TEST_F(UiKelVideoTest, AShownVideoFillsTheMaterialAndATapOpensItsLink) {
  SetVideos({{"Super Ball", "a.mp4"}});
  MakeSpot();
  LogRecorder log;
  app.Step(2);
  ASSERT_EQ(CrossEvents(), (std::vector<std::string>{"show superball"}));
  EXPECT_TRUE(target->ActiveSelf());
  EXPECT_EQ(text->text, "Super Ball");
  ASSERT_TRUE(player->GetTexture());
  EXPECT_EQ(material->MainTexture(), player->GetTexture());
  EXPECT_EQ(spot->metrixData, (UiKelVideo::MetrixData{{"source", "ringfall"}, {"target", "superball"}}));
  const auto& names = KelConfig::Metrix();
  const auto sent = [](const std::string& name) {
    return name + " java.util.HashMap{source=ringfall;target=superball;}";
  };
  // Names longer than the attribution service takes are dropped there (with a warning).
  const auto expected = [&](std::initializer_list<std::string> events) {
    std::vector<std::string> kept;
    for (const std::string& name : events)
      if (!name.empty() && name.size() <= Kel::KelAnalytics::Metrix::kMaxNameLength)
        kept.push_back(sent(name));
    return kept;
  };
  EXPECT_EQ(MetrixEvents(), expected({names.adCrossShow, names.adCrossShowUnique}));
  for (const std::string& name : {names.adCrossShow, names.adCrossShowUnique}) {
    if (name.size() > Kel::KelAnalytics::Metrix::kMaxNameLength) {
      EXPECT_TRUE(log.HasWarning("Wrong metrix event: " + name)) << "the show event " << name << " was sent";
    }
  }

  bridge.calls.clear();
  button->Press();
  button->Press();
  EXPECT_EQ(CrossEvents(),
            (std::vector<std::string>{"show superball", "clicked superball", "clicked superball"}));
  EXPECT_EQ(MetrixEvents(), expected({names.adCrossClick, names.adCrossClickUnique, names.adCrossClick,
                                      names.adCrossClickUnique}));
  for (const std::string& name : {names.adCrossClick, names.adCrossClickUnique}) {
    if (name.size() > Kel::KelAnalytics::Metrix::kMaxNameLength) {
      EXPECT_TRUE(log.HasWarning("Wrong metrix event: " + name)) << "the click event " << name << " was sent";
    }
  }
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://example.org/Super Ball", "https://example.org/Super Ball"}))
      << "one handler however many videos were played";
}

TEST_F(UiKelVideoTest, AnEmptyListIsWarnedAboutAndShowsNothing) {
  SetVideos({});
  LogRecorder log;
  MakeSpot();
  app.Step(90);
  EXPECT_TRUE(log.HasLine("No cross video available to play!"));
  EXPECT_FALSE(target->ActiveSelf());
  EXPECT_TRUE(played.empty());
}

}  // namespace
