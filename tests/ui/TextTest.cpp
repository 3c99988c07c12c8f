// Text measured with the system font: the family fontconfig gives, line breaking, preferred heights, and
// best fit (the largest size that fits the rect, no smaller than the least size, found again when the
// text or the rect changes).
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/Instantiate.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace testing_support;

namespace {

// Lays out labels with a real font and checks sizes and line breaks against the font's own metrics
// rather than fixed pixel values, so most checks hold whatever the exact glyph widths. MakeLabel
// gives a label of a chosen width and a height of 100, and LineText cuts one laid-out line back
// out of the text. Text and sizes are often changed directly on the label, and the next query must
// already reflect them. The best-fit tests confirm a fitted size by laying the same label out
// again at that size and at one larger.
class TextTest : public ::testing::Test {
 protected:
  Text* MakeLabel(const std::string& content, float width, int size = 32) {
    RectTransform* rect = MakeRect(canvas->transform, "Label", {0, 0}, {width, 100});
    auto* label = rect->gameObject->AddComponent<Text>();
    label->fontSize = size;
    label->text = content;
    return label;
  }
  std::string LineText(const Text* label, size_t index) {
    // A line's start and length count bytes of the UTF-8 text, not characters. An index past the
    // last line throws.
    const TextLine& line = label->Layout().lines.at(index);
    return label->text.substr(line.start, line.length);
  }

  TestApp app;
  Canvas* canvas = MakeCanvas();
};

TEST_F(TextTest, DefaultFamilyIsDejaVuSans) {
  std::string family;
  const std::string file = Font::FindFile(Font::kDefaultFamily, FontStyle::Normal, &family);
  EXPECT_EQ(family, "DejaVu Sans");
  EXPECT_NE(file.find("DejaVuSans"), std::string::npos) << file;
  auto font = Font::Get(Font::kDefaultFamily, 32);
  ASSERT_TRUE(font->IsValid());
  // The line height has to lie between 1 and 1.5 times the size asked for.
  EXPECT_GT(font->LineHeight(), 32);
  EXPECT_LT(font->LineHeight(), 48);
}

TEST_F(TextTest, UnknownFamilyFallsBackToTheDefault) {
  auto font = Font::Get("No Such Family 12345", 20);
  ASSERT_TRUE(font->IsValid());
  EXPECT_EQ(font->Family(), "DejaVu Sans");
}

TEST_F(TextTest, BoldIsItsOwnFace) {
  auto regular = Font::Get(Font::kDefaultFamily, 32);
  auto bold = Font::Get(Font::kDefaultFamily, 32, FontStyle::Bold);
  // A separate file shows that bold is a face of its own and not the regular one thickened.
  EXPECT_NE(bold->File(), regular->File());
  EXPECT_GT(bold->Measure("Shop"), regular->Measure("Shop"));
}

TEST_F(TextTest, OneLineIsTheFontsHeight) {
  Text* label = MakeLabel("Play", 600);
  EXPECT_EQ(label->Layout().lines.size(), 1u);
  EXPECT_FLOAT_EQ(label->PreferredHeight(), label->GetFont()->Height());
  EXPECT_GT(label->PreferredWidth(), 0);
  EXPECT_LT(label->PreferredWidth(), 600);
}

TEST_F(TextTest, LongTextWrapsAtWordsWithinTheWidth) {
  Text* label = MakeLabel("Are you sure you want to leave the game? Your progress is saved.", 300);
  const TextLayout& layout = label->Layout();
  ASSERT_GE(layout.lines.size(), 3u);
  for (const TextLine& line : layout.lines) EXPECT_LE(line.width, 300);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const std::string text = LineText(label, i);
    EXPECT_FALSE(text.empty());
    // The space at which a line breaks belongs to neither line, so no line starts or ends with
    // one.
    EXPECT_NE(text.front(), ' ');
    EXPECT_NE(text.back(), ' ');
  }
  EXPECT_EQ(LineText(label, 0).substr(0, 3), "Are");
  const Font& font = *label->GetFont();
  // Line height is the step from one line to the next, and the last line adds only the font's own
  // height: three lines take 2 * LineHeight() + Height().
  EXPECT_FLOAT_EQ(label->PreferredHeight(),
                  static_cast<float>(layout.lines.size() - 1) * font.LineHeight() + font.Height());
}

TEST_F(TextTest, HeightFollowsTheWidthAndTheSize) {
  Text* label = MakeLabel("one two three four five six seven eight nine ten", 200);
  const float narrow = label->PreferredHeight();
  // A wider rect needs fewer lines, so the text gets lower. Doubling the font size afterwards
  // makes it taller again in the same rect.
  label->GetRectTransform()->SetSizeDelta({1000, 100});
  const float wide = label->PreferredHeight();
  EXPECT_LT(wide, narrow);
  label->fontSize = 64;
  EXPECT_GT(label->PreferredHeight(), wide);
}

struct BreakCase {
  const char* text;
  bool wrap;
  size_t lines;
};

TEST_F(TextTest, LineBreaks) {
  const BreakCase cases[] = {
      {"", true, 0},
      {"a\nb", true, 2},
      {"a\n\nb", true, 3},      // an empty line counts
      {"trailing\n", true, 2},  // so does the one after a final newline
      {"one two three four five six seven eight nine ten", false, 1},
      {"Supercalifragilisticexpialidocious", true, 2},  // a word wider than the line is split
  };
  for (const BreakCase& c : cases) {
    Text* label = MakeLabel(c.text, 300);
    if (!c.wrap) label->horizontalOverflow = Text::HorizontalWrap::Overflow;
    EXPECT_EQ(label->Layout().lines.size(), c.lines) << '"' << c.text << '"';
    if (c.lines == 0) {
      EXPECT_EQ(label->PreferredHeight(), 0);
    }
    DestroyImmediate(label->gameObject);
  }
}

TEST_F(TextTest, SplitWordKeepsWholeCharacters) {
  Text* label = MakeLabel("ééééééééééééééééééééééééé", 120);
  const TextLayout& layout = label->Layout();
  ASSERT_GE(layout.lines.size(), 2u);
  size_t total = 0;
  for (const TextLine& line : layout.lines) {
    EXPECT_EQ(line.length % 2, 0u);  // é is two bytes
    EXPECT_LE(line.width, 120);
    total += line.length;
  }
  // The text has no spaces to drop at a break, so the lines together must account for every byte.
  EXPECT_EQ(total, label->text.size());
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRect) {
  Text* label = MakeLabel("Hi", 400);
  const float width = label->Layout().lines[0].width;
  label->alignment = TextAnchor::UpperLeft;
  // Positions are measured from the centre of the 400x100 rect: left edge -200, right edge 200,
  // top 50, bottom -50. The y of a line is its baseline.
  EXPECT_FLOAT_EQ(label->LinePosition(0).x, -200);
  label->alignment = TextAnchor::MiddleCenter;
  EXPECT_NEAR(label->LinePosition(0).x, -width / 2, 0.5f);
  label->alignment = TextAnchor::LowerRight;
  EXPECT_NEAR(label->LinePosition(0).x, 200 - width, 0.5f);
  // A bottom-aligned line's rendered box (the font's height, baseline an ascent below its top) rests on
  // the bottom edge.
  const Font& font = *label->GetFont();
  EXPECT_FLOAT_EQ(label->LinePosition(0).y, -50 + font.Height() - font.Ascent());
  label->alignment = TextAnchor::UpperCenter;
  EXPECT_FLOAT_EQ(label->LinePosition(0).y, 50 - font.Ascent());
}

// One label setup and the result expected of it. The defaults describe the common case: best fit
// on, wrapping, cut off at the bottom, and shrunk to a single line. A line count of 0 means the
// count is not checked.
struct FitCase {
  const char* name;
  const char* text;
  glm::vec2 room;
  bool bestFit = true;
  Text::HorizontalWrap wrap = Text::HorizontalWrap::Wrap;
  Text::VerticalWrap vertical = Text::VerticalWrap::Truncate;
  int expectSize = 0;  // 0: smaller than 40, the largest that fits
  size_t lines = 1;
};

// Does `label`'s text fit its rect at `size`, by the rule best fit follows?
bool FitsAt(Text& label, int size) {
  const int before = label.fontSize;
  const bool saved = label.bestFit;
  // With best fit on, the layout would use the fitted size instead of the one asked about. Both
  // settings are put back at the end, after the last read of the layout.
  label.bestFit = false;
  label.fontSize = size;
  const TextLayout& layout = label.Layout();
  const Rect rect = label.GetRectTransform()->GetRect();
  bool fits = layout.width <= rect.width;
  // Height only counts when text is cut off at the bottom; with vertical overflow it may run past
  // the rect.
  if (label.verticalOverflow == Text::VerticalWrap::Truncate) fits = fits && layout.height <= rect.height;
  // Starts at the second line, since the first has no character before it. A line break in the
  // text would count as not fitting, so this suits only texts without one.
  for (size_t i = 1; i < layout.lines.size(); ++i)
    fits = fits && label.text[layout.lines[i].start - 1] == ' ';  // broken at a space, not inside a word
  label.fontSize = before;
  label.bestFit = saved;
  return fits;
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFitsDownToTheLeast) {
  using Wrap = Text::HorizontalWrap;
  using Vertical = Text::VerticalWrap;
  const FitCase cases[] = {
      {"fits already", "1234", {300, 60}, true, Wrap::Wrap, Vertical::Truncate, 40},
      {"too wide shrinks", "9876543", {100, 60}},
      {"too wide without wrapping shrinks", "9876543", {100, 60}, true, Wrap::Overflow},
      {"too low shrinks", "Hi", {300, 24}},
      {"stops at the least size",
       "98765432109876543210",
       {60, 60},
       true,
       Wrap::Wrap,
       Vertical::Truncate,
       20,
       0},
      {"off: the size as set", "9876543", {100, 60}, false, Wrap::Wrap, Vertical::Truncate, 40, 2},
      {"a word is not split though the rect is tall", "Supercalifragilistic", {200, 400}},
      {"words wrap at full size where the height allows",
       "Not enough",
       {200, 120},
       true,
       Wrap::Wrap,
       Vertical::Truncate,
       40,
       2},
      {"vertical overflow only minds the width",
       "Not enough gems today",
       {200, 60},
       true,
       Wrap::Wrap,
       Vertical::Overflow,
       40,
       4},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Text* label = MakeLabel(c.text, c.room.x, 40);
    // MakeLabel sets only the width, so the height of the case is given here.
    label->GetRectTransform()->SetSizeDelta(c.room);
    label->bestFit = c.bestFit;
    label->minFontSize = 20;
    label->horizontalOverflow = c.wrap;
    label->verticalOverflow = c.vertical;
    // With best fit on, "Supercalifragilistic" would fit 200x400 at size 40 if split in two, but
    // it has to shrink to one line. With best fit off, "9876543" stays at 40 and is split over two
    // lines.
    const int size = label->FittedFontSize();
    EXPECT_EQ(label->fontSize, 40) << "the set size stays as it was";
    EXPECT_EQ(label->GetFont()->Size(), size) << "laid out and drawn at the fitted size";
    // A fixed size is expected where nothing shrinks or where the least size stops the search. In
    // the latter case the text may still not fit, so FitsAt is not asked.
    if (c.expectSize != 0) {
      EXPECT_EQ(size, c.expectSize);
    } else {
      EXPECT_LT(size, 40);
      EXPECT_GE(size, 20);
      EXPECT_TRUE(FitsAt(*label, size));
      // The size is below 40 here, so one more is still a size the search could have chosen.
      EXPECT_FALSE(FitsAt(*label, size + 1)) << "one size larger would not fit";
    }
    if (c.lines != 0) {
      EXPECT_EQ(label->Layout().lines.size(), c.lines);
    }
    DestroyImmediate(label->gameObject);
  }
}

TEST_F(TextTest, BestFitGrowsBackWhenTheTextShortensOrTheRectWidens) {
  Text* label = MakeLabel("9876543", 100, 40);
  label->GetRectTransform()->SetSizeDelta({100, 60});
  label->bestFit = true;
  label->minFontSize = 12;
  const int shrunk = label->FittedFontSize();
  // The rest means nothing unless the text really had to shrink, so the test stops here if it did
  // not.
  ASSERT_LT(shrunk, 40);
  EXPECT_EQ(label->Layout().lines.size(), 1u);
  EXPECT_LE(label->PreferredWidth(), 100);

  label->SetText("12");
  // The search goes up to the set size of 40 again, not just to the last fitted size.
  EXPECT_EQ(label->FittedFontSize(), 40);
  EXPECT_EQ(label->GetFont()->Size(), 40);
  label->SetText("9876543");
  EXPECT_EQ(label->FittedFontSize(), shrunk) << "the same text in the same rect: the same size";

  label->GetRectTransform()->SetSizeDelta({400, 60});
  EXPECT_EQ(label->FittedFontSize(), 40);
  label->GetRectTransform()->SetSizeDelta({100, 60});
  // The text needs a size no larger than this in 100 units, so the least size wins even if the
  // text then does not fit.
  label->minFontSize = 36;
  EXPECT_EQ(label->FittedFontSize(), 36) << "a raised least size holds";
}

}  // namespace
