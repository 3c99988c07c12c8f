// The video module's entry point: the codecs on FFmpeg, and the program's log writer kept for them.
#include "platform/video/ffmpeg/FfmpegDecoder.h"
#include "platform/video/ffmpeg/FfmpegEncoder.h"
#include "platform/video/ffmpeg/ModuleLog.h"

namespace engine {

VideoLogWrite moduleLogWrite = nullptr;

}  // namespace engine

extern "C" __attribute__((visibility("default"))) const engine::VideoCodecs* RingfallVideoCodecs(
    engine::VideoLogWrite log) {
  static const engine::VideoCodecs codecs{
      engine::VideoCodecs::kVersion,
      [] { return static_cast<engine::VideoDecoderBackend*>(new engine::FfmpegDecoder()); },
      [] { return static_cast<engine::VideoEncoderBackend*>(new engine::FfmpegEncoder()); },
  };
  engine::moduleLogWrite = log;
  return &codecs;
}
