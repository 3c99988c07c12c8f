// AudioManager: the game's sound effects (one shared source that obeys the sound setting through the
// listener volume) and its looping music (a source per track that ignores the listener volume and
// follows the music setting, cross-faded on game time). Placed once in the scene; the static
// operations reach that one instance and do nothing without it.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace Brimel {

class AudioManager : public engine::Component {
  ENGINE_OBJECT(AudioManager, engine::Component)

 public:
  struct MusicSource {
    float initVolume = 1;  // the volume factor the current track was started with
    engine::Handle<engine::AudioSource> source;
  };

  // The music setting used while none is stored, in percent.
  int32_t initialVolume = 100;
  // The music tracks, by index.
  std::vector<std::shared_ptr<engine::AudioClip>> musics;
  // Shared by both fades, which step once per frame at its end.
  engine::Wait::EndOfFrame waitForFrame;

  static engine::Handle<AudioManager> instance;
  static engine::Handle<engine::AudioSource> soundSource;
  static MusicSource currentSource;

  // Settings in percent, kept in the preference store.
  static int SoundVolume();
  static void SetSoundVolume(int value);
  static int MusicVolume();
  static void SetMusicVolume(int value);
  static int lastRandomIndex();
  static void SetLastRandomIndex(int value);

  // Plays a clip once over any effect still sounding.
  static void PlaySound(const std::shared_ptr<engine::AudioClip>& soundClip, float pitch);
  // Switches to track `index` (taken modulo the number of tracks).
  static void PlayMusic(int index, float volume, float fadeInTime, float fadeOutTime);
  // Switches to a random track of fromIndex..toIndex, never the one chosen last time.
  static void PlayRandom(int fromIndex, int toIndex, float volume, float fadeInTime, float fadeOutTime);

  void Play(int index, float volume, float fadeInTime, float fadeOutTime);
  engine::Routine DoPlay(int index, float volume, float fadeInTime, float fadeOutTime);
  engine::Routine DoFadeOut(engine::Handle<engine::AudioSource> source, float fadeOutTime);

  void Awake() override;

 private:
  // Tracks fading out, so that a new Play, which stops every fade, can send them on their way again.
  std::vector<engine::Handle<engine::AudioSource>> fadingOut;
};

}  // namespace Brimel
