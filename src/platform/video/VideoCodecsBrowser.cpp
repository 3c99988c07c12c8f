// The browser build plays no video: FFmpeg is not part of it, and the promotion spot, which only shows
// once a video is prepared, stays hidden. Opening a file says so once.
#include "platform/log/Log.h"
#include "platform/video/VideoCodecs.h"

namespace engine {

namespace {
const std::string kNoVideo = "the browser build plays no video";
}

const VideoCodecs* LoadVideoCodecs() {
  static bool told = false;
  if (!told) Log::Info("Video: the browser build plays no video; the promotion spot stays hidden");
  told = true;
  return nullptr;
}

const std::string& LoadVideoCodecsError() {
  return kNoVideo;
}

}  // namespace engine
