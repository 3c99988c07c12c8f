/*
 * Forwards frames to an encoder backend made by the video module. Open has to come first, then
 * Write for each frame and Finish at the end; without a backend, Write and Finish fail with a
 * reason.
 */
#include "platform/video/VideoEncoder.h"

#include "platform/video/VideoCodecs.h"

namespace engine {

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::Open(const std::string& path, int width, int height, int framesPerSecond,
                        std::string& error, int quality) {
  if (!backend) {
    const VideoCodecs* codecs = LoadVideoCodecs();
    if (!codecs) {
      error = LoadVideoCodecsError();
      return false;
    }
    // Made once and kept, so opening another file goes to the same backend.
    backend.reset(codecs->makeEncoder());
  }
  return backend->Open(path, width, height, framesPerSecond, error, quality);
}

bool VideoEncoder::Write(const uint8_t* rgba, std::string& error) {
  if (!backend) {
    error = "the encoder is not open";
    return false;
  }
  return backend->Write(rgba, error);
}

bool VideoEncoder::Finish(std::string& error) {
  if (!backend) {
    error = "the encoder is not open";
    return false;
  }
  return backend->Finish(error);
}

int VideoEncoder::FramesWritten() const {
  // Zero until an Open has made the backend.
  return backend ? backend->FramesWritten() : 0;
}

}  // namespace engine
