// The browser build plays no video: FFmpeg is not part of it, and the promotion spot, which only shows
// once a video is prepared, stays hidden. Opening a file says so once.
#include "platform/log/Log.h"
#include "platform/video/VideoDecoder.h"

namespace engine {

void QuietLibraryLog() {}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& file, std::string& error) {
  static bool told = false;
  if (!told) Log::Info("Video: the browser build plays no video; the promotion spot stays hidden");
  told = true;
  path = file;
  error = "the browser build plays no video";
  return false;
}

void VideoDecoder::Close() {}

bool VideoDecoder::NextFrame(uint8_t*) {
  return false;
}

bool VideoDecoder::Rewind() {
  return false;
}

bool VideoDecoder::Convert(uint8_t*) {
  return false;
}

}  // namespace engine
