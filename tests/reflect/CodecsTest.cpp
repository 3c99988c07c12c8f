// Reading numbers, enumerations and keys: a value that does not fit its field is refused with the
// field's path and the field keeps its value; enumerations read by name or number; keys no field
// declares are listed with the nearest field name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/AnimationCurve.h"
#include "platform/reflect/Fields.h"
#include "platform/reflect/NearestName.h"

using namespace engine;

namespace {

// This enumeration has no names registered, unlike WrapMode, so it can be read by number but not
// by name.
enum class Plain { A = 0, B = 1 };

// The numeric fields start at 7, a value that no refused input contains on its own, so a field
// that was wrongly written is easy to tell from one left alone.
struct Numbers {
  ENGINE_RECORD(Numbers)

 public:
  int32_t count = 7;
  uint32_t total = 7;
  int64_t length = 7;
  int16_t small = 7;
  float speed = 7;
  double precise = 7;
  WrapMode wrap = WrapMode::Clamp;
  Plain plain = Plain::A;
  // A single argument fills all three components with 7.
  glm::vec3 position{7};
  std::vector<int> counts;
};

// The type name given here starts the path in every message the tests compare. A member that is
// not registered would be reported as an unknown key.
ENGINE_DEFINE_TYPE(Numbers, "CodecsTest.Numbers") {
  type.Field("count", &Numbers::count)
      .Field("total", &Numbers::total)
      .Field("length", &Numbers::length)
      .Field("small", &Numbers::small)
      .Field("speed", &Numbers::speed)
      .Field("precise", &Numbers::precise)
      .Field("wrap", &Numbers::wrap)
      .Field("plain", &Numbers::plain)
      .Field("position", &Numbers::position)
      .Field("counts", &Numbers::counts);
}

// The context gathers the problems and unknown keys of a read, while the record starts from its
// defaults, so fields absent from the text keep them.
struct ReadResult {
  Numbers record;
  ReadContext context;
};

// Reads into a result owned by the caller. Both the record and the context carry over if the same
// result is read into twice.
void Read(const std::string& text, ReadResult& result) {
  FromJson(result.record, Json::parse(text), result.context);
}

}  // namespace

TEST(Codecs, NumbersThatDoNotFitTheirFieldAreRefusedWithTheFieldsPath) {
  struct Case {
    std::string text;
    std::string problem;
  };
  // Several values sit just past a limit: -2147483649 is one below the int32 minimum and
  // 9223372036854775808 is one above the int64 maximum. A bad list element is named by its index
  // from zero, as in counts[2], whereas a bad vector component is reported under the whole field,
  // position.
  const Case cases[] = {
      {R"({"count":3000000000})",
       "CodecsTest.Numbers.count: 3000000000 is out of range (-2147483648 to 2147483647)"},
      {R"({"count":-2147483649})", "CodecsTest.Numbers.count: -2147483649 is out of range"},
      {R"({"count":1e10})", "CodecsTest.Numbers.count: 10000000000.0 is out of range"},
      {R"({"count":-1e300})", "CodecsTest.Numbers.count: -1e+300 is out of range"},
      {R"({"count":2.5})", "CodecsTest.Numbers.count: 2.5 is not a whole number"},
      {R"({"total":-1})", "CodecsTest.Numbers.total: -1 is out of range (0 to 4294967295)"},
      {R"({"length":9223372036854775808})", "CodecsTest.Numbers.length: 9223372036854775808 is out of range"},
      {R"({"length":1e19})", "CodecsTest.Numbers.length: 1e+19 is out of range"},
      {R"({"small":40000})", "CodecsTest.Numbers.small: 40000 is out of range (-32768 to 32767)"},
      {R"({"speed":1e39})", "CodecsTest.Numbers.speed: 1e+39 is out of range for a float"},
      {R"({"speed":-3.5e38})", "CodecsTest.Numbers.speed: -3.5e+38 is out of range for a float"},
      {R"({"position":{"x":1,"y":1e39}})", "CodecsTest.Numbers.position: 1e+39 is out of range for a float"},
      {R"({"position":[1,2,1e39]})", "CodecsTest.Numbers.position: 1e+39 is out of range for a float"},
      {R"({"counts":[1,2,3000000000]})", "CodecsTest.Numbers.counts[2]: 3000000000 is out of range"},
      {R"({"wrap":"Lop"})", "CodecsTest.Numbers.wrap: unknown WrapMode 'Lop' (nearest: Loop)"},
      {R"({"wrap":7})", "CodecsTest.Numbers.wrap: 7 is not a WrapMode (Clamp|Loop|PingPong)"},
      {R"({"wrap":true})", "CodecsTest.Numbers.wrap: expected a number or a name, not a bool"},
      {R"({"plain":"B"})", "CodecsTest.Numbers.plain: this enumeration is written as a number, not 'B'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh result for each case keeps the problems of one case out of the count of the next.
    ReadResult result;
    Read(c.text, result);
    // This must be an ASSERT, because the next line reads problems[0], which does not exist when
    // nothing was reported.
    ASSERT_EQ(result.context.problems.size(), 1u);
    // Only the start is compared, so a case may leave out the range or other detail that ends the
    // message.
    EXPECT_TRUE(result.context.problems[0].starts_with(c.problem)) << result.context.problems[0];
    // The field keeps what it held.
    EXPECT_EQ(result.record.count, 7);
    EXPECT_EQ(result.record.total, 7u);
    EXPECT_EQ(result.record.length, 7);
    EXPECT_EQ(result.record.small, 7);
    EXPECT_EQ(result.record.speed, 7);
    EXPECT_EQ(result.record.wrap, WrapMode::Clamp);
    // No case gives z a value that fits: the object form leaves it out and the array form has 1e39
    // there. It must therefore still be 7 in both.
    EXPECT_EQ(result.record.position.z, 7);
  }
}

// These inputs lie on the limits or use an unusual but valid form. A number with a fraction part
// of zero is whole, so 3.0 fits an int16 and 1e3 becomes 1000, and true reads as 1 in a list of
// integers.
TEST(Codecs, NumbersAtTheEdgesOfTheirRangeRead) {
  ReadResult result;
  Read(R"({"count":-2147483648,"total":4294967295,"length":-9223372036854775808,"small":3.0,
           "speed":3.4e38,"precise":1e300,"position":{"x":-1.5},"counts":[1e3,true]})",
       result);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(result.context.problems.empty()) << result.context.problems.front();
  EXPECT_EQ(result.record.count, INT32_MIN);
  EXPECT_EQ(result.record.total, UINT32_MAX);
  EXPECT_EQ(result.record.length, INT64_MIN);
  EXPECT_EQ(result.record.small, 3);
  // 3.4e38 has no exact float form, so this comparison allows for rounding. The -1.5 below is
  // exact in binary and can be compared directly.
  EXPECT_FLOAT_EQ(result.record.speed, 3.4e38f);
  EXPECT_EQ(result.record.precise, 1e300);
  EXPECT_EQ(result.record.position.x, -1.5f);
  EXPECT_EQ(result.record.counts, (std::vector<int>{1000, 1}));
}

// "PingPong" and 2 must read as the same value, and writing gives the number 2 even for a record
// that was read by name.
TEST(Codecs, EnumerationsReadByNameOrNumberAndAreWrittenAsNumbers) {
  ReadResult byName, byNumber;
  Read(R"({"wrap":"PingPong","plain":1})", byName);
  Read(R"({"wrap":2})", byNumber);
  EXPECT_TRUE(byName.context.problems.empty());
  EXPECT_TRUE(byNumber.context.problems.empty());
  EXPECT_EQ(byName.record.wrap, WrapMode::PingPong);
  EXPECT_EQ(byName.record.plain, Plain::B);
  EXPECT_EQ(byNumber.record.wrap, WrapMode::PingPong);
  EXPECT_EQ(ToJson(byName.record)["wrap"], 2);
  // The name table is chosen by the type of the argument, not its value. The number found for
  // "Loop" must convert back to the same enumerator.
  EXPECT_EQ(WrapMode::Loop, static_cast<WrapMode>(EnumNamesOf(WrapMode{}).FindName("Loop")->value));
}

// Unknown keys are kept apart from problems and do not stop the other fields from being read. The
// "$type" key is passed over without a report.
TEST(Codecs, KeysNoFieldDeclaresAreListedWithTheNearestField) {
  ReadResult result;
  Read(R"({"spead":2,"Count":3,"position":{"x":1,"zz":2},"$type":"ignored"})", result);
  EXPECT_TRUE(result.context.problems.empty());
  EXPECT_EQ(result.record.count, 7);  // keys are matched exactly
  // The nested record's key comes first, then those of the outer record in the order of the text.
  // "Count" differs from count only by case, which is enough to be refused but still finds count
  // as the nearest name.
  EXPECT_EQ(result.context.unknownKeys,
            (std::vector<std::string>{"CodecsTest.Numbers.position: unknown key 'zz' (nearest: z)",
                                      "CodecsTest.Numbers: unknown key 'spead' (nearest: speed)",
                                      "CodecsTest.Numbers: unknown key 'Count' (nearest: count)"}));
}

// Swapping two neighbouring letters counts as one edit, so "sipnSpeed" is 1 away from "spinSpeed",
// and a difference in case costs nothing. From "kitten" to "sitting" takes two replaced letters
// and one added, which makes 3.
TEST(NearestName, CountsEditsAndPicksTheClosest) {
  struct Case {
    std::string a, b;
    size_t distance;
  };
  for (const Case& c : {Case{"spinSpeeed", "spinSpeed", 1}, Case{"sipnSpeed", "spinSpeed", 1},
                        Case{"SpinSpeed", "spinSpeed", 0}, Case{"", "abc", 3}, Case{"speed", "seed", 1},
                        Case{"kitten", "sitting", 3}})
    EXPECT_EQ(NearestName::Distance(c.a, c.b), c.distance) << c.a << " / " << c.b;
  // "rotaton" lacks one letter of "rotation" and is further from the other two, so the middle
  // candidate must win regardless of its place in the list.
  NearestName nearest("rotaton");
  for (const char* name : {"position", "rotation", "scale"}) nearest.Consider(name);
  EXPECT_EQ(nearest.Best(), "rotation");
}
