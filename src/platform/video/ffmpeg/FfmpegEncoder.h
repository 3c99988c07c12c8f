// FfmpegEncoder: the video module's encoder: RGBA8 frames converted by libswscale, encoded as MPEG-4
// Part 2 by libavcodec and written by libavformat in the container the file name asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/VideoCodecs.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace engine {

class FfmpegEncoder final : public VideoEncoderBackend {
 public:
  FfmpegEncoder() = default;
  ~FfmpegEncoder() override;
  FfmpegEncoder(const FfmpegEncoder&) = delete;
  FfmpegEncoder& operator=(const FfmpegEncoder&) = delete;

  bool Open(const std::string& path, int width, int height, int framesPerSecond, std::string& error,
            int quality) override;
  bool Write(const uint8_t* rgba, std::string& error) override;
  bool Finish(std::string& error) override;
  int FramesWritten() const override { return written; }

 private:
  bool Drain(std::string& error);
  void Release();

  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  int width = 0, height = 0;
  int written = 0;
  bool headerWritten = false;
  std::vector<uint8_t> input;  // the frame being added, padded for the converter
};

}  // namespace engine
