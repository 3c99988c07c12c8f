/*
 * Forwards calls to a backend made by the video module, which the first Open loads. Later opens
 * reuse that backend; before it exists, reading fails and the queries return defaults.
 */
#include "platform/video/VideoDecoder.h"

#include "platform/video/VideoCodecs.h"

namespace engine {

VideoDecoder::VideoDecoder() = default;
// Defined here because deleting the backend needs its complete type, which the header only
// declares.
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& path, std::string& error) {
  if (!backend) {
    const VideoCodecs* codecs = LoadVideoCodecs();
    if (!codecs) {
      // A failed load leaves the backend null, so another Open passes through here again.
      error = LoadVideoCodecsError();
      return false;
    }
    backend.reset(codecs->makeDecoder());
  }
  return backend->Open(path, error);
}

void VideoDecoder::Close() {
  if (backend) backend->Close();
}

bool VideoDecoder::IsOpen() const {
  return backend && backend->IsOpen();
}

int VideoDecoder::Width() const {
  return backend ? backend->Width() : 0;
}

int VideoDecoder::Height() const {
  return backend ? backend->Height() : 0;
}

double VideoDecoder::FrameRate() const {
  return backend ? backend->FrameRate() : 25;
}

bool VideoDecoder::NextFrame(uint8_t* rgba) {
  return backend && backend->NextFrame(rgba);
}

double VideoDecoder::FrameTime() const {
  return backend ? backend->FrameTime() : 0;
}

bool VideoDecoder::Rewind() {
  return backend && backend->Rewind();
}

}  // namespace engine
