// Attribution events through the Java bridge: a recording bridge stands for the Android runtime; the
// desktop's bridge has none, so events are dropped with a log line.
#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "services/KelAnalytics.h"
#include "support/ConfigSupport.h"
#include "support/RecordingJavaBridge.h"
#include "support/TestApp.h"

using namespace testing_support;
using Metrix = Kel::KelAnalytics::Metrix;

namespace {

// JNI descriptor of Map.put after type erasure: two plain Objects go in and the previous value
// comes back as an Object. A lookup with String types would not find the method, although the keys
// and values sent are strings.
constexpr const char* kPut = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";

// Each test is a launch of its own, whose end forgets the bridge class it looked up.
class MetrixTest : public ::testing::Test {
 protected:
  TestApp app;
};

// The two events share one "class" entry: the first looks the class up and keeps the handle in
// Metrix::metrix, and the second goes straight to the static call.
TEST_F(MetrixTest, AnEventGoesToTheBridgeClassWhoseHandleIsMadeOnce) {
  RecordingJavaBridge bridge;
  Metrix::NewEvent("abcde");
  Metrix::NewEvent("fghij");
  EXPECT_EQ(bridge.calls, (std::vector<std::string>{"class ir.metrix.sdk.MetrixBridge",
                                                    "static ir.metrix.sdk.MetrixBridge newEvent abcde",
                                                    "static ir.metrix.sdk.MetrixBridge newEvent fghij"}));
}

// Seven is the last accepted length: "abcdefg" goes out, while "abcdefgh" with eight is refused
// with a warning. An empty name is dropped without one.
TEST_F(MetrixTest, NamesAreSentUpToSevenCharactersAndSkippedWhenEmpty) {
  RecordingJavaBridge bridge;
  struct Case {
    std::string name;
    bool sent;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"", false, false},
      {"a", true, false},
      {"abcdefg", true, false},
      {"abcdefgh", false, true},
      {"adLoadUnique", false, true},
  };
  for (const Case& c : cases) {
    for (bool withAttributes : {false, true}) {
      // A fresh recorder for each pass, so a warning from an earlier name cannot satisfy the
      // check.
      LogRecorder log;
      bridge.calls.clear();
      if (withAttributes) {
        Metrix::NewEvent(c.name, {{"level", "5"}});
      } else {
        Metrix::NewEvent(c.name);
      }
      bool sent = false;
      // rfind with position 0 is a starts-with test. A class lookup or map work alone does not
      // count as sent.
      for (const std::string& call : bridge.calls) sent |= call.rfind("static ", 0) == 0;
      EXPECT_EQ(sent, c.sent) << c.name << " " << withAttributes;
      EXPECT_EQ(log.HasWarning("Wrong metrix event: " + c.name), c.warned) << c.name;
      if (!c.sent) {
        // A refused name must stop before any bridge work, so no attribute map is built for it
        // either.
        EXPECT_TRUE(bridge.calls.empty()) << c.name;
      }
    }
  }
}

TEST_F(MetrixTest, AttributesGoAsAHashMapOfJavaStringsInTheDictionaryOrder) {
  RecordingJavaBridge bridge;
  // Setting the handle beforehand and clearing the calls leaves only the map work and the send in
  // the list compared below.
  Metrix::metrix = bridge.FindClass(Metrix::kBridgeClass);
  bridge.calls.clear();
  // "level" is given first, yet "group" is put first: the pairs go out sorted by key.
  Metrix::NewEvent("lvl", {{"level", "5"}, {"group", "group_2"}});
  EXPECT_EQ(bridge.calls,
            (std::vector<std::string>{
                "new java.util.HashMap",
                std::string("method java.util.HashMap put ") + kPut,
                "call java.util.HashMap put \"group\" \"group_2\"",
                "call java.util.HashMap put \"level\" \"5\"",
                "static ir.metrix.sdk.MetrixBridge newEvent lvl java.util.HashMap{group=group_2;level=5;}",
            }));
  EXPECT_TRUE(bridge.live.empty()) << "every string and the map are released";
}

TEST_F(MetrixTest, TheStringsOfAPutThatThrowsAreReleasedAndNothingIsSent) {
  RecordingJavaBridge bridge;
  Metrix::metrix = bridge.FindClass(Metrix::kBridgeClass);
  // The value counts the failing put itself: 2 breaks the second of three pairs, as 1 in the next
  // test breaks the only one.
  bridge.putsBeforeThrow = 2;
  LogRecorder log;
  Metrix::NewEvent("lvl", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
  for (const std::string& call : bridge.calls) EXPECT_NE(call.rfind("static ", 0), 0u) << call;
  EXPECT_TRUE(bridge.live.empty());
  EXPECT_TRUE(log.HasError("KelAnalytics.Metrix.NewEvent: lvl failed: java.lang.OutOfMemoryError"));
}

TEST_F(MetrixTest, ConvertingPropagatesAJavaExceptionAfterReleasingTheStrings) {
  RecordingJavaBridge bridge;
  bridge.putsBeforeThrow = 1;
  // Called directly, the conversion lets the exception through; NewEvent, in the test above,
  // catches the same kind of failure and logs it.
  EXPECT_THROW((void)Metrix::ConvertDictionaryToMap({{"a", "1"}}), engine::JavaException);
  EXPECT_TRUE(bridge.live.empty());
}

TEST_F(MetrixTest, TheDesktopHasNoJavaRuntimeSoEventsAreDroppedWithALogLine) {
  engine::DesktopJavaBridge desktop;
  // Declared after the bridge it points to, so it is destroyed first.
  const engine::ServiceChoice<engine::JavaBridge> chosen(&desktop);
  LogRecorder log;
  Metrix::NewEvent("abcde");
  Metrix::NewEvent("fghij", {{"level", "5"}});
  EXPECT_EQ(Metrix::metrix, 0u);
  EXPECT_TRUE(log.HasLine("KelAnalytics.Metrix.NewEvent: no Java runtime, abcde is dropped"));
  EXPECT_TRUE(log.HasLine("KelAnalytics.Metrix.NewEvent: no Java runtime, fghij is dropped"));
  EXPECT_FALSE(engine::Service<engine::JavaBridge>().HasRuntime());
}

}  // namespace
