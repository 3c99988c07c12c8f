// The debug console on the real panel ("Brimel/Console"): messages from several threads, folding and
// splitting, the frame rate, text objects only for the lines in view, following the end of the log,
// saving to the cache folder and sharing, the switch of the game configuration, and the panel folding
// into its tab and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config/KelConfig.h"
#include "devtools/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/ConfigSupport.h"
#include "support/FakeShareSheet.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

using Brimel::Console;
using engine::Log;
using engine::LogLevel;

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);  // thousands of lines need not reach stderr
  }
  void TearDown() override {
    Console::SetEnabled(false);
    app.Step();
    Log::SetConsole(true);
  }

  Console* Open() {
    Console::SetEnabled(true);
    app.Step();
    Drain();  // the start line
    return Console::Instance();
  }
  // Steps until every queued message is in the log (one moves every third frame).
  void Drain() {
    // The guard ends the loop if the queue never empties, so a stuck console fails a test instead
    // of hanging it. At three frames a message, 100000 steps cover over 33000 messages.
    for (int guard = 0; Console::QueuedCount() > 0 && guard < 100000; ++guard) app.Step();
    app.Step(3);
  }
  engine::RectTransform* Content() const {
    return app.Find("Console/Panel/Log/Content")->GetComponent<engine::RectTransform>();
  }
  float ViewHeight() const {
    return app.Find("Console/Panel/Log")->GetComponent<engine::RectTransform>()->GetRect().height;
  }
  // The lines' texts, from the first after the start line.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    // VisualText is used because it carries the repeat count, as in "(3) same", which the plain
    // text field lacks.
    for (size_t i = 1; i < Console::textList.size(); ++i) texts.push_back(Console::textList[i].VisualText());
    return texts;
  }
  // The text objects under the content, the template excluded.
  int VisualCount() const { return Content()->ChildCount() - 1; }

  bool Shown(const char* path) const {
    const engine::GameObject* object = app.Find(path);
    return object && object->ActiveInHierarchy();
  }
  // A finger moved straight up (positive) or down by `rise` pixels from the centre of `path`.
  void Swipe(const char* path, float rise) {
    const glm::vec2 from = testing_support::UiDriver::ScreenCenterOf(app.Find(path));
    ui.Drag(from, from + glm::vec2(0, rise));
    app.Step();
  }

  testing_support::FakeDevice device{"0123456789abcdef01"};
  testing_support::TestApp app;
  testing_support::UiDriver ui{app};
};

TEST_F(ConsoleTest, OpensThePanelWithTheStartLineAndWithoutTheCommandLine) {
  Console* console = Open();
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(Console::Enabled());
  EXPECT_TRUE(console->gameObject->IsPersistent());
  EXPECT_EQ(app.Find("Console/Panel/Footer/Input"), nullptr);
  EXPECT_EQ(app.Find("Console/Panel/Footer/Run"), nullptr);
  ASSERT_EQ(Console::textList.size(), 1u);
  const Console::LogText& start = Console::textList[0];
  EXPECT_EQ(start.color, Console::kGreen);
  // The time and the device differ between runs, so the pattern fixes only their shape; the id is
  // compared exactly below.
  EXPECT_TRUE(std::regex_match(start.text, std::regex("Start Version 1\\.0\\.0 on \\w+ based on \\w+ at "
                                                      "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")))
      << start.text;
  EXPECT_NE(start.text.find(" based on " + device.id + " at "), std::string::npos);
}

TEST_F(ConsoleTest, MessagesFromSeveralThreadsAllArriveInTheirOrder) {
  Open();
  constexpr int kThreads = 4, kEach = 60;
  // Counts the workers still logging. Each lowers it after its last message, so the main thread
  // steps the console while they write; what is left in the queue is drained after the join.
  std::atomic<int> running{kThreads};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([t, &running] {
      for (int i = 0; i < kEach; ++i) {
        if (i % 3 == 0)
          Log::Warning("worker {} message {}", t, i);
        else
          Log::Info("worker {} message {}", t, i);
      }
      --running;
    });
  }
  // The main thread drains while the workers log.
  while (running > 0) app.Step();
  for (std::thread& worker : workers) worker.join();
  Drain();

  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), static_cast<size_t>(kThreads * kEach));
  // Holds the message number due next from each worker. Lines of different workers may mix freely,
  // but after message 0 of worker 2 the next line of worker 2 must be message 1.
  std::vector<int> next(kThreads, 0);
  const std::regex pattern("worker (\\d) message (\\d+)");
  for (size_t i = 0; i < texts.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(texts[i], m, pattern)) << texts[i];
    const int t = std::stoi(m[1]), n = std::stoi(m[2]);
    EXPECT_EQ(n, next[t]++) << "worker " << t << " out of order";
    // The index is one higher here because Texts leaves out the start line. Numbers divisible by 3
    // were logged as warnings.
    EXPECT_EQ(Console::textList[i + 1].color, n % 3 == 0 ? Console::kYellow : Console::kWhite);
  }
}

// Workers keep logging while the main thread opens and closes the panel: the log notice must never
// look at a panel that is being destroyed (the sanitizer build watches this one). Each round waits,
// with the panel open, until some worker has logged a whole message since it opened, so messages come
// in while it is open however the threads are scheduled.
TEST_F(ConsoleTest, LoggingFromWorkersWhileThePanelOpensAndClosesIsSafe) {
  constexpr int kWorkers = 3, kRounds = 25;
  std::atomic<bool> stop{false};
  std::atomic<int> logged{0};  // messages whose Log call has returned
  std::vector<std::thread> workers;
  for (int t = 0; t < kWorkers; ++t)
    workers.emplace_back([t, &stop, &logged] {
      for (int i = 0; !stop; ++i) {
        Log::Error("worker {} error {}", t, i);
        logged.fetch_add(1);
        logged.notify_all();
      }
    });
  for (int round = 0; round < kRounds; ++round) {
    Console::SetEnabled(true);
    // A message counted after the panel opened was begun before it opened only if each worker had
    // one under way then: one more than that many began with the panel open.
    const int target = logged.load() + kWorkers + 1;
    for (int seen = logged.load(); seen < target; seen = logged.load()) logged.wait(seen);
    app.Step(3);
    Console::SetEnabled(false);
    app.Step();
    EXPECT_EQ(Console::Instance(), nullptr);
  }
  stop = true;
  for (std::thread& worker : workers) worker.join();
  EXPECT_FALSE(Console::Enabled());
  // Each open added its start line and at least one worker's message.
  EXPECT_GE(Console::QueuedCount() + Console::textList.size(), 2u * kRounds) << "messages came in while open";
}

TEST_F(ConsoleTest, ImmediateRepeatsFoldIntoOneLineWithACount) {
  Open();
  // Folding joins neighbours only: the last "same" comes after "other" and so begins a line of its
  // own.
  for (const char* text : {"same", "same", "same", "other", "same"}) Log::Info("{}", text);
  Drain();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"(3) same", "other", "same"}));
  // The folded line in view shows its count.
  engine::Text* visual = Console::textList[1].visual.Get();
  ASSERT_NE(visual, nullptr);
  EXPECT_EQ(visual->text, "(3) same");
}

TEST_F(ConsoleTest, LongMessagesSplitIntoLinesOfTheLimitCountedFromTheEnd) {
  struct Case {
    size_t length;
    int32_t limit;
    // Expected sizes from top to bottom. Full lines are counted back from the end, so the
    // remainder comes first: 31000 characters at 15000 give 1000, 15000 and 15000.
    std::vector<size_t> lines;
  };
  const std::vector<Case> cases = {
      {31000, 15000, {1000, 15000, 15000}},
      {30000, 15000, {15000, 15000}},
      {15000, 15000, {15000}},
      {4500, 2000, {500, 2000, 2000}},
  };
  Open();
  for (const Case& c : cases) {
    // Takes away the start line and the previous case, so the list holds nothing but the pieces of
    // this message.
    Console::Clear();
    Console::maxTextLength = c.limit;
    // Each line a different letter, so the pieces do not fold into each other.
    std::string text;
    // The alphabet repeats every 26 characters and 15000 leaves a remainder of 24, so the two
    // halves of the 30000 case start with a and y and stay different.
    for (size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
    Log::Info("{}", text);
    Drain();
    std::vector<size_t> lengths;
    std::string joined;
    for (const Console::LogText& line : Console::textList) {
      lengths.push_back(line.text.size());
      joined += line.text;
    }
    EXPECT_EQ(lengths, c.lines) << c.length << " at " << c.limit;
    EXPECT_EQ(joined, text) << "nothing dropped";
  }
}

TEST_F(ConsoleTest, SplittingCountsCharactersNotBytes) {
  Open();
  Console::Clear();
  // Set after Open, because opening can choose a limit of its own to suit the device's memory.
  Console::maxTextLength = 2000;
  std::string text;
  for (int i = 0; i < 2500; ++i) text += "\xC3\xA9";  // é, two bytes
  Log::Info("{}", text);
  Drain();
  // The text has 2500 characters in 5000 bytes. Counting bytes would give three lines; counting
  // characters gives 500 and then 2000, which are 1000 and 4000 bytes.
  ASSERT_EQ(Console::textList.size(), 2u);
  EXPECT_EQ(Console::textList[0].text.size(), 500u * 2);
  EXPECT_EQ(Console::textList[1].text.size(), 2000u * 2);
}

class LowMemoryDevice final : public engine::DeviceInfo {
 public:
  std::string UniqueIdentifier() override { return "small-phone"; }
  int SystemMemorySize() override { return 999; }

 private:
  engine::ServiceChoice<engine::DeviceInfo> choice{this};
};

TEST_F(ConsoleTest, ALowMemoryDeviceKeepsLinesShorter) {
  LowMemoryDevice phone;
  Open();
  EXPECT_EQ(Console::maxTextLength, 2000);
}

TEST_F(ConsoleTest, TheFrameRateShowsInItsColour) {
  struct Case {
    std::vector<float> frames;  // real frame times, the last one closing the window
    std::string text;
    engine::Color color;
  };
  const std::vector<Case> cases = {
      {std::vector<float>(15, 0.03f), "FPS:\n25.0", Console::kYellow},   // 16 frames in 0.64 s
      {std::vector<float>(20, 0.0225f), "FPS:\n32.8", Console::kGreen},  // 21 frames in 0.64 s
      {std::vector<float>(2, 0.2f), "FPS:\n4.7", Console::kRed},         // 3 frames in 0.64 s
  };
  Open();
  engine::Text* label = app.Find("Console/Panel/Footer/FpsBadge/Fps")->GetComponent<engine::Text>();
  for (const Case& c : cases) {
    Console::fpsFrameCounter = 0;
    Console::fpsTimeCounter = 0;
    float total = 0;
    for (float dt : c.frames) {
      app.Step(1, dt);
      total += dt;
    }
    label->text = "unchanged";
    app.Step(1, 0.64f - total);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->color, c.color) << c.text;
    EXPECT_EQ(Console::fpsFrameCounter, 0) << "the window starts again";
  }
}

TEST_F(ConsoleTest, OnlyTheLinesInViewHaveTextObjects) {
  Open();
  for (int i = 0; i < 200; ++i) Log::Info("line {}", i);
  Drain();
  engine::RectTransform* content = Content();
  const float view = ViewHeight();
  // Followed the end of the log: scrolled to the bottom.
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, content->SizeDelta().y - view);
  auto checkVisuals = [&] {
    const float offset = content->AnchoredPosition().y;
    int inView = 0;
    for (const Console::LogText& line : Console::textList) {
      const float y = line.top + offset;
      const bool visible = y - line.height <= 0 && y >= -view;
      EXPECT_EQ(static_cast<bool>(line.visual), visible) << line.text << " at " << y;
      if (visible) {
        ++inView;
        EXPECT_FLOAT_EQ(line.visual->GetRectTransform()->AnchoredPosition().y, line.top);
        EXPECT_EQ(line.visual->text, line.text);
      }
    }
    // Loose limits that do not depend on the exact line height, yet fail if nothing is shown or if
    // most of the 200 lines have objects.
    EXPECT_GT(inView, 5);
    EXPECT_LT(inView, 60);
    // Objects left behind by lines that went out of view would make this count too high.
    EXPECT_EQ(VisualCount(), inView);
  };
  checkVisuals();
  EXPECT_TRUE(Console::textList.back().visual);
  EXPECT_FALSE(Console::textList[1].visual);
  // Scrolled to the top, the first lines get text objects and the last ones lose theirs.
  content->SetAnchoredPosition({0, 0});
  // Text objects are handed out again during a frame, so the new position shows its effect only
  // after a step.
  app.Step();
  checkVisuals();
  EXPECT_TRUE(Console::textList[1].visual);
  EXPECT_FALSE(Console::textList.back().visual);
}

TEST_F(ConsoleTest, AViewScrolledUpStaysWhereItIsAndOneAtTheEndFollows) {
  Open();
  for (int i = 0; i < 100; ++i) Log::Info("line {}", i);
  Drain();
  engine::RectTransform* content = Content();
  const float view = ViewHeight();
  // The offset at which the last line touches the bottom of the view: content height less view
  // height.
  const float bottom = content->SizeDelta().y - view;
  content->SetAnchoredPosition({0, bottom - 11});  // more than 10 units above the end
  Log::Info("one more");
  Drain();
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, bottom - 11);
  // The added line made the content taller, so the end has moved and must be worked out again
  // before going 9 units back from it.
  const float newBottom = content->SizeDelta().y - view;
  content->SetAnchoredPosition({0, newBottom - 9});  // within 10 units: still at the end
  Log::Info("and another");
  Drain();
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, content->SizeDelta().y - view);
}

TEST_F(ConsoleTest, EmptyMessagesAndMessagesWhileClosedAreNotKept) {
  // Calls the handler directly, so the refusal is tested in the console itself and does not depend
  // on whether the log passes messages on.
  Console::HandleLog("while closed", "", LogLevel::Message);
  EXPECT_EQ(Console::QueuedCount(), 0u);
  Open();
  Console::HandleLog("", "", LogLevel::Error);
  Log::Info("kept");
  Drain();
  Console::SetEnabled(false);
  app.Step();
  Log::Info("dropped");
  EXPECT_EQ(Console::QueuedCount(), 0u);
  // The log survives closing and shows again on the next opening.
  Open();
  const std::vector<std::string> texts = Texts();
  // Counted instead of comparing the whole list, since Texts skips only the first line and the
  // second opening may add lines of its own.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "kept"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "dropped"), 0);
  EXPECT_TRUE(Console::textList[1].visual) << "the old lines have text objects again";
}

TEST_F(ConsoleTest, LevelsHaveTheirColoursAndStackTracesFollowTheirMessage) {
  Open();
  Console::HandleLog("plain", "ignored for messages", LogLevel::Message);
  Console::HandleLog("careful", "at Hero.Update", LogLevel::Warning);
  Console::HandleLog("broken", "", LogLevel::Error);
  Drain();
  // A plain message drops its stack trace, a warning gets it after a line break, and an empty
  // trace adds no break.
  ASSERT_EQ(Texts(), (std::vector<std::string>{"plain", "careful\nat Hero.Update", "broken"}));
  EXPECT_EQ(Console::textList[1].color, Console::kWhite);
  EXPECT_EQ(Console::textList[2].color, Console::kYellow);
  EXPECT_EQ(Console::textList[3].color, Console::kRed);
  EXPECT_GT(Console::textList[2].height, Console::textList[1].height) << "two lines are taller";
}

TEST_F(ConsoleTest, SaveWritesTheLogToTheCacheFolderAndSharesIt) {
  // Has to be in place before Save is pressed to receive what is shared.
  testing_support::FakeShareSheet sheet;
  Open();
  Log::Info("one");
  Log::Info("one");
  Log::Warning("two\nthree");
  Drain();
  app.Find("Console/Panel/Footer/Save")->GetComponent<engine::Button>()->Press();
  ASSERT_EQ(sheet.shares.size(), 1u);
  // Repeats are saved as the folded line with its count, a line break inside a message becomes
  // \r\n, and the last line ends with one as well.
  const std::string expected = Console::textList[0].text + "\r\n(2) one\r\ntwo\r\nthree\r\n";
  EXPECT_EQ(sheet.shares[0].title, "Ringfall 1.0.0");
  EXPECT_EQ(sheet.shares[0].message, expected);

  const std::string cache = engine::Paths::TemporaryCachePath();
  std::smatch m;
  // The "Saved to" notice is itself a log message and passes through the queue, so it is in
  // neither the shared text nor the file.
  Drain();
  const std::string saved = Console::textList.back().text;
  ASSERT_TRUE(std::regex_match(saved, m, std::regex("Saved to (.*/log(\\d+)\\.txt)"))) << saved;
  EXPECT_EQ(m[1].str().rfind(cache + "/log", 0), 0u) << m[1];
  // At 100 ns a tick this bound lies in the year 1997, so a count of seconds or milliseconds since
  // 1970 falls far short of it.
  EXPECT_GT(std::stoll(m[2]), 630000000000000000LL) << "ticks since the year 1";
  // A missing file reads as empty text here and fails the comparison instead of throwing.
  EXPECT_EQ(engine::Files::ReadText(m[1]).value_or(""), expected);
}

TEST_F(ConsoleTest, ClearRemovesEveryLineAndScrollsToTheTop) {
  Open();
  for (int i = 0; i < 100; ++i) Log::Info("line {}", i);
  Drain();
  // Makes sure there are text objects to remove; otherwise the zero below would prove nothing.
  ASSERT_GT(VisualCount(), 0);
  app.Find("Console/Panel/Footer/Clear")->GetComponent<engine::Button>()->Press();
  app.Step();
  EXPECT_TRUE(Console::textList.empty());
  EXPECT_EQ(VisualCount(), 0);
  // With no lines left the content keeps a height of 10 units, not 0.
  EXPECT_FLOAT_EQ(Content()->SizeDelta().y, 10);
  EXPECT_FLOAT_EQ(Content()->AnchoredPosition().y, 0);
}

TEST_F(ConsoleTest, TheInfoLabelsShowVersionDeviceAndMemory) {
  Open();
  engine::Text* info = app.Find("Console/Panel/Header/Info")->GetComponent<engine::Text>();
  engine::Text* system = app.Find("Console/Panel/Header/SystemInfo")->GetComponent<engine::Text>();
  EXPECT_EQ(info->text, "Ver: 1.0.0\nId: " + Console::DisplayDeviceID());
  // Groups of four separated by spaces, the last possibly shorter: 18 characters make four full
  // groups and one of two.
  EXPECT_TRUE(std::regex_match(Console::DisplayDeviceID(), std::regex("(\\w{4} )*\\w{1,4}")))
      << Console::DisplayDeviceID();
  // The graphics memory may read 0, but the system memory must start with a digit other than 0.
  EXPECT_TRUE(std::regex_match(system->text, std::regex("GPU Memory: \\d+ - System Memory: [1-9]\\d*")))
      << system->text;
  // The hook rewrites the label from the next refresh on, half a second of game time later.
  Console::OnDisplayInfo = [](const std::string& text) { return text + "\nbuild 7"; };
  app.StepSeconds(0.6f);
  EXPECT_EQ(info->text, "Ver: 1.0.0\nId: " + Console::DisplayDeviceID() + "\nbuild 7");
}

TEST_F(ConsoleTest, TheDebugSwitchOfTheConfigurationOpensAndClosesIt) {
  // Comes before the switch is touched, as at a real start, so that the console can follow the
  // configuration.
  Console::OnRuntimeInitialized();
  Kel::KelConfig::SetDebugMode(true);
  app.Step();
  EXPECT_TRUE(Console::Enabled());
  EXPECT_NE(app.Find("Console"), nullptr);
  Kel::KelConfig::SetDebugMode(false);
  // The flag drops within the call, while the panel object goes only with the next step.
  EXPECT_FALSE(Console::Enabled());
  app.Step();
  EXPECT_EQ(app.Find("Console"), nullptr);
  // Debug mode kept from an earlier launch opens it at start.
  engine::Prefs::SetInt("GlobalConfigs.DebugMode", 1);
  // A second start with the stored value present; no call to SetDebugMode is needed to open the
  // console.
  Console::OnRuntimeInitialized();
  EXPECT_TRUE(Console::Enabled());
}

TEST_F(ConsoleTest, TheFoldButtonOrASwipeUpFoldsThePanelIntoItsTabAndATapOrASwipeDownUnfoldsIt) {
  Console* console = Open();
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(Shown("Console/Panel"));
  EXPECT_FALSE(Shown("Console/Tab"));
  const float swipe = 0.1f * engine::Canvas::ScreenSize().y;
  const float nudge = 0.02f * engine::Canvas::ScreenSize().y;  // a drag, but too short to be a swipe
  struct Step {
    const char* name;
    std::function<void()> act;
    bool folded;
  };
  const Step steps[] = {
      {"a short swipe up on the header", [&] { Swipe("Console/Panel/Header", nudge); }, false},
      {"a swipe down on the header", [&] { Swipe("Console/Panel/Header", -swipe); }, false},
      {"a swipe up on the header", [&] { Swipe("Console/Panel/Header", swipe); }, true},
      {"a tap on the tab", [&] { ui.TapOn("Console/Tab"); }, false},
      {"the fold button", [&] { ui.ClickButton("Console/Panel/Header/Fold"); }, true},
      {"a swipe down on the tab", [&] { Swipe("Console/Tab", -swipe); }, false},
      {"a swipe up on the footer", [&] { Swipe("Console/Panel/Footer", swipe); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(console->Folded(), step.folded);
    EXPECT_EQ(Shown("Console/Panel"), !step.folded);
    EXPECT_EQ(Shown("Console/Tab"), step.folded);
  }
  // Folded, the log goes on: what came meanwhile shows once it unfolds.
  Log::Info("while folded");
  Drain();
  ui.TapOn("Console/Tab");
  app.Step();
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), "while folded");
  ASSERT_TRUE(Console::textList.back().visual);
  EXPECT_TRUE(Console::textList.back().visual->gameObject->ActiveInHierarchy());
}

TEST_F(ConsoleTest, TheCloseButtonClosesTheConsoleUntilDebugModeIsSwitchedOnAgain) {
  Console::OnRuntimeInitialized();
  Kel::KelConfig::SetDebugMode(true);
  app.Step();
  Drain();
  Log::Info("before closing");
  Drain();
  ASSERT_TRUE(ui.ClickButton("Console/Panel/Header/Close"));
  EXPECT_FALSE(Console::Enabled());
  app.Step();
  EXPECT_EQ(app.Find("Console"), nullptr);
  EXPECT_TRUE(Kel::KelConfig::DebugMode()) << "only the panel closes";
  Log::Info("while closed");
  // The developer code switches debug mode on again: the panel is back with the log it had.
  Kel::KelConfig::SetDebugMode(true);
  app.Step();
  Drain();
  ASSERT_TRUE(Console::Enabled());
  const std::vector<std::string> texts = Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "before closing"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "while closed"), texts.end());
}

}  // namespace
