// AudioSystem: owns the OpenAL device and its two contexts. Sources that obey the listener volume play
// in the first context, whose listener gain is AudioListener's volume; sources that ignore it play in a
// second context on the same device with a listener gain of 1 (a gain compensation would fail at a
// listener volume of 0). Buffers belong to the device and serve both contexts.
//
// A window run opens the default output. Headless runs, and runs without a sound card, use the loopback
// device, mixed at the end of each frame for the frame's real time, so sources advance on the engine's
// clock exactly and tests can record what was played.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  enum class Output { None, Device, Loopback };
  static constexpr int kLoopbackRate = 44100;

  explicit AudioSystem(bool headless);
  ~AudioSystem() override;

  Output GetOutput() const { return output; }
  int SampleRate() const { return sampleRate; }

  // Makes the context of sources that obey (false) or ignore (true) the listener volume current.
  void Use(bool ignoreListener);
  void ApplyListenerVolume(float volume);

  // Sources and clips report themselves so that their AL objects are freed before the device closes.
  void AddSource(AudioSource* source);
  void RemoveSource(AudioSource* source);
  void AddClip(AudioClip* clip);
  void RemoveClip(AudioClip* clip);

  // Loopback output only: everything mixed from now on is kept (interleaved stereo floats) until taken.
  void StartRecording();
  std::vector<float> TakeRecording();
  // Mixes `frames` frames at once (the frame loop does this by itself).
  void Mix(int frames);

  void EndFrame() override;
  void OnPause(bool paused) override;

 private:
  // The platform's output (AudioOutputSoft, AudioOutputWeb): its default device, or a loopback one.
  bool OpenDevice();
  bool OpenLoopback();
  // Makes the contexts on the device just opened and plays on it; false (and the device closed) when
  // they cannot be made.
  bool StartDevice();
  bool CreateContexts(const int* attributes);

  Output output = Output::None;
  ALCdevice_struct* device = nullptr;
  std::array<ALCcontext_struct*, 2> contexts{};  // [obeys the listener, ignores it]
  int currentContext = -1;
  int sampleRate = 0;
  bool paused = false;
  double pendingFrames = 0;
  bool recording = false;
  std::vector<float> recorded;
  std::array<float, 2 * 512> scratch{};
  std::vector<AudioSource*> sources;
  std::vector<AudioClip*> clips;
};

}  // namespace engine
