// KelVideoCache: keeps the cross-promotion videos of the configuration in their own folder of the
// persistent data folder ("files/videos"), which nothing else reads: a video named like a save is
// never taken for one.
// A persistent object made at app start walks the list one video at a time, downloading each video
// that may be shown everywhere (scope Global) and is not cached yet, until every video is there. A
// failed download is tried again after a pause that doubles with each failure of that address, and
// after kMaxFailures an address is given up for the run: a server that fails (or sends an endless
// body, which costs a whole body limit each time) is not asked again every few seconds for ever. When a new
// configuration comes in after the walk ended, it walks the new list. A cached file is named after the last
// path segment of its address, reduced to a safe file name, so no address can write outside the folder.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/records/AdPlaces.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace Kel {

class KelVideoCache : public engine::Component {
  ENGINE_OBJECT(KelVideoCache, engine::Component)

 public:
  using CompletedHandler = std::function<void(std::optional<std::string>)>;

  // Seconds of game time from the first failed download of an address to its next try; each further
  // failure doubles the pause, up to kMaxRetryPause.
  static constexpr float kRetryPause = 5;
  static constexpr float kMaxRetryPause = 300;
  // Failed downloads after which an address is given up until the next start.
  static constexpr int kMaxFailures = 5;
  // Seconds of game time spent on a video that is not downloaded (not Global).
  static constexpr float kSkipPause = 1;
  // The longest cached file name kept, in bytes.
  static constexpr size_t kMaxFileName = 96;

  int index = 0;  // the position in the list of the next video to look at

  // Start-up hook: the persistent "KelVideoCache" object.
  static void OnRuntimeInitialized();
  // The running cache, or nullptr.
  static KelVideoCache* Instance();

  // Looks at the next video of the list and downloads it if needed; ends the walk once every video
  // is cached (or has no address).
  void Iterate();
  // The local file of `url` to `OnCompleted`: at once when it is cached, else once downloaded; none
  // when the download failed or the address names no usable file.
  void DownloadOrCache(const std::string& url, CompletedHandler OnCompleted);
  // Whether the walk is going on (false once the cache is complete for the list it walked).
  bool IsWalking() const { return walking; }

  // The local file of `url` when it exists, else none.
  [[nodiscard]] static std::optional<std::string> GetFileFromCache(const std::string& url);
  // The local file for `url` (the video folder + safe name); empty when the address names no usable
  // file.
  static std::string UrlToFilename(const std::string& url);
  // The last path segment of an address (query and fragment left out) with percent escapes decoded,
  // cut again at any separator the decoding revealed, every character other than letters, digits,
  // '-', '_' and '.' made '_', leading dots removed and cut to kMaxFileName (keeping the extension).
  // Empty when nothing usable is left ("", "..", "http://host/").
  static std::string SafeFileName(std::string_view url);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Retry {
    int failures = 0;
    double nextTry = 0;  // game time
  };

  engine::Routine DoDownloadOrCache(std::string url, CompletedHandler OnCompleted);
  engine::Routine IterateAfter(double seconds);
  bool IsComplete(const Config::AdPlaces& places) const;
  // Cached, without an address, or given up: nothing more to download.
  bool IsSettled(const Config::AdPlaces::CrossVideo& video) const;
  void Failed(const std::string& url);

  std::map<std::string, Retry> retries;  // addresses whose last download failed
  bool walking = false;
  std::weak_ptr<const Config::AdPlaces> walked;  // the list of the last walk
  static inline engine::Handle<KelVideoCache> instance;
};

}  // namespace Kel
