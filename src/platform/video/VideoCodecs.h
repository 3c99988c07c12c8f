// VideoCodecs: what the video module offers, a decoder and an encoder made on its libraries (FFmpeg).
// The module is a shared library beside the program, loaded on the first video opened or written rather
// than at start: FFmpeg and the hundred libraries it pulls in add some 25 MB to the resident set and
// tens of milliseconds to every start, and most runs play no video at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace engine {

// One video file read frame by frame into RGBA8 (see VideoDecoder).
class VideoDecoderBackend {
 public:
  virtual ~VideoDecoderBackend() = default;
  virtual bool Open(const std::string& path, std::string& error) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual double FrameRate() const = 0;
  virtual bool NextFrame(uint8_t* rgba) = 0;
  virtual double FrameTime() const = 0;
  virtual bool Rewind() = 0;
};

// One video file written from RGBA8 frames (see VideoEncoder).
class VideoEncoderBackend {
 public:
  virtual ~VideoEncoderBackend() = default;
  virtual bool Open(const std::string& path, int width, int height, int framesPerSecond, std::string& error,
                    int quality) = 0;
  virtual bool Write(const uint8_t* rgba, std::string& error) = 0;
  virtual bool Finish(std::string& error) = 0;
  virtual int FramesWritten() const = 0;
};

struct VideoCodecs {
  // Bumped whenever the classes above change, so a stale module beside the program is refused.
  static constexpr int kVersion = 1;
  int version = kVersion;
  VideoDecoderBackend* (*makeDecoder)() = nullptr;
  VideoEncoderBackend* (*makeEncoder)() = nullptr;
};

// The module writes its messages through the program's log.
using VideoLogWrite = void (*)(LogLevel, std::string_view);

// The module's codecs, loaded on the first call; null when it cannot be loaded (the reason is logged
// once and kept in `LoadVideoCodecsError`).
const VideoCodecs* LoadVideoCodecs();
const std::string& LoadVideoCodecsError();

}  // namespace engine

// The module's one entry point.
extern "C" const engine::VideoCodecs* RingfallVideoCodecs(engine::VideoLogWrite log);
