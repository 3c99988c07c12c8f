// The console's log: the queue that any thread may fill, the lines with their folding and splitting,
// their layout, and saving and sharing the whole log.
#include <deque>
#include <mutex>

#include "devtools/Console.h"
#include "frame/GameObjectEx.h"
#include "platform/app/Application.h"
#include "platform/core/DateTime.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Services.h"
#include "platform/core/Utf8.h"
#include "platform/log/Log.h"
#include "platform/sdk/ShareSheet.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"

namespace Brimel {

namespace {

// Filled from any thread; the main thread takes one message at a time.
struct LogQueue {
  std::mutex mutex;
  std::deque<std::pair<std::string, engine::Color>> entries;
};

LogQueue& Queue() {
  static LogQueue queue;
  return queue;
}

}  // namespace

std::string Console::LogText::VisualText() const {
  if (repeated < 2) return text;
  return "(" + std::to_string(repeated) + ") " + text;
}

void Console::EnqueueLine(std::string text, engine::Color color) {
  LogQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  queue.entries.emplace_back(std::move(text), color);
}

bool Console::TakeOldestQueued(std::pair<std::string, engine::Color>& out) {
  // Out of the lock before the message is laid out: laying out may log, and the log notice takes
  // this same lock.
  LogQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  if (queue.entries.empty()) return false;
  out.first.swap(queue.entries.front().first);
  out.second = queue.entries.front().second;
  queue.entries.pop_front();
  return true;
}

size_t Console::QueuedCount() {
  LogQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  return queue.entries.size();
}

void Console::HandleLog(std::string_view condition, std::string_view stacktrace, engine::LogLevel type) {
  // The flag, not the panel: the panel may be in the middle of being destroyed on the main thread.
  if (!Enabled() || condition.empty()) return;
  std::string text(condition);
  engine::Color color = kWhite;
  if (type != engine::LogLevel::Message) {
    color = type == engine::LogLevel::Warning ? kYellow : kRed;
    // The engine's log carries no stack traces; a caller that has one gets it on the lines below.
    if (!stacktrace.empty()) {
      text += '\n';
      text += stacktrace;
    }
  }
  EnqueueLine(std::move(text), color);
}

void Console::AddToLog(std::string_view str, engine::Color color) {
  const int32_t limit = std::max<int32_t>(1, maxTextLength);
  const size_t count = engine::Utf8::CodePointCount(str);
  if (count <= static_cast<size_t>(limit)) {
    AddLine(str, color);
    return;
  }
  // Lines of `limit` characters counted from the end; the first line takes what is left over, so
  // 31,000 characters at 15,000 a line become 1,000 + 15,000 + 15,000.
  size_t head = count % static_cast<size_t>(limit);
  if (head == 0) head = static_cast<size_t>(limit);
  while (!str.empty()) {
    const size_t bytes = engine::Utf8::PrefixBytes(str, head);
    AddLine(str.substr(0, bytes), color);
    str.remove_prefix(bytes);
    head = static_cast<size_t>(limit);
  }
}

void Console::AddLine(std::string_view str, engine::Color color) {
  if (!textList.empty() && textList.back().text == str) {
    LogText& last = textList.back();
    ++last.repeated;
    if (engine::Text* visual = last.visual.Get()) {
      visual->text = last.VisualText();
      last.height = visual->PreferredHeight();
      visual->GetRectTransform()->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, last.height);
    }
    return;
  }
  LogText line;
  line.text.assign(str);
  line.color = color;
  if (engine::Text* measure = textVisual.Get()) {
    measure->text.assign(str);
    line.height = measure->PreferredHeight();
    measure->text.clear();
  }
  textList.push_back(std::move(line));
}

float Console::ComputeHeight(std::vector<LogText>& list) {
  float total = 0;
  for (LogText& line : list) {
    line.top = -total;
    total += line.height;
  }
  return total;
}

void Console::Clear() {
  for (LogText& line : textList)
    if (engine::Text* visual = line.visual.Get()) engine::DestroyImmediate(visual->gameObject);
  textList.clear();
  if (Console* console = Instance()) {
    console->visibleBegin = console->visibleEnd = 0;
    if (engine::RectTransform* content = console->Content()) {
      content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, 10);
      content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
    }
  }
}

std::string Console::SaveLog() {
  std::string text;
  for (const LogText& line : textList) {
    for (const char c : line.VisualText()) {
      if (c == '\n') text += '\r';
      text += c;
    }
    text += "\r\n";
  }
  std::string path =
      engine::Paths::TemporaryCachePath() + "/log" + std::to_string(engine::DateTime::NowTicks()) + ".txt";
  std::string error;
  if (engine::Files::WriteAtomic(path, text, &error)) {
    engine::Log::Info("Saved to {}", path);
  } else {
    engine::Log::Error("Console.SaveLog: could not write {}: {}", path, error);
    path.clear();
  }
  // The text is shared even when the file could not be kept: the tester still gets the log.
  ShareText(engine::Application::ProductName() + " " + engine::Application::Version(), text);
  return path;
}

void Console::ShareText(const std::string& title, const std::string& message) {
  // A platform that cannot share says so in the log; the console goes on either way.
  (void)engine::Service<engine::ShareSheet>().ShareText(title, message);
}

void Console::ForgetLaunch() {
  {
    LogQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.entries.clear();
  }
  textList.clear();
  textVisual.Reset();
  maxTextLength = 15000;
  fpsTimeCounter = 0;
  fpsFrameCounter = 0;
  threadCounter = 0;
  OnDisplayInfo = nullptr;
}

}  // namespace Brimel
