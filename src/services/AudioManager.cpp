/*
 * Plays effects through one shared source and music through a source created for each track
 * started. Play stops all routines, restarts the fades that this interrupted, then runs DoPlay,
 * which fades the current track out while the new one fades in. The fadingOut list is what lets
 * interrupted fades resume, and currentSource lets a changed music setting reach the playing
 * track. Awake must run first, since it sets the instance and the effect source the static calls
 * depend on.
 */
#include "services/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/assets/Instantiate.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "platform/storage/Preferences.h"

namespace Brimel {

using engine::AudioSource;
using engine::Handle;

ENGINE_DEFINE_TYPE(AudioManager, "AudioManager") {
  type.Field("initialVolume", &AudioManager::initialVolume);
  type.Field("musics", &AudioManager::musics);
}

Handle<AudioManager> AudioManager::instance;
Handle<AudioSource> AudioManager::soundSource;
AudioManager::MusicSource AudioManager::currentSource;

namespace {

constexpr const char* kSoundVolumeKey = "GameSettings.SoundVolume";
constexpr const char* kMusicVolumeKey = "GameSettings.MusicVolume";
constexpr const char* kLastRandomIndexKey = "AudioManager.lastRandomIndex";

// Never overshoots: 0.2 towards 1 by at most 0.5 gives 0.7, and the next step lands exactly on 1.
// An infinite step returns the target directly.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// The most a fade moves in this frame; a fade time of 0 (or less) gets there at once.
float FadeStep(float fadeTime) {
  // The fade time covers the full range from 0 to 1. At 2 seconds a frame of 0.02 seconds moves
  // 0.01, and a track at volume 0.5 is silent after about 1 second.
  return fadeTime > 0 ? engine::Time::DeltaTime() / fadeTime : std::numeric_limits<float>::infinity();
}

}  // namespace

int AudioManager::SoundVolume() {
  return engine::Prefs::GetInt(kSoundVolumeKey, 100);
}

void AudioManager::SetSoundVolume(int value) {
  engine::AudioListener::SetVolume(value * 0.01f);
  engine::Prefs::SetInt(kSoundVolumeKey, value);
}

int AudioManager::MusicVolume() {
  const AudioManager* manager = instance.Get();
  return engine::Prefs::GetInt(kMusicVolumeKey, manager ? manager->initialVolume : 100);
}

void AudioManager::SetMusicVolume(int value) {
  // The current track changes at once, without a fade. The factor 0.005 makes 100 percent half of
  // the track's own volume: a track started at 1 with the setting at 80 plays at 0.4.
  if (AudioSource* source = currentSource.source.Get())
    source->SetVolume(currentSource.initVolume * value * 0.005f);
  engine::Prefs::SetInt(kMusicVolumeKey, value);
}

int AudioManager::lastRandomIndex() {
  return engine::Prefs::GetInt(kLastRandomIndexKey, -1);
}

void AudioManager::SetLastRandomIndex(int value) {
  engine::Prefs::SetInt(kLastRandomIndexKey, value);
}

void AudioManager::Awake() {
  instance = this;
  // The stored setting has to be applied to the listener here, as SetSoundVolume otherwise runs
  // just when the setting changes.
  engine::AudioListener::SetVolume(SoundVolume() * 0.01f);
  soundSource = gameObject->AddComponent<AudioSource>();
}

void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& soundClip, float pitch) {
  AudioSource* source = soundSource.Get();
  if (!soundClip || !source) return;
  source->PlayOneShot(soundClip);
  // The pitch is set on the shared source, not on the clip, so it stays until the next effect sets
  // its own.
  source->SetPitch(pitch);
}

void AudioManager::PlayMusic(int index, float volume, float fadeInTime, float fadeOutTime) {
  if (AudioManager* manager = instance.Get()) manager->Play(index, volume, fadeInTime, fadeOutTime);
}

void AudioManager::PlayRandom(int fromIndex, int toIndex, float volume, float fadeInTime, float fadeOutTime) {
  AudioManager* manager = instance.Get();
  if (!manager || manager->musics.empty()) return;
  const int last = static_cast<int>(manager->musics.size()) - 1;
  // The ends may come in either order and out of range: 9 and 2 with five tracks become 2 to 4.
  const int from = std::clamp(std::min(fromIndex, toIndex), 0, last);
  const int to = std::clamp(std::max(fromIndex, toIndex), 0, last);
  // A range of one track has no other to offer: it plays again rather than search for ever.
  int index = from;
  if (from < to) {
    // The last choice lives in the preferences, so a repeat is avoided across launches too.
    const int previous = lastRandomIndex();
    do {
      // The upper bound is exclusive, hence the added 1. The loop can end because the range holds
      // at least two tracks.
      index = engine::Random::Range(from, to + 1);
    } while (index == previous);
  }
  SetLastRandomIndex(index);
  manager->Play(index, volume, fadeInTime, fadeOutTime);
}

void AudioManager::Play(int index, float volume, float fadeInTime, float fadeOutTime) {
  if (musics.empty()) return;
  // This also ends a fade-in still running, which would otherwise keep raising a track that is
  // about to fade out.
  StopAllRoutines();
  // Stopping the routines froze any track still fading out: let those finish their fade.
  std::erase_if(fadingOut, [](const Handle<AudioSource>& h) { return !h; });
  // The loop walks a copy because DoFadeOut adds to and erases from fadingOut itself.
  const std::vector<Handle<AudioSource>> stranded = fadingOut;
  for (const Handle<AudioSource>& source : stranded) StartRoutine(DoFadeOut(source, fadeOutTime));
  const int count = static_cast<int>(musics.size());
  // The double modulo also brings negative indexes into range: with five tracks, -1 gives -1, then
  // 4, the last track.
  StartRoutine(DoPlay(((index % count) + count) % count, volume, fadeInTime, fadeOutTime));
}

engine::Routine AudioManager::DoPlay(int index, float volume, float fadeInTime, float fadeOutTime) {
  // The old track must be handed to its fade before currentSource is overwritten below. Running it
  // as a separate routine lets both fades overlap.
  if (currentSource.source) StartRoutine(DoFadeOut(currentSource.source, fadeOutTime));

  AudioSource* created = gameObject->AddComponent<AudioSource>();
  // The listener volume carries the sound setting, which must not affect music.
  created->SetIgnoreListenerVolume(true);
  created->SetClip(musics[index]);
  created->SetLoop(true);
  created->SetVolume(0);
  created->Play();
  const Handle<AudioSource> source(created);
  currentSource.source = source;
  currentSource.initVolume = volume;
  // A source cannot go above full volume: a higher target would keep the fade running for ever.
  const float target = std::min(1.0f, volume * MusicVolume() * 0.005f);

  // The handle is resolved again after each wait, since the source may have been destroyed in
  // between; the loop then simply ends.
  while (AudioSource* playing = source.Get()) {
    if (playing->Volume() >= target) break;
    playing->SetVolume(MoveTowards(playing->Volume(), target, FadeStep(fadeInTime)));
    co_await waitForFrame;
  }
}

engine::Routine AudioManager::DoFadeOut(Handle<AudioSource> source, float fadeOutTime) {
  // A fade restarted by Play is already listed, so it is not added a second time.
  if (std::find(fadingOut.begin(), fadingOut.end(), source) == fadingOut.end()) fadingOut.push_back(source);
  while (AudioSource* fading = source.Get()) {
    if (fading->Volume() <= 0) {
      // The entry leaves the list before the source is destroyed, so a later Play does not try to
      // resume a finished fade.
      std::erase(fadingOut, source);
      engine::Destroy(fading);
      break;
    }
    fading->SetVolume(MoveTowards(fading->Volume(), 0, FadeStep(fadeOutTime)));
    co_await waitForFrame;
  }
}

}  // namespace Brimel
