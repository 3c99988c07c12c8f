// The video cache against a real local server: the walk over a list of cached, failing, local-only,
// empty and shared-name videos and of addresses that try to leave the data folder; videos named like
// the saves, kept in a folder of their own; a walk that completes and starts again for a new
// configuration; the body limit of a video; and the safe file names addresses are reduced to.
#include "services/KelVideoCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/KelConfig.h"
#include "frame/PlayerPrefsEx.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "progress/OnlineTimer.h"
#include "progress/Profile.h"
#include "progress/Settings.h"
#include "support/ConfigSupport.h"
#include "support/LocalHttpServer.h"
#include "support/NetworkSteps.h"
#include "support/ProgressSupport.h"
#include "support/RawSocketServer.h"
#include "support/TestApp.h"

using Kel::KelConfig;
using Kel::KelVideoCache;
using testing_support::LocalHttpServer;
using testing_support::LogRecorder;
using testing_support::StepNetworked;
using testing_support::StepUntil;
using testing_support::TestApp;

namespace {

struct Video {
  std::string url;
  int scope = 3;
};

// Applies a configuration whose one advert variant lists these videos.
void SetVideos(const std::vector<Video>& videos) {
  nlohmann::json list = nlohmann::json::array();
  for (const Video& v : videos)
    list.push_back({{"name", "Video"}, {"url", v.url}, {"link", "https://example.org/"}, {"scope", v.scope}});
  nlohmann::json data = {{"advertises", nlohmann::json::array({{{"crossVideos", list}}})}};
  ASSERT_TRUE(KelConfig::SetData(data.dump()));
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  return names;
}

class KelVideoCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every answer names the path it was asked for; "broken" is not found.
    server.Raw().Get(R"(/.*)", [](const httplib::Request& request, httplib::Response& response) {
      if (request.path.find("broken") != std::string::npos) {
        response.status = 404;
        return;
      }
      response.set_content("video at " + request.path, "video/mp4");
    });
    server.Start();
  }
  // The cache as app start makes it; it starts walking in its first frame.
  KelVideoCache* StartCache() {
    KelVideoCache::OnRuntimeInitialized();
    app.Step();
    return KelVideoCache::Instance();
  }
  std::string Cached(const std::string& name) const { return engine::Paths::VideoCachePath() + "/" + name; }

  LocalHttpServer server;
  TestApp app;
};

TEST_F(KelVideoCacheTest, WalksTheListUntilEveryVideoThatCanBeCachedIsThere) {
  SetVideos({
      {server.Url("/videos/first.mp4")},
      {server.Url("/videos/broken.mp4")},
      {server.Url("/videos/local.mp4"), 1},  // shown only where it is bundled: never downloaded
      {""},
      {server.Url("/mirror/first.mp4")},  // the same file name as the first: shares its file
      {server.Url("/videos/../../outside.mp4")},
      {server.Url("/videos/..%2F..%2Fescaped.mp4")},
      {server.Url("/videos/..%5C..%5Cbackslash.mp4")},
      {server.Url("/videos/query.mp4?version=2")},
      {server.Url("/videos/..")},  // names no file at all
  });
  KelVideoCache* cache = StartCache();
  ASSERT_TRUE(cache);
  const std::string files = engine::Paths::VideoCachePath();
  ASSERT_TRUE(StepUntil(app, [&] { return FilesIn(files).size() >= 5; }));
  // Two more passes over the failing video; every answer comes before the clock moves on, so the
  // passes are as many however slowly the server's thread runs.
  ASSERT_TRUE(testing_support::StepSettled(app, 12));

  EXPECT_EQ(FilesIn(files),
            (std::set<std::string>{"first.mp4", "outside.mp4", "escaped.mp4", "backslash.mp4", "query.mp4"}));
  EXPECT_EQ(engine::Files::ReadText(Cached("first.mp4")), "video at /videos/first.mp4");
  EXPECT_EQ(engine::Files::ReadText(Cached("escaped.mp4")), "video at /videos/../../escaped.mp4");
  EXPECT_EQ(server.CountOf("/mirror/first.mp4"), 0u);
  EXPECT_EQ(server.CountOf("/videos/local.mp4"), 0u);
  // Tried again on later passes, a pause apart rather than every frame.
  const size_t broken = server.CountOf("/videos/broken.mp4");
  EXPECT_GE(broken, 2u);
  EXPECT_LE(broken, 4u);
  EXPECT_TRUE(cache->IsWalking()) << "the failing video keeps the cache incomplete";
  // Nothing landed beside the video folder: in the persistent folder, the data root or above it.
  const std::filesystem::path root(app.DataDir());
  for (const char* name : {"outside.mp4", "escaped.mp4", "backslash.mp4"}) {
    EXPECT_FALSE(std::filesystem::exists(root / "files" / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(root / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(root.parent_path() / name)) << name;
  }
}

TEST_F(KelVideoCacheTest, ACompleteCacheStopsAndANewConfigurationIsWalkedAgain) {
  SetVideos({{server.Url("/videos/one.mp4")}, {""}, {server.Url("/videos/two.mp4")}});
  LogRecorder log;
  KelVideoCache* cache = StartCache();
  ASSERT_TRUE(StepUntil(app, [&] { return !cache->IsWalking(); }));
  EXPECT_TRUE(log.HasLine("all 3 videos are cached"));
  EXPECT_TRUE(KelVideoCache::GetFileFromCache(server.Url("/videos/one.mp4")));
  EXPECT_TRUE(KelVideoCache::GetFileFromCache(server.Url("/videos/two.mp4")));
  StepNetworked(app, 2);
  EXPECT_EQ(server.Requests().size(), 2u) << "a complete cache asks for nothing more";

  SetVideos({{server.Url("/videos/one.mp4")}, {server.Url("/videos/three.mp4")}});
  ASSERT_TRUE(StepUntil(
      app, [&] { return KelVideoCache::GetFileFromCache(server.Url("/videos/three.mp4")).has_value(); }));
  StepNetworked(app, 1);
  EXPECT_FALSE(cache->IsWalking());
  EXPECT_EQ(server.CountOf("/videos/one.mp4"), 1u) << "a cached video is not fetched again";
}

TEST_F(KelVideoCacheTest, AnEmptyListIsWarnedAboutAndAsksForNothing) {
  SetVideos({});
  LogRecorder log;
  KelVideoCache* cache = StartCache();
  StepNetworked(app, 2);
  EXPECT_TRUE(log.HasLine("No cross video available to play!"));
  EXPECT_FALSE(cache->IsWalking());
  EXPECT_TRUE(server.Requests().empty());
}

// A configuration server lists videos named exactly like the player's saves, for a fresh player who
// has saved nothing yet. Cached beside the saves, the first would be the profile (a forged one: level
// 500, 999,999 gems) that the next start loads; in the video folder of their own they are only videos.
TEST(KelVideoCacheFolder, AVideoNamedLikeASaveNeverTakesItsPlace) {
  LocalHttpServer server;  // before the app, so the client's connections close first
  TestApp app;
  const std::string files = engine::Paths::PersistentDataPath();
  const std::string profile = Brimel::PlayerPrefsEx::ObjectFileName(Kel::Profile::kKey);
  Kel::Profile::SetLevel(500);
  Kel::Profile::EarnGems(999'999);
  ASSERT_TRUE(Kel::Profile::SaveLocal());
  const std::string forged = *engine::Files::ReadText(files + "/" + profile);
  std::filesystem::remove(files + "/" + profile);
  Kel::Profile::data = Kel::Profile::Data{};

  // (The earlier names hold "=", which no cached name keeps.)
  std::vector<std::string> saves;
  for (const char* key : {Kel::Profile::kKey, Kel::Settings::kKey, Brimel::Online::Timer::kKey})
    saves.push_back(Brimel::PlayerPrefsEx::ObjectFileName(key));
  server.Raw().Get(R"(/v/.*)", [&](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.path == "/v/" + profile ? forged : "video at " + request.path, "video/mp4");
  });
  server.Start();
  std::vector<Video> videos;
  for (const std::string& save : saves) videos.push_back({server.Url("/v/" + save)});
  SetVideos(videos);

  KelVideoCache::OnRuntimeInitialized();
  app.Step();
  KelVideoCache* cache = KelVideoCache::Instance();
  ASSERT_TRUE(StepUntil(app, [&] { return !cache->IsWalking(); }));
  EXPECT_EQ(server.Requests().size(), saves.size());
  for (const std::string& save : saves) {
    SCOPED_TRACE(save);
    EXPECT_FALSE(std::filesystem::exists(files + "/" + save)) << "nothing lands beside the saves";
    EXPECT_EQ(KelVideoCache::GetFileFromCache(server.Url("/v/" + save)),
              engine::Paths::VideoCachePath() + "/" + save);
  }
  // The next start finds no profile: a new player, not the forged one.
  Kel::Profile::LoadLocal();
  EXPECT_EQ(Kel::Profile::Level(), Kel::Profile::Data{}.level);
  EXPECT_EQ(Kel::Profile::Gems(), 0);
}

// A video cached where earlier builds kept them, beside the saves, is not taken from there: it is
// downloaded again into the video folder. One of them named "videos" makes way for the folder.
TEST(KelVideoCacheFolder, AVideoOfTheOldPlaceIsDownloadedAgainIntoTheVideoFolder) {
  LocalHttpServer server;
  TestApp app;
  const std::string files = engine::Paths::PersistentDataPath();
  ASSERT_TRUE(engine::Files::WriteAtomic(files + "/promo.mp4", std::string("old place")));
  ASSERT_TRUE(engine::Files::WriteAtomic(files + "/videos", std::string("an old video named videos")));
  server.Reply("/promo.mp4", {200, "new place", "video/mp4"});
  server.Start();
  EXPECT_FALSE(KelVideoCache::GetFileFromCache(server.Url("/promo.mp4")));
  SetVideos({{server.Url("/promo.mp4")}});
  LogRecorder log;
  KelVideoCache::OnRuntimeInitialized();
  app.Step();
  ASSERT_TRUE(StepUntil(app, [&] { return !KelVideoCache::Instance()->IsWalking(); }));
  EXPECT_EQ(server.CountOf("/promo.mp4"), 1u);
  EXPECT_EQ(engine::Files::ReadText(engine::Paths::VideoCachePath() + "/promo.mp4"), "new place");
  EXPECT_EQ(engine::Files::ReadText(files + "/promo.mp4"), "old place") << "left alone, never read";
  EXPECT_EQ(engine::Files::ReadText(files + "/videos.corrupt"), "an old video named videos");
  EXPECT_TRUE(log.HasWarning(engine::Paths::VideoCachePath() + " was no folder; kept as 'videos.corrupt'"));
}

// A download that fails (an endless body cut at its limit, a server error, a connection closed without
// an answer) is tried again after 5, 10, 20 and 40 seconds of game time, then given up for the run:
// the server counts five requests, and the walk ends.
TEST(KelVideoCacheRetry, AFailingAddressIsTriedAgainLessAndLessOftenThenGivenUp) {
  LocalHttpServer server;
  server.Endless("/endless.mp4");
  server.Reply("/error.mp4", {500, "busy"});
  server.Start();
  testing_support::RawSocketServer closing("");
  struct FailureCase {
    std::string label;
    std::string url;
    std::function<size_t()> requests;
  };
  const FailureCase cases[] = {
      {"endless body", server.Url("/endless.mp4"), [&] { return server.CountOf("/endless.mp4"); }},
      {"server error", server.Url("/error.mp4"), [&] { return server.CountOf("/error.mp4"); }},
      {"closed without an answer", closing.Url("/closed.mp4"),
       [&] { return static_cast<size_t>(closing.Connections()); }},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.label);
    TestApp app;
    // When each download starts and each failure is seen, in game time, from the main thread's log.
    std::vector<double> starts, failures;
    const int token = engine::Log::AddNoticeHandler([&](engine::LogLevel, std::string_view text) {
      if (text.find("KelVideoCache: downloading ") != std::string_view::npos)
        starts.push_back(engine::Time::TimeSinceStart());
      if (text.find("KelVideoCache.DownloadOrCache: ") != std::string_view::npos &&
          text.find(" failed: ") != std::string_view::npos)
        failures.push_back(engine::Time::TimeSinceStart());
    });
    LogRecorder log;
    SetVideos({{c.url}});
    KelVideoCache::OnRuntimeInitialized();
    app.Step();
    KelVideoCache* cache = KelVideoCache::Instance();
    const size_t before = c.requests();
    // Until the walk ends, or it has asked more often than it may (as a cache that never gives up would).
    const double started = engine::Time::TimeSinceStart();
    ASSERT_TRUE(StepUntil(
        app,
        [&] {
          return !cache->IsWalking() || c.requests() - before > size_t{KelVideoCache::kMaxFailures} ||
                 engine::Time::TimeSinceStart() - started > 3600;
        },
        0.25f, 60));
    EXPECT_FALSE(cache->IsWalking());
    StepNetworked(app, 600, 5.0f);  // ten more minutes: nothing more is asked
    engine::Log::RemoveNoticeHandler(token);

    EXPECT_EQ(c.requests() - before, size_t{KelVideoCache::kMaxFailures});
    ASSERT_EQ(starts.size(), size_t{KelVideoCache::kMaxFailures});
    ASSERT_EQ(failures.size(), size_t{KelVideoCache::kMaxFailures});
    for (size_t i = 1; i < starts.size(); ++i) {
      const double pause = KelVideoCache::kRetryPause * static_cast<double>(1u << (i - 1));
      EXPECT_NEAR(starts[i] - failures[i - 1], pause, 0.3) << "try " << i + 1;
    }
    EXPECT_TRUE(log.HasWarning(c.url + " is given up until the next start, after 5 failed downloads"));
    EXPECT_FALSE(KelVideoCache::GetFileFromCache(c.url));
  }
}

TEST(KelVideoCacheLimit, AVideoLargerThanADocumentIsCachedAndAnEndlessOneIsNot) {
  LocalHttpServer server;
  server.Reply("/big.mp4", {200, std::string(3 * 1024 * 1024, 'v'), "video/mp4"});
  server.Endless("/endless.mp4");
  server.Start();
  TestApp app;
  KelVideoCache::OnRuntimeInitialized();
  app.Step();
  KelVideoCache* cache = KelVideoCache::Instance();
  std::vector<std::optional<std::string>> results;
  for (const char* path : {"/big.mp4", "/endless.mp4"})
    cache->DownloadOrCache(server.Url(path),
                           [&](std::optional<std::string> file) { results.push_back(file); });
  ASSERT_TRUE(StepUntil(
      app, [&] { return results.size() == 2; }, 1.0f / 60.0f, 60));
  ASSERT_TRUE(results[0]);
  EXPECT_EQ(std::filesystem::file_size(*results[0]), 3u * 1024 * 1024);
  EXPECT_FALSE(results[1]);
  EXPECT_FALSE(KelVideoCache::GetFileFromCache(server.Url("/endless.mp4")));
}

struct NameCase {
  const char* url;
  std::string name;
};

TEST(KelVideoCacheNames, TheLastSegmentIsReducedToASafeName) {
  const NameCase cases[] = {
      {"http://host/videos/promo.mp4", "promo.mp4"},
      {"https://host/videos/promo.mp4?token=1#start", "promo.mp4"},
      {"http://host/../../etc/passwd", "passwd"},
      {"http://host/videos/..%2F..%2Fsecret.mp4", "secret.mp4"},
      {"http://host/videos/..%5c..%5Csecret.mp4", "secret.mp4"},
      {"http://host/videos/a\\b\\c.mp4", "c.mp4"},
      {"http://host/videos/%2E%2E", ""},
      {"http://host/videos/..", ""},
      {"http://host/videos/.", ""},
      {"http://host/videos/", ""},
      {"http://host", ""},
      {"", ""},
      {"http://host/videos/.hidden.mp4", "hidden.mp4"},
      {"http://host/videos/my%20clip:1.mp4", "my_clip_1.mp4"},
      {"http://host/videos/%252F.mp4", "_2F.mp4"},
      {"http://host/videos/a%00b.mp4", "a_b.mp4"},
      {"http://host/videos/%", "_"},
      {"C:\\videos\\clip.mp4", "clip.mp4"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(KelVideoCache::SafeFileName(c.url), c.name) << c.url;

  const std::string longName = KelVideoCache::SafeFileName("http://host/" + std::string(200, 'x') + ".mp4");
  EXPECT_EQ(longName.size(), KelVideoCache::kMaxFileName);
  EXPECT_EQ(longName.substr(longName.size() - 4), ".mp4");
  EXPECT_EQ(KelVideoCache::UrlToFilename("http://host/videos/"), "");
}

}  // namespace
