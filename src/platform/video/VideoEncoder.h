// VideoEncoder: writes RGBA8 frames (top row first) as a video file on FFmpeg: MPEG-4 Part 2 video in
// the container the file name asks for (".mp4", ".avi", ".mkv"), at a constant frame rate. Used by
// ringfall-cli to make the promotion clip and by tests to make videos at test time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace engine {

class VideoEncoder {
 public:
  VideoEncoder() = default;
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Width and height must be even. `quality` is the encoder's quantiser, 2 (best) to 31. False with
  // the reason in `error` when the file cannot be made.
  bool Open(const std::string& path, int width, int height, int framesPerSecond, std::string& error,
            int quality = 3);
  // Adds one frame of Width x Height x 4 bytes.
  bool Write(const uint8_t* rgba, std::string& error);
  // Writes what the encoder still holds and closes the file.
  bool Finish(std::string& error);
  int FramesWritten() const { return written; }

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
