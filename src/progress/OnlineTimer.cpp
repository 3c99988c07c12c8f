/*
 * Keeps a static list of countdowns and mirrors it to a stored object. Once the scene has loaded,
 * the startup hook leads to Init, which attaches one keeper component; its Awake reads the stored
 * list, and its pause and quit callbacks write it back. Nothing ticks in between: the time left is
 * worked out from the clock whenever it is asked for.
 */
#include <nlohmann/json.hpp>

#include "progress/OnlineTimer.h"

#include <algorithm>
#include <cmath>

#include "frame/GameManager.h"
#include "frame/PlayerPrefsEx.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/StartupHooks.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(Online::Timer::TimeData, "Online.Timer.TimeData") {
  type.Field("id", &Online::Timer::TimeData::id)
      .Field("startTime", &Online::Timer::TimeData::startTime)
      .Field("duration", &Online::Timer::TimeData::duration);
}

ENGINE_DEFINE_TYPE(Online::Timer, "Online.Timer") {}

ENGINE_STARTUP_HOOK(AfterSceneLoad, Online::InitializeTimer);

using TimeList = std::vector<Online::Timer::TimeData>;

void Online::InitializeTimer() {
  Timer::Init();
}

void Online::Timer::Init() {
  if (instance) return;
  GameManager* game = GameManager::Game();
  game->gameObject->DontDestroyOnLoad();
  // Awake records the instance; set it here as well, for a game object that is not active yet.
  instance = game->gameObject->AddComponent<Timer>();
}

void Online::Timer::Awake() {
  instance = this;
  Load();
}

// Saved on resume as well as on pause: a timer may have been set on either side of it.
void Online::Timer::OnApplicationPause(bool) {
  Save();
}

void Online::Timer::OnApplicationQuit() {
  Save();
}

int64_t Online::Timer::CurrentTime() {
  return engine::DateTime::NowTicks() + deltaTime;
}

int64_t Online::Timer::CurrentSeconds() {
  return CurrentTime() / engine::DateTime::kTicksPerSecond;
}

// Returns null for an unknown id. The pointer leads into the vector, so adding or removing a timer
// can invalidate it; look the timer up again after such a change, as GetRemainSeconds does after
// Set.
Online::Timer::TimeData* Online::Timer::Find(int timerId) {
  const auto it =
      std::find_if(data.begin(), data.end(), [timerId](const TimeData& t) { return t.id == timerId; });
  return it == data.end() ? nullptr : &*it;
}

void Online::Timer::Set(int timerId, float duration, int64_t startTime) {
  TimeData* timer = Find(timerId);
  if (!timer) {
    data.push_back(TimeData{});
    timer = &data.back();
    timer->id = timerId;
  }
  timer->duration = duration;
  timer->startTime = startTime != 0 ? startTime : CurrentSeconds();
  Save();
}

// With a duration of 60 and a start at 1000, the clock at 1045 gives 60 - 45 = 15, and at 1070 it
// gives -10. The subtraction is done on integers, so only the small difference is narrowed to
// float.
int Online::Timer::GetRemainSeconds(int timerId, float duration) {
  if (!Find(timerId)) Set(timerId, duration, 0);
  const TimeData* timer = Find(timerId);
  // In single precision, as the stored duration is.
  const float remaining = timer->duration + static_cast<float>(timer->startTime - CurrentSeconds());
  // Floor rather than a bare cast, which rounds towards zero: half a second past the end gives -1,
  // not 0, so a negative result means the timer has run out.
  return static_cast<int>(std::floor(remaining));
}

bool Online::Timer::Exist(int timerId) {
  return Find(timerId) != nullptr;
}

void Online::Timer::Remove(int timerId) {
  std::erase_if(data, [timerId](const TimeData& t) { return t.id == timerId; });
}

int64_t Online::Timer::UnixTimeToLocalTime(int64_t date) {
  return engine::DateTime::LocalTicksOfUnixSeconds(date);
}

bool Online::Timer::Save() {
  engine::WriteContext context;
  engine::Json list;
  engine::Codec<TimeList>::Write(data, list, context);
  return PlayerPrefsEx::SetObjectJson(kKey, std::move(list));
}

// Reads into a separate list, so a failed read cannot leave the live one half filled. A successful
// read replaces the whole list; it does not merge by id.
void Online::Timer::Load() {
  TimeList stored;
  const auto read =
      PlayerPrefsEx::GetObjectJson(kKey, [&stored](const engine::Json& value, engine::ReadContext& c) {
        engine::Codec<TimeList>::Read(stored, value, c);
      });
  if (read == PlayerPrefsEx::ObjectRead::Loaded) data = std::move(stored);
}

}  // namespace Brimel
