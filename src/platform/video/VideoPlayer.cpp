/*
 * Plays a video by decoding one frame ahead and swapping it into the texture when the clock
 * reaches its time. Play and Prepare only request the opening; Update does it, and while playing
 * moves the clock on. A false hasAhead means that no further frame is waiting, and the end is
 * reached once the clock has also passed endTime. Errors that stop playback go through Fail, which
 * closes the file and returns to Idle.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <string_view>

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoDecoder.h"

namespace engine {

ENGINE_DEFINE_TYPE(VideoPlayer, "VideoPlayer") {
  type.Field("url", &VideoPlayer::url);
  type.Field("isLooping", &VideoPlayer::isLooping);
  type.Field("playOnAwake", &VideoPlayer::playOnAwake);
}

namespace {

std::string LocalPath(std::string_view url) {
  constexpr std::string_view kFile = "file://";
  if (url.substr(0, kFile.size()) == kFile) url.remove_prefix(kFile.size());
  return std::string(url);
}

}  // namespace

VideoPlayer::VideoPlayer() : decoder(std::make_unique<VideoDecoder>()) {}
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Awake() {
  if (playOnAwake && !url.empty()) Play();
}

int VideoPlayer::Width() const {
  return texture ? texture->width : 0;
}
int VideoPlayer::Height() const {
  return texture ? texture->height : 0;
}

void VideoPlayer::Prepare() {
  if (IsPrepared() && url == openedUrl) return;
  state = State::Preparing;
}

void VideoPlayer::Play() {
  if (state == State::Preparing || !IsPrepared() || url != openedUrl) {
    state = State::Preparing;
    playWhenPrepared = true;
    return;
  }
  // Played to its end: it starts again from the beginning.
  if (!hasAhead && clock >= endTime) {
    if (!decoder->Rewind() || !DecodeAhead()) return Fail("cannot go back to its start");
    clock = 0;
    framesShown = 0;
  }
  state = State::Playing;
}

void VideoPlayer::Pause() {
  if (state == State::Playing) state = State::Paused;
  // The opening still goes ahead, but the video then rests in Prepared.
  if (state == State::Preparing) playWhenPrepared = false;
}

void VideoPlayer::Stop() {
  decoder->Close();
  openedUrl.clear();
  state = State::Idle;
  playWhenPrepared = false;
  clock = 0;
  framesShown = 0;
  hasAhead = false;
}

void VideoPlayer::OnDestroy() {
  decoder->Close();
}

void VideoPlayer::Update() {
  if (state == State::Preparing) {
    Open();
  } else if (state == State::Playing) {
    Advance(Time::DeltaTime());
  }
}

void VideoPlayer::Fail(const std::string& reason) {
  Log::Error("VideoPlayer: cannot play '{}': {}", url, reason);
  decoder->Close();
  openedUrl.clear();
  state = State::Idle;
  playWhenPrepared = false;
  // Raised after the state is reset, so a handler can set another url and call Play.
  errorReceived.Invoke(this, reason);
}

void VideoPlayer::Open() {
  const bool play = playWhenPrepared;
  playWhenPrepared = false;
  std::string error;
  if (url.empty()) return Fail("no url is set");
  if (!decoder->Open(LocalPath(url), error)) return Fail(error);
  openedUrl = url;
  const int w = decoder->Width(), h = decoder->Height();
  if (!texture) {
    texture = std::make_shared<Texture>();
    // Its pixels change every frame: mipmaps would be remade each time for nothing.
    texture->mipmaps = false;
  }
  const size_t bytes = static_cast<size_t>(w) * h * 4;
  texture->width = w;
  texture->height = h;
  texture->pixels.resize(bytes);
  ahead.resize(bytes);
  clock = 0;
  framesShown = 0;
  endTime = 0;
  hasAhead = false;
  // The first picture is there as soon as the video is prepared.
  if (!DecodeAhead()) return Fail("it has no frame that can be decoded");
  // Both buffers have the same size, so the swap shows the picture without a copy and leaves the
  // old one to decode into.
  std::swap(texture->pixels, ahead);
  hasAhead = false;
  ++texture->version;
  framesShown = 1;
  // A failure is no error here: a video of one frame simply has nothing ahead, and Advance finds
  // its end.
  DecodeAhead();
  state = play ? State::Playing : State::Prepared;
  prepareCompleted.Invoke(this);
}

// endTime grows with each decoded frame: at 25 frames a second, a last frame at 3.96 gives 3.96 +
// 0.04 = 4.00, so that frame gets its full time on screen.
bool VideoPlayer::DecodeAhead() {
  const double frameLength = 1.0 / decoder->FrameRate();
  hasAhead = decoder->NextFrame(ahead.data());
  if (hasAhead) {
    aheadTime = decoder->FrameTime();
    endTime = std::max(endTime, aheadTime + frameLength);
  }
  return hasAhead;
}

// With frames 0.04 apart and the clock moved to 0.10, the frames at 0.04 and 0.08 are taken, the
// second stays visible and the one at 0.12 waits. The texture's version rises once for both.
void VideoPlayer::Advance(double seconds) {
  clock += seconds;
  bool changed = false;
  // A long frame (or a slow device) may pass several frames at once: each is decoded, the last shown.
  while (hasAhead && aheadTime <= clock) {
    std::swap(texture->pixels, ahead);
    ++framesShown;
    changed = true;
    DecodeAhead();
  }
  if (changed) ++texture->version;
  if (!hasAhead && clock >= endTime) ReachEnd();
}

void VideoPlayer::ReachEnd() {
  if (isLooping && decoder->Rewind() && DecodeAhead()) {
    // The overshoot carries into the next round: clock 4.03 with endTime 4.00 restarts at 0.03, so
    // loops do not drift.
    clock = std::max(0.0, clock - endTime);
    framesShown = 0;
  } else {
    state = State::Prepared;
    // Resting exactly at endTime is what makes a later Play rewind.
    clock = endTime;
  }
  // Raised last: a handler may give the player its next video at once.
  loopPointReached.Invoke(this);
}

}  // namespace engine
