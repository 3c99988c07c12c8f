// Console: the on-screen log viewer for testers, shown while debug mode is on. It captures every line of
// the engine's log from any thread, colours it by level, folds immediate repeats into one line with a
// count, shows the frame rate, the app version and the device id, and saves the log to the cache folder
// and shares it. Only the lines in view have text objects; the others are records with a position and a
// height, so a long log costs little to show. The panel folds away into a small tab at the top of the
// screen (its fold button, or a swipe up on it) and unfolds from there (a tap, or a swipe down), so the
// game's own buttons stay in reach; its close button closes the console. Taps outside the panel (or
// the tab) reach the game.
//
// Threads: the log notice runs on whatever thread logged. It reads only an atomic flag (never the
// panel, which the main thread may be destroying) and appends to a queue under the queue's lock; the
// main thread drains the queue. Everything else is main-thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Brimel {

class Console : public engine::Component {
  ENGINE_OBJECT(Console, engine::Component)

 public:
  // One line of the log.
  struct LogText {
    int32_t repeated = 1;  // how many times in a row the same text arrived
    engine::Color color = engine::Color::White();
    std::string text;
    float top = 0;                        // 0 for the first line, negative below it (content units)
    float height = 0;                     // measured with the template text
    engine::Handle<engine::Text> visual;  // only while the line is in view

    // The text as shown: "(3) text" once it arrived three times in a row.
    std::string VisualText() const;
  };

  // The colours of the log levels and of the frame rate.
  static constexpr engine::Color kGreen{0, 1, 0, 1};
  static constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
  static constexpr engine::Color kRed{1, 0, 0, 1};
  static constexpr engine::Color kWhite{1, 1, 1, 1};

  // Set on the panel's template.
  engine::Handle<engine::Button> clearButton;
  engine::Handle<engine::Button> savelogButton;
  engine::Handle<engine::Text> infoLabel;
  engine::Handle<engine::Text> systemInfo;
  engine::Handle<engine::Text> fpsLabel;
  engine::Handle<engine::ScrollRect> scrollbox;  // its content holds the template text as first child
  engine::Handle<engine::InputField> userInput;  // removed on creation: the console takes no commands
  engine::Handle<engine::Button> runButton;
  engine::Handle<engine::GameObject> panel;  // everything but the tab: what folds away
  engine::Handle<engine::Button> foldButton;
  engine::Handle<engine::Button> closeButton;
  engine::Handle<engine::Button> tab;  // shown while folded; unfolds the panel

  // May rewrite the info label's text.
  static inline std::function<std::string(const std::string&)> OnDisplayInfo;
  // The longest text one line holds (2000 on devices with less than 1000 MB of memory).
  static inline int32_t maxTextLength = 15000;
  static inline float fpsTimeCounter = 0;
  static inline int32_t fpsFrameCounter = 0;
  static inline int32_t threadCounter = 0;
  // The template text of the panel in use, also used to measure line heights.
  static inline engine::Handle<engine::Text> textVisual;
  // The lines of the log, oldest first (main thread only).
  static inline std::vector<LogText> textList;

  // Whether a panel is in use. Safe to read from any thread.
  static bool Enabled();
  // True clones the panel from "Brimel/Console" when there is none; false destroys the one in use.
  // Main thread only.
  static void SetEnabled(bool value);
  // The panel in use, or nullptr (main thread only).
  static Console* Instance();

  // The handler of the engine's log notice; runs on the logging thread.
  static void HandleLog(std::string_view condition, std::string_view stacktrace, engine::LogLevel type);
  // Appends a text (split into lines of at most maxTextLength characters) to the log. Main thread.
  static void AddToLog(std::string_view str, engine::Color color);
  // Gives every line its top, in order, and returns the total height.
  static float ComputeHeight(std::vector<LogText>& list);
  // Writes the log to "<cache>/log<ticks>.txt" and shares it; returns the file's path (empty when it
  // could not be written).
  static std::string SaveLog();
  // Offers a text to the platform's share sheet; a refusal is silent.
  static void ShareText(const std::string& title, const std::string& message);
  // "GPU Memory: <MB> - System Memory: <MB>".
  static std::string GetSystemInfo();
  // The device id in groups of four characters.
  static std::string DisplayDeviceID();

  // Messages waiting for the main thread.
  static size_t QueuedCount();
  // Removes every line and its text object and scrolls back to the top.
  static void Clear();
  // Installs the console as the configuration's debug switch (and opens it when debug mode is on).
  static void OnRuntimeInitialized();
  // The end of a launch: forgets the log, the queue and the counters, so the next launch starts empty.
  static void ForgetLaunch();

  // Folds the panel into its tab, or unfolds it.
  void Fold(bool value);
  bool Folded() const { return folded; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void WireFolding();
  void UpdateFrameRate();
  void TakeQueuedMessage();
  void ShowVisibleLines();
  void RefreshInfo();
  engine::Routine RefreshInfoLoop();
  engine::RectTransform* Content() const;
  float ViewportHeight() const;

  static void AddLine(std::string_view str, engine::Color color);
  static void AppendSystemInfo(std::string& out);
  static void AppendDisplayDeviceID(std::string& out);
  // The queue filled from any thread.
  static void EnqueueLine(std::string text, engine::Color color);
  static bool TakeOldestQueued(std::pair<std::string, engine::Color>& out);

  std::pair<std::string, engine::Color> intake;  // the message moving from the queue to the log
  std::string fpsText;                           // reused every half second
  std::string infoText;                          // reused every half second
  std::string systemText;                        // reused every half second
  size_t visibleBegin = 0, visibleEnd = 0;       // the lines that have text objects
  bool folded = false;

  static std::atomic<bool> enabledFlag;
};

}  // namespace Brimel
