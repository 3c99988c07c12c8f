// AudioSystem: owns the OpenAL device and its one context. The listener volume is applied by each
// source to its own gain (AL's listener gain stays at 1), so a source that ignores it simply leaves it
// out, even at a listener volume of 0. One context rather than a second one for those sources: an
// OpenAL Soft context sets aside room for 256 voices, some 8 MB, whatever plays. For the same reason
// the context is made only when the first sound source appears (as its scene loads): a run that never
// sounds (a benchmark scene, a tool) never holds it.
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

  // Makes the context current (another library's, a test's, may have taken its place), making it
  // first if it is not made yet.
  void Use();
  // Whether the context has been made (the first source made it).
  bool HasContext() const { return context != nullptr; }
  // Keeps the volume and has every source apply it again.
  void ApplyListenerVolume(float volume);
  float ListenerVolume() const { return listenerVolume; }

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
  // Keeps the attributes (0-ended) the context is to be made with on the device just opened.
  void KeepContextAttributes(const int* attributes);
  // Makes the context with the kept attributes, once: a failure is told once and sound stays off.
  bool CreateContext();

  Output output = Output::None;
  ALCdevice_struct* device = nullptr;
  ALCcontext_struct* context = nullptr;
  std::array<int, 16> contextAttributes{};
  bool contextFailed = false;
  float listenerVolume = 1;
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
