// The console panel: its creation and removal, the frame rate, the intake of queued messages and the
// text objects of the lines in view. The log itself (queue, lines, saving) is in ConsoleLog.cpp.
#include "devtools/Console.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <iterator>

#include "config/KelConfig.h"
#include "frame/Core.h"
#include "frame/GameObjectEx.h"
#include "platform/app/Application.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Services.h"
#include "platform/core/StartupHooks.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "platform/sdk/DeviceInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(Console, "Console") {
  type.Required("clearButton", &Console::clearButton);
  type.Required("savelogButton", &Console::savelogButton);
  type.Required("infoLabel", &Console::infoLabel);
  type.Required("systemInfo", &Console::systemInfo);
  type.Required("fpsLabel", &Console::fpsLabel);
  type.Required("scrollbox", &Console::scrollbox);
  type.Field("userInput", &Console::userInput);
  type.Field("runButton", &Console::runButton);
  type.Required("panel", &Console::panel);
  type.Required("foldButton", &Console::foldButton);
  type.Required("closeButton", &Console::closeButton);
  type.Required("tab", &Console::tab);
}

ENGINE_STARTUP_HOOK(BeforeSceneLoad, Console::OnRuntimeInitialized);

namespace {

constexpr const char* kPanelPath = "Brimel/Console";
constexpr float kFpsWindow = 0.5f;
constexpr float kInfoPeriod = 0.5f;
constexpr int kLowMemoryMegabytes = 1000;
constexpr int32_t kLowMemoryTextLength = 2000;
// A swipe folds or unfolds the panel once it has gone this share of the screen's height.
constexpr float kSwipeShare = 0.04f;

engine::Handle<Console> consoleInstance;
int noticeToken = 0;

}  // namespace

std::atomic<bool> Console::enabledFlag{false};

bool Console::Enabled() {
  return enabledFlag.load(std::memory_order_acquire);
}

Console* Console::Instance() {
  return consoleInstance.Get();
}

void Console::SetEnabled(bool value) {
  Console* current = Instance();
  if (value == (current != nullptr)) return;
  if (!value) {
    // Closed for the log notice first, so no message is queued for a panel on its way out.
    enabledFlag.store(false, std::memory_order_release);
    consoleInstance.Reset();
    engine::Destroy(current->gameObject);
    return;
  }
  const auto prefab = engine::Service<engine::ResourceStore>().Load<engine::Prefab>(kPanelPath);
  const engine::GameObject* root = prefab ? prefab->Root() : nullptr;
  if (!root || !root->GetComponent<Console>()) {
    engine::Log::Error("Console.Enabled: game could not find {}", kPanelPath);
    return;
  }
  engine::GameObject* clone = GameObjectEx::Clone(root, false, false);
  Console* console = clone ? clone->GetComponent<Console>() : nullptr;
  if (!console) return;
  consoleInstance = console;
  enabledFlag.store(true, std::memory_order_release);
}

void Console::OnRuntimeInitialized() {
  Kel::KelConfig::debugConsoleSwitch = [](bool on) { SetEnabled(on); };
  if (Kel::KelConfig::DebugMode()) SetEnabled(true);
}

void Console::Awake() {
  gameObject->DontDestroyOnLoad();
  if (engine::Service<engine::DeviceInfo>().SystemMemorySize() < kLowMemoryMegabytes)
    maxTextLength = kLowMemoryTextLength;
  // The engine's event system is always there, so the panel's buttons work without creating one.
  const std::time_t now = std::time(nullptr);
  std::string start = fmt::format("Start Version {} on {} based on {} at {:%Y-%m-%d %H:%M:%S}",
                                  engine::Application::Version(), Core::DeviceId(), Core::BaseDeviceId(),
                                  fmt::localtime(now));
  EnqueueLine(std::move(start), kGreen);
  if (noticeToken == 0) {
    // Kept for the whole run: while no panel is enabled the handler drops everything.
    noticeToken = engine::Log::AddNoticeHandler(
        [](engine::LogLevel level, std::string_view text) { HandleLog(text, {}, level); });
  }
  if (engine::RectTransform* content = Content()) {
    engine::Transform* first = content->GetChild(0);
    textVisual = first ? first->gameObject->GetComponent<engine::Text>() : nullptr;
    if (engine::Text* visual = textVisual.Get()) visual->text.clear();
  }
  if (engine::Button* save = savelogButton.Get()) save->onClick.Add([] { SaveLog(); });
  if (engine::Button* clear = clearButton.Get()) clear->onClick.Add([] { Clear(); });
  WireFolding();
  if (engine::Button* run = runButton.Get()) engine::DestroyImmediate(run->gameObject);
  if (engine::InputField* input = userInput.Get()) engine::DestroyImmediate(input->gameObject);
  if (!consoleInstance) consoleInstance = this;
  if (consoleInstance == this) enabledFlag.store(true, std::memory_order_release);
}

// The panel covers most of the screen: it folds away into the tab, and a tester can close it.
void Console::WireFolding() {
  const engine::Handle<Console> self(this);
  if (engine::Button* button = foldButton.Get())
    button->onClick.Add([self] {
      if (self) self->Fold(true);
    });
  if (engine::Button* button = tab.Get())
    button->onClick.Add([self] {
      if (self) self->Fold(false);
    });
  if (engine::Button* button = closeButton.Get())
    button->onClick.Add([self] {
      if (self && Instance() == self.Get()) SetEnabled(false);
    });
  // A swipe up on the panel (outside the log, which scrolls) folds it; a swipe down on the tab unfolds.
  const auto swipe = [self](engine::GameObject* on, bool up) {
    auto* trigger = on ? on->GetComponent<engine::EventTrigger>() : nullptr;
    if (!trigger) return;
    trigger->AddListener(engine::EventTriggerType::EndDrag, [self, up](engine::PointerEventData& event) {
      const float moved = event.position.y - event.pressPosition.y;  // screen pixels, up is positive
      const float enough = kSwipeShare * engine::Canvas::ScreenSize().y;
      if (self && (up ? moved >= enough : -moved >= enough)) self->Fold(up);
    });
  };
  swipe(panel.Get(), true);
  swipe(tab ? tab->gameObject : nullptr, false);
  Fold(false);
}

void Console::Fold(bool value) {
  folded = value;
  if (engine::GameObject* body = panel.Get()) body->SetActive(!value);
  if (engine::Button* button = tab.Get()) button->gameObject->SetActive(value);
}

void Console::OnEnable() {
  StartRoutine(RefreshInfoLoop());
}

// A routine of this component: it ends with the panel, so `this` stays valid while it runs.
engine::Routine Console::RefreshInfoLoop() {
  for (;;) {
    RefreshInfo();
    co_await engine::Wait::Seconds(kInfoPeriod);
  }
}

void Console::OnDisable() {
  StopAllRoutines();
}

void Console::OnDestroy() {
  if (consoleInstance == this || !consoleInstance) {
    enabledFlag.store(false, std::memory_order_release);
    consoleInstance.Reset();
  }
}

void Console::Update() {
  // A panel closed this frame waits for the end of the frame to go; the log is no longer its own.
  if (Instance() != this) return;
  UpdateFrameRate();
  if (++threadCounter % 3 == 0) TakeQueuedMessage();
  // Every frame rather than with the intake: a view dragged by the finger shows its lines at once.
  ShowVisibleLines();
}

void Console::UpdateFrameRate() {
  ++fpsFrameCounter;
  fpsTimeCounter += engine::Time::UnscaledDeltaTime();
  if (fpsTimeCounter <= kFpsWindow) return;
  const float fps = static_cast<float>(fpsFrameCounter) / fpsTimeCounter;
  if (engine::Text* label = fpsLabel.Get()) {
    fpsText.clear();
    fmt::format_to(std::back_inserter(fpsText), "FPS:\n{:.1f}", fps);
    if (label->text != fpsText) label->text.assign(fpsText);
    label->color = fps >= 30 ? kGreen : fps < 10 ? kRed : kYellow;
  }
  fpsTimeCounter = 0;
  fpsFrameCounter = 0;
}

void Console::TakeQueuedMessage() {
  if (!TakeOldestQueued(intake)) return;
  AddToLog(intake.first, intake.second);
  engine::RectTransform* content = Content();
  if (!content) return;
  const float oldHeight = content->SizeDelta().y;
  const float oldOffset = content->AnchoredPosition().y;
  const float height = ComputeHeight(textList);
  content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
  const float view = ViewportHeight();
  // A view that followed the end of the log keeps following it.
  if (view >= oldHeight - oldOffset - 10)
    content->SetAnchoredPosition({content->AnchoredPosition().x, std::max(0.0f, height - view)});
}

void Console::ShowVisibleLines() {
  engine::RectTransform* content = Content();
  engine::Text* templateText = textVisual.Get();
  if (!content || !templateText) return;
  const float offset = content->AnchoredPosition().y;
  const float view = ViewportHeight();
  // Tops fall line by line, so the lines in view are one run: from the first whose bottom is at or
  // below the view's top to the last whose top is at or above the view's bottom.
  const auto begin = std::partition_point(textList.begin(), textList.end(), [offset](const LogText& line) {
    return line.top + offset - line.height > 0;
  });
  const auto end = std::partition_point(
      begin, textList.end(), [offset, view](const LogText& line) { return line.top + offset >= -view; });
  const size_t first = static_cast<size_t>(begin - textList.begin());
  const size_t last = static_cast<size_t>(end - textList.begin());
  // Lines that left the view lose their text objects at once.
  const size_t oldEnd = std::min(visibleEnd, textList.size());
  for (size_t i = std::min(visibleBegin, oldEnd); i < oldEnd; ++i) {
    if (i >= first && i < last) continue;
    if (engine::Text* visual = textList[i].visual.Get()) engine::DestroyImmediate(visual->gameObject);
    textList[i].visual.Reset();
  }
  for (size_t i = first; i < last; ++i) {
    LogText& line = textList[i];
    if (line.visual) continue;
    engine::Text* visual = GameObjectEx::Clone(templateText, true, false);
    if (!visual) continue;
    engine::RectTransform* rect = visual->GetRectTransform();
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, line.top});
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, line.height);
    visual->color = line.color;
    visual->text = line.VisualText();
    line.visual = visual;
  }
  visibleBegin = first;
  visibleEnd = last;
}

void Console::RefreshInfo() {
  // Into reused buffers: the labels change only when the hook or the memory sizes say otherwise.
  if (engine::Text* label = infoLabel.Get()) {
    infoText.clear();
    fmt::format_to(std::back_inserter(infoText), "Ver: {}\nId: ", engine::Application::Version());
    AppendDisplayDeviceID(infoText);
    if (OnDisplayInfo) infoText = OnDisplayInfo(infoText);
    if (label->text != infoText) label->text.assign(infoText);
  }
  if (engine::Text* label = systemInfo.Get()) {
    systemText.clear();
    AppendSystemInfo(systemText);
    if (label->text != systemText) label->text.assign(systemText);
  }
}

engine::RectTransform* Console::Content() const {
  engine::ScrollRect* scroll = scrollbox.Get();
  return scroll ? scroll->content.Get() : nullptr;
}

float Console::ViewportHeight() const {
  engine::ScrollRect* scroll = scrollbox.Get();
  if (!scroll) return 0;
  engine::RectTransform* view = scroll->viewport ? scroll->viewport.Get() : scroll->GetRectTransform();
  return view ? view->GetRect().height : 0;
}

std::string Console::GetSystemInfo() {
  std::string out;
  AppendSystemInfo(out);
  return out;
}

void Console::AppendSystemInfo(std::string& out) {
  engine::DeviceInfo& device = engine::Service<engine::DeviceInfo>();
  fmt::format_to(std::back_inserter(out), "GPU Memory: {} - System Memory: {}", device.GraphicsMemorySize(),
                 device.SystemMemorySize());
}

std::string Console::DisplayDeviceID() {
  std::string out;
  AppendDisplayDeviceID(out);
  return out;
}

void Console::AppendDisplayDeviceID(std::string& out) {
  const std::string& id = Core::DeviceId();
  for (size_t i = 0; i < id.size(); ++i) {
    if (i > 0 && i % 4 == 0) out += ' ';
    out += id[i];
  }
}

}  // namespace Brimel
