// VideoPlayer: plays a local video file into a texture that materials and UI images can show. Play()
// (or Prepare()) opens the file in the player's next update and decodes its first frame;
// `prepareCompleted` is raised then, and `loopPointReached` when the video reaches its end (a looping
// player goes on from its start). Playback follows game time, so a paused game holds the picture.
// Frames are decoded one ahead into a second buffer made when the video opens; nothing is allocated
// while it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

class Texture;
class VideoDecoder;

class VideoPlayer final : public Component {
  ENGINE_OBJECT(VideoPlayer, Component)

 public:
  VideoPlayer();
  ~VideoPlayer() override;

  // The video: a local file path, or a "file://" address of one.
  std::string url;
  bool isLooping = false;
  bool playOnAwake = false;

  Event<VideoPlayer*> prepareCompleted;
  Event<VideoPlayer*> loopPointReached;
  Event<VideoPlayer*, const std::string&> errorReceived;

  // Opens `url` in the next update without starting it.
  void Prepare();
  // Starts (or resumes) playing; a video not prepared yet (or a changed url) is prepared first.
  void Play();
  void Pause();
  // Stops and closes the file; the texture keeps the last picture.
  void Stop();

  bool IsPrepared() const {
    return state == State::Prepared || state == State::Playing || state == State::Paused;
  }
  bool IsPlaying() const {
    return state == State::Playing || (state == State::Preparing && playWhenPrepared);
  }
  // Seconds played of the current video, and the number of frames shown so far (the first one is 1).
  double PlaybackTime() const { return clock; }
  long Frame() const { return framesShown; }
  int Width() const;
  int Height() const;
  // The picture, made when the first video is prepared and kept for the player's life (its pixels
  // change, the texture stays the same object); nullptr until then.
  const std::shared_ptr<Texture>& GetTexture() const { return texture; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class State { Idle, Preparing, Prepared, Playing, Paused };
  void Open();
  void Advance(double seconds);
  bool DecodeAhead();
  void ReachEnd();
  void Fail(const std::string& reason);

  std::unique_ptr<VideoDecoder> decoder;
  std::shared_ptr<Texture> texture;
  std::vector<uint8_t> ahead;  // the next frame, decoded before its time
  double aheadTime = 0;
  bool hasAhead = false;
  double endTime = 0;  // where the video ends: the last frame's time plus one frame
  double clock = 0;
  long framesShown = 0;
  std::string openedUrl;
  State state = State::Idle;
  bool playWhenPrepared = false;
};

}  // namespace engine
