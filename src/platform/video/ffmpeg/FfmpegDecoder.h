// FfmpegDecoder: the video module's decoder: libavformat demuxes, libavcodec decodes, libswscale
// converts to RGBA8. The packet, the frame and the converter are made once when the file opens and
// reused for every frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/VideoCodecs.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

// Keeps FFmpeg's own messages off stderr (the decoder and the encoder report failures themselves).
void QuietLibraryLog();

class FfmpegDecoder final : public VideoDecoderBackend {
 public:
  FfmpegDecoder() = default;
  ~FfmpegDecoder() override;
  FfmpegDecoder(const FfmpegDecoder&) = delete;
  FfmpegDecoder& operator=(const FfmpegDecoder&) = delete;

  bool Open(const std::string& path, std::string& error) override;
  void Close() override;
  bool IsOpen() const override { return codec != nullptr; }
  int Width() const override { return width; }
  int Height() const override { return height; }
  double FrameRate() const override { return frameRate; }
  bool NextFrame(uint8_t* rgba) override;
  double FrameTime() const override { return frameTime; }
  bool Rewind() override;

 private:
  bool Convert(uint8_t* rgba);

  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  int stream = -1;
  int width = 0, height = 0;
  double frameRate = 25;
  double timeBase = 0;
  double startTime = 0;
  double frameTime = 0;
  long decodedFrames = 0;
  bool draining = false;
  std::string path;
  std::vector<uint8_t> converted;  // the converter's output, padded
};

}  // namespace engine
