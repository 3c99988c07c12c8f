// Reading outside JSON text: nesting beyond the limit is refused before anything deep is built, and
// every refusal names its line and column.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/reflect/JsonText.h"

using namespace engine;

namespace {

std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

}  // namespace

TEST(JsonText, RefusesNestingBeyondTheLimitAndNamesWhere) {
  struct Case {
    std::string text;
    std::string error;  // "" when the text reads
  };
  const Case cases[] = {
      {Nested(kMaxJsonDepth), ""},
      {Nested(kMaxJsonDepth + 1), "line 1, column 65: nested deeper than 64 levels"},
      {"{\"a\":" + Nested(kMaxJsonDepth - 1) + "}", ""},
      {"{\"a\":" + Nested(kMaxJsonDepth) + "}", "line 1, column 69: nested deeper than 64 levels"},
      // Deep enough to overflow the stack of any recursive copy or reader, with a key after it.
      {"{\"zz\":" + Nested(60000, "") + ",\"a\":1}", "line 1, column 70: nested deeper than 64 levels"},
      {"{\n  \"list\": [\n" + Nested(70, "{}") + "]}", "line 3, column 63: nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    Json json = 5;
    std::string error;
    const bool read = ParseJson(c.text, json, error);
    EXPECT_EQ(read, c.error.empty());
    EXPECT_EQ(error, c.error);
    if (!read) {
      EXPECT_TRUE(json.is_null());
    }
  }
}

TEST(JsonText, SyntaxErrorsNameLineAndColumn) {
  Json json;
  std::string error;
  EXPECT_FALSE(ParseJson("{\n  \"combo\": [\n    {\"count\": 3,}\n  ]\n}", json, error));
  EXPECT_TRUE(error.starts_with("line 3, column 17: ")) << error;
  EXPECT_FALSE(ParseJson("", json, error));
  EXPECT_TRUE(error.starts_with("line 1, column 1: ")) << error;
  // A number no double holds is refused like a syntax error, never thrown past the reader.
  EXPECT_FALSE(ParseJson("{\n\"a\": 1e400}", json, error));
  EXPECT_TRUE(error.starts_with("line 2, column ")) << error;
  EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
}

TEST(JsonText, SkipsAByteOrderMarkAndTakesCommentsOnlyWhenAsked) {
  Json json;
  std::string error;
  ASSERT_TRUE(ParseJson("\xEF\xBB\xBF{\"a\":1}", json, error)) << error;
  EXPECT_EQ(json["a"], 1);
  const std::string commented = "{ // the speed\n \"a\": /* fast */ 2 }";
  EXPECT_FALSE(ParseJson(commented, json, error));
  ASSERT_TRUE(ParseJson(commented, json, error, {.comments = true})) << error;
  EXPECT_EQ(json["a"], 2);
}
