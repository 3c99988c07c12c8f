/*
 * Keeps the promotion videos of the configuration in force as local files, fetching one at a time.
 * Start, or Update when a new configuration appears, begins a walk; Iterate picks the next video,
 * and the end of its download or of a pause calls Iterate again, until no video is left to fetch.
 * `walking` tells that such a continuation is pending, so Update must not start another. `walked`
 * remembers which configuration was handled, and `retries` holds the failures per address, which
 * set the pauses and the point of giving up.
 */
#include "services/KelVideoCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>

#include "config/KelConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/StartupHooks.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/reflect/Fields.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "services/Http.h"

namespace Kel {

using engine::Log;
using CrossVideo = Config::AdPlaces::CrossVideo;

ENGINE_DEFINE_TYPE(KelVideoCache, "KelVideoCache") {
  type.Field("index", &KelVideoCache::index);
}

ENGINE_STARTUP_HOOK(BeforeSceneLoad, KelVideoCache::OnRuntimeInitialized);

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes once: "%2F" becomes "/", while "%252F" becomes "%2F" and stays so. A malformed escape
// such as "%zz", or a "%4" at the end, is copied as it is.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step skips the percent sign.
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string_view AfterLastSeparator(std::string_view text) {
  const size_t cut = text.find_last_of("/\\");
  return cut == std::string_view::npos ? text : text.substr(cut + 1);
}

bool IsSafe(char c) {
  // The cast matters: std::isalnum is undefined for negative values, which bytes above 127 have
  // where char is signed.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
}

// Makes way for the video file `filename`: its folder exists (an earlier cache may have left a video
// named "videos" in its place) and no folder stands where the file goes. Each entry set aside is said.
bool PrepareFolder(const std::string& filename) {
  std::string kept, error;
  if (!engine::Files::EnsureFolder(engine::Paths::VideoCachePath(), &kept, &error)) {
    Log::Error("KelVideoCache.DownloadOrCache: cannot make the video folder: {}", error);
    return false;
  }
  if (!kept.empty())
    Log::Warning("KelVideoCache: {} was no folder; kept as '{}'", engine::Paths::VideoCachePath(),
                 std::filesystem::path(kept).filename().string());
  // A missing entry and a plain file both pass, the file because the write replaces it. If
  // something else cannot be set aside, the result is still true and the write decides.
  if (const engine::Files::Entry entry = engine::Files::Inspect(filename);
      entry.kind != engine::Files::Kind::Missing && entry.kind != engine::Files::Kind::File) {
    if (const auto aside = engine::Files::SetAside(filename, &error))
      Log::Warning("KelVideoCache: {} was {}; kept as '{}'", filename, entry.what,
                   std::filesystem::path(*aside).filename().string());
  }
  return true;
}

}  // namespace

// From "a/b%2FMy%20Clip.mp4?x=1" the query goes first, then all up to the last separator, leaving
// "b%2FMy%20Clip.mp4"; decoded and cut again it is "My Clip.mp4", and the space becomes "_". The
// result is empty when nothing usable remains, as with a name made of dots alone.
std::string KelVideoCache::SafeFileName(std::string_view url) {
  // The path ends where the query or the fragment starts; the scheme and host come before it.
  url = url.substr(0, url.find_first_of("?#"));
  // The query is gone by now, so a "://" inside it cannot pass for the scheme.
  if (const size_t scheme = url.find("://"); scheme != std::string_view::npos) {
    url.remove_prefix(scheme + 3);
    const size_t path = url.find_first_of("/\\");
    // An address with only a host gives an empty name, so the host never becomes a file name.
    url = path == std::string_view::npos ? std::string_view{} : url.substr(path);
  }
  // Escaped separators (%2F, %5C) are separators once decoded: only what follows the last one counts.
  const std::string decoded = PercentDecoded(AfterLastSeparator(url));
  std::string name(AfterLastSeparator(decoded));
  for (char& c : name)
    if (!IsSafe(c)) c = '_';
  // No hidden files, and no "." or "..".
  name.erase(0, name.find_first_not_of('.'));
  if (name.size() > kMaxFileName) {
    const size_t dot = name.rfind('.');
    // The ending counts with its dot and is kept up to 10 characters: ".mp4" is 4, so the first
    // kMaxFileName - 4 characters are joined with it to exactly the limit. With no dot or a longer
    // ending the name is simply cut.
    const size_t extension = dot != std::string::npos && name.size() - dot <= 10 ? name.size() - dot : 0;
    name = name.substr(0, kMaxFileName - extension) + name.substr(name.size() - extension);
  }
  return name;
}

std::string KelVideoCache::UrlToFilename(const std::string& url) {
  const std::string name = SafeFileName(url);
  if (name.empty()) return {};
  return engine::Paths::VideoCachePath() + "/" + name;
}

std::optional<std::string> KelVideoCache::GetFileFromCache(const std::string& url) {
  std::string file = UrlToFilename(url);
  if (file.empty() || !engine::Files::Exists(file)) return std::nullopt;
  return file;
}

void KelVideoCache::OnRuntimeInitialized() {
  engine::GameObject* object = engine::GameObject::Create("KelVideoCache");
  object->DontDestroyOnLoad();
  object->AddComponent<KelVideoCache>();
}

KelVideoCache* KelVideoCache::Instance() {
  return instance.Get();
}

void KelVideoCache::Awake() {
  instance = this;
}

void KelVideoCache::Start() {
  std::shared_ptr<Config::AdPlaces> places = KelConfig::AdPlaces();
  // Noted before the test for an empty list, or Update would take the same configuration for a new
  // one.
  walked = places;
  if (places->crossVideos.empty()) {
    Log::Info("No cross video available to play!");  // the shipped list is empty: not a fault
    return;
  }
  walking = true;
  Iterate();
}

void KelVideoCache::Update() {
  if (walking) return;
  // A configuration that arrives after the walk ended (the remote one, a new group) brings its own list.
  std::shared_ptr<Config::AdPlaces> places = KelConfig::AdPlaces();
  // Compares the records by identity, not content. Once the old record is gone, lock() gives null,
  // which differs from the current one as well.
  if (places == walked.lock()) return;
  walked = places;
  if (places->crossVideos.empty()) return;
  Log::Info("KelVideoCache: a new configuration came in; caching its {} videos", places->crossVideos.size());
  // `retries` is not reset: an address given up earlier stays given up if the new list names it
  // again.
  index = 0;
  walking = true;
  Iterate();
}

bool KelVideoCache::IsSettled(const CrossVideo& video) const {
  // An address that names no usable file can never be cached: it counts as having no video.
  if (video.url.empty() || UrlToFilename(video.url).empty() || GetFileFromCache(video.url)) return true;
  const auto retry = retries.find(video.url);
  return retry != retries.end() && retry->second.failures >= kMaxFailures;
}

bool KelVideoCache::IsComplete(const Config::AdPlaces& places) const {
  // True for an empty list as well, so Iterate returns before its loop would index into nothing.
  return std::all_of(places.crossVideos.begin(), places.crossVideos.end(),
                     [this](const CrossVideo& video) { return IsSettled(video); });
}

void KelVideoCache::Iterate() {
  // Read anew at each step, so a configuration that arrives during a walk is taken up here without
  // Update. The new list may be shorter, which is why the index is checked below.
  std::shared_ptr<Config::AdPlaces> places = KelConfig::AdPlaces();
  walked = places;
  const auto& videos = places->crossVideos;
  if (IsComplete(*places)) {
    if (walking) Log::Info("KelVideoCache: all {} videos are cached or given up", videos.size());
    walking = false;
    return;
  }
  walking = true;
  const double now = engine::Time::TimeSinceStart();
  // Once round the list from `index`, for a video to download now; cached ones pass at once.
  for (size_t looked = 0; looked < videos.size(); ++looked) {
    if (index < 0 || index >= static_cast<int>(videos.size())) index = 0;
    const CrossVideo video = videos[static_cast<size_t>(index)];
    // Advanced before the outcome is known, so a video that fails does not hold up those after it.
    ++index;
    // A video without the Global flag is not downloaded; the walk pauses and goes on with the one
    // after it.
    if (!(video.scope & CrossVideo::Global)) {
      StartRoutine(IterateAfter(kSkipPause));
      return;
    }
    if (IsSettled(video)) continue;
    if (const auto retry = retries.find(video.url); retry != retries.end() && retry->second.nextTry > now)
      continue;
    // The answer can come frames later, so it goes through a handle and is dropped when the
    // component no longer exists.
    engine::Handle<KelVideoCache> self(this);
    DownloadOrCache(video.url, [self, url = video.url](std::optional<std::string> file) {
      KelVideoCache* cache = self.Get();
      if (!cache) return;
      if (file) {
        // A success wipes the failures, so a later download of this address would start with the
        // shortest pause again.
        cache->retries.erase(url);
      } else {
        cache->Failed(url);
      }
      cache->Iterate();
    });
    return;
  }
  // Every video left waits for its next try: the walk sleeps until the first of them is due.
  double due = std::numeric_limits<double>::max();
  // Reaching this point means the unsettled videos all have a retry time ahead. With two of them
  // due at 130 and 160 and now at 100, the walk sleeps 30 seconds.
  for (const CrossVideo& video : videos) {
    if (IsSettled(video)) continue;
    if (const auto retry = retries.find(video.url); retry != retries.end())
      due = std::min(due, retry->second.nextTry);
  }
  StartRoutine(IterateAfter(std::max(due - now, 0.0)));
}

void KelVideoCache::Failed(const std::string& url) {
  Retry& retry = retries[url];
  ++retry.failures;
  // The entry stays in the map, since its count is what makes IsSettled pass over the address from
  // now on.
  if (retry.failures >= kMaxFailures) {
    Log::Warning("KelVideoCache: {} is given up until the next start, after {} failed downloads", url,
                 retry.failures);
    return;
  }
  // The pause doubles with each failure: kRetryPause after the first, twice that after the second,
  // four times after the third, but no more than kMaxRetryPause.
  const double pause = std::min<double>(kRetryPause * std::pow(2.0, retry.failures - 1), kMaxRetryPause);
  retry.nextTry = engine::Time::TimeSinceStart() + pause;
  Log::Info("KelVideoCache: {} is tried again in {} s", url, pause);
}

engine::Routine KelVideoCache::IterateAfter(double seconds) {
  co_await engine::Wait::Seconds(static_cast<float>(seconds));
  Iterate();
}

void KelVideoCache::DownloadOrCache(const std::string& url, CompletedHandler OnCompleted) {
  StartRoutine(DoDownloadOrCache(url, std::move(OnCompleted)));
}

// Takes the address by value because a coroutine outlives its caller's statement; a reference
// could dangle after the first wait. Its branches all end by calling the handler, which keeps the
// walk going.
engine::Routine KelVideoCache::DoDownloadOrCache(std::string url, CompletedHandler OnCompleted) {
  const std::string filename = UrlToFilename(url);
  if (filename.empty()) {
    Log::Error("KelVideoCache.DownloadOrCache: '{}' names no file that can be kept", url);
    if (OnCompleted) OnCompleted(std::nullopt);
    co_return;
  }
  if (engine::Files::Exists(filename)) {
    if (OnCompleted) OnCompleted(filename);
    co_return;
  }
  std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
  request->SetHeader("Accept", "*/*");
  request->SetBodyLimit(Brimel::Http::kVideoBodyLimit);
  Log::Info("KelVideoCache: downloading {}", url);
  // When Send returns false there is nothing to wait for, and the checks below treat the request
  // like a finished one.
  if (request->Send()) {
    while (!request->IsDone()) co_await engine::Wait::NextFrame();
  }
  std::optional<std::string> result;
  // Both conditions count: a 204 fails, and so does a 200 that comes with an error text.
  if (request->ResponseCode() == 200 && request->Error().empty()) {
    std::string error;
    // The folder has to be ready before the write. The write is atomic because mere existence
    // marks a video as cached, so a half-written file under this name would be taken for a whole
    // one.
    if (PrepareFolder(filename) && engine::Files::WriteAtomic(filename, request->Text(), &error)) {
      Log::Info("KelVideoCache: cached {} as {} ({} bytes)", url, filename, request->Text().size());
      result = filename;
    } else {
      Log::Error("KelVideoCache.DownloadOrCache: cannot write {}: {}", filename, error);
    }
  } else {
    Log::Warning(
        "KelVideoCache.DownloadOrCache: {} failed: {}", url,
        request->Error().empty() ? "code " + std::to_string(request->ResponseCode()) : request->Error());
  }
  // A video that arrived but could not be stored gives no file either, so the walk counts it as a
  // failure and retries it after the same pauses.
  if (OnCompleted) OnCompleted(std::move(result));
}

}  // namespace Kel
