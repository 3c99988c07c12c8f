// Online timers: named countdowns that survive restarts. Each timer has an id, a start moment in clock
// seconds and a duration, and any part of the game may ask how many seconds it has left. The list is
// one protected object file, written after every Set and when the app pauses, resumes or quits.
// The clock is the device's local date and time plus an offset that a clock synchronisation could
// fill (nothing does yet), trusted as it is: moving it forward shortens every countdown, moving it
// back lengthens them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Brimel {

class Online {
 public:
  // Puts the timer keeper on the game object; run once per launch, once the first scene has loaded.
  static void InitializeTimer();

  class Timer : public engine::Component {
    ENGINE_OBJECT(Timer, engine::Component)

   public:
    struct TimeData {
      ENGINE_RECORD(TimeData)

     public:
      int id = 0;
      int64_t startTime = 0;  // clock seconds (CurrentSeconds)
      float duration = 0;     // seconds
    };

    static inline engine::Handle<Timer> instance;
    // Every timer, in the order created; at most one per id.
    static inline std::vector<TimeData> data;
    // Added to the device clock, in 100-nanosecond ticks.
    static inline int64_t deltaTime = 0;

    static bool Synced() { return synced; }
    static void SetSynced(bool value) { synced = value; }

    // Adds the keeper to the game object unless there is one, and keeps it across scene loads.
    static void Init();
    // The device's local date and time plus deltaTime, in ticks since the start of the year 1.
    static int64_t CurrentTime();
    // CurrentTime in whole seconds.
    static int64_t CurrentSeconds();
    // Creates the timer when missing and (re)starts it: at `startTime` when that is not 0, else now.
    // Saves the list.
    static void Set(int timerId, float duration, int64_t startTime = 0);
    // Whole seconds left of the timer (negative once it has run out). A missing timer is created first
    // with `duration`, starting now; an existing one keeps its own duration.
    static int GetRemainSeconds(int timerId, float duration);
    static bool Exist(int timerId);
    // Forgets the timer; the file keeps it until the next save.
    static void Remove(int timerId);
    // The local date and time, in ticks, of `date` seconds after 1970-01-01 00:00:00 UTC.
    static int64_t UnixTimeToLocalTime(int64_t date);
    static bool Save();
    // Reads the stored list; with nothing usable stored the list in memory stays.
    static void Load();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static constexpr const char* kKey = "Brimel.Online.Timer";

   private:
    [[nodiscard]] static TimeData* Find(int timerId);
    static inline bool synced = false;
  };
};

}  // namespace Brimel
