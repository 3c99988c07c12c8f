// Numbered placeholders in messages.
#include <gtest/gtest.h>

#include "frame/TextFormat.h"

using Brimel::TextFormat;

namespace {

struct FormatCase {
  const char* format;
  const char* expected;
};

TEST(TextFormatTest, FillsNumberedPlaceholders) {
  const std::vector<std::string> args{"12", "gems"};
  // The number picks the argument, so arguments may repeat or change order. Doubled braces become
  // one literal brace, and a brace that starts no valid placeholder is copied through.
  const FormatCase cases[] = {
      {"{0} {1}", "12 gems"},
      {"{1}{1}{0}", "gemsgems12"},
      {"{0:N0} {1,5}", "12 gems"},  // width and format are ignored
      {"{{0}} = {0}", "{0} = 12"},
      {"no placeholders", "no placeholders"},
      {"{2} missing", "{2} missing"},  // kept as written
      {"{x} {} {-1}", "{x} {} {-1}"},
      {"open { brace", "open { brace"},
      {"close } brace", "close } brace"},
      {"", ""},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(TextFormat::Format(c.format, args), c.expected) << c.format;
  // With no arguments even index 0 is out of range, so the placeholder stays.
  EXPECT_EQ(TextFormat::Format("{0}", {}), "{0}");
}

}  // namespace
