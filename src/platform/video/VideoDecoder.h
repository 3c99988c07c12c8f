// VideoDecoder: reads the frames of a local video file in order, converted to RGBA8 (top row first), on
// the video module's decoder (FFmpeg: libavformat demuxes, libavcodec decodes, libswscale converts),
// which is loaded when the first file opens. The packet, the frame and the converter are made once when
// the file opens and reused for every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class VideoDecoderBackend;

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens the first video stream of a file. False with the reason in `error` when the file is missing,
  // is no video, has no decoder here, or the video module cannot be loaded.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool IsOpen() const;

  int Width() const;
  int Height() const;
  // Frames a second as the file declares them (25 when it declares none).
  double FrameRate() const;

  // Decodes the next frame into `rgba` (Width() x Height() x 4 bytes). False at the end of the stream or
  // when the data cannot be decoded (the error is logged).
  bool NextFrame(uint8_t* rgba);
  // Seconds from the start of the stream to the frame last decoded.
  double FrameTime() const;
  // Goes back to the first frame.
  bool Rewind();

  // Room after a frame that the converter may touch (its last block of pixels, a row and some over).
  static constexpr size_t kConvertSlack = 64 * 1024;

 private:
  std::unique_ptr<VideoDecoderBackend> backend;  // made on the first Open
};

}  // namespace engine
