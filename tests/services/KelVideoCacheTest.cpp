// The video cache against a real local server: the walk over a list of cached, failing, local-only,
// empty and shared-name videos and of addresses that try to leave the data folder; a walk that
// completes and starts again for a new configuration; the body limit of a video; and the safe file
// names addresses are reduced to.
#include "services/KelVideoCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/KelConfig.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "support/ConfigSupport.h"
#include "support/LocalHttpServer.h"
#include "support/NetworkSteps.h"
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
  std::string Cached(const std::string& name) const {
    return engine::Paths::PersistentDataPath() + "/" + name;
  }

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
  const std::string files = engine::Paths::PersistentDataPath();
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
  // Nothing landed beside the data folder, in the data root or above it.
  const std::filesystem::path root(app.DataDir());
  for (const char* name : {"outside.mp4", "escaped.mp4", "backslash.mp4"}) {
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
