// VideoDecoder: reads the frames of a local video file in order, converted to RGBA8 (top row first), on
// FFmpeg (libavformat demuxes, libavcodec decodes, libswscale converts). The packet, the frame and the
// converter are made once when the file opens and reused for every frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

// Keeps FFmpeg's own messages off stderr (the decoder and the encoder report failures themselves).
void QuietLibraryLog();

class VideoDecoder {
 public:
  VideoDecoder() = default;
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens the first video stream of a file. False with the reason in `error` when the file is missing,
  // is no video or has no decoder here.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool IsOpen() const { return codec != nullptr; }

  int Width() const { return width; }
  int Height() const { return height; }
  // Frames a second as the file declares them (25 when it declares none).
  double FrameRate() const { return frameRate; }

  // Decodes the next frame into `rgba` (Width() x Height() x 4 bytes). False at the end of the stream or
  // when the data cannot be decoded (the error is logged).
  bool NextFrame(uint8_t* rgba);
  // Seconds from the start of the stream to the frame last decoded.
  double FrameTime() const { return frameTime; }
  // Goes back to the first frame.
  bool Rewind();

  // Room after a frame that the converter may touch (its last block of pixels, a row and some over).
  static constexpr size_t kConvertSlack = 64 * 1024;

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
