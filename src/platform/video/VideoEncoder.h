// VideoEncoder: writes RGBA8 frames (top row first) as a video file on the video module's encoder
// (FFmpeg): MPEG-4 Part 2 video in the container the file name asks for (".mp4", ".avi", ".mkv"), at a
// constant frame rate. Used by ringfall-cli to make the promotion clip and by tests to make videos at
// test time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class VideoEncoderBackend;

class VideoEncoder {
 public:
  VideoEncoder();
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Width and height must be even. `quality` is the encoder's quantiser, 2 (best) to 31. False with
  // the reason in `error` when the file cannot be made or the video module cannot be loaded.
  bool Open(const std::string& path, int width, int height, int framesPerSecond, std::string& error,
            int quality = 3);
  // Adds one frame of Width x Height x 4 bytes.
  bool Write(const uint8_t* rgba, std::string& error);
  // Writes what the encoder still holds and closes the file.
  bool Finish(std::string& error);
  int FramesWritten() const;

 private:
  std::unique_ptr<VideoEncoderBackend> backend;  // made on the first Open
};

}  // namespace engine
