#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RectTransform.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(Text, "Text") {
  type.Field("text", &Text::text);
  type.Field("font", &Text::font);
  type.Field("fontSize", &Text::fontSize);
  type.Field("fontStyle", &Text::fontStyle);
  type.Field("lineSpacing", &Text::lineSpacing);
  type.Field("alignment", &Text::alignment);
  type.Field("horizontalOverflow", &Text::horizontalOverflow);
  type.Field("verticalOverflow", &Text::verticalOverflow);
  type.Field("bestFit", &Text::bestFit);
  type.Field("minFontSize", &Text::minFontSize);
}

namespace {

bool IsBreakingSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// True when a line of `layout` begins inside a word: wrapping had to split a word that was wider than
// the line.
bool SplitsAWord(std::string_view text, const TextLayout& layout) {
  for (size_t i = 1; i < layout.lines.size(); ++i) {
    const uint32_t start = layout.lines[i].start;
    if (start > 0 && start < text.size() && !IsBreakingSpace(text[start - 1])) return true;
  }
  return false;
}

// True when every line of the unwrapped `layout` wider than `width` has a space to break it at: a line
// of one word that is too wide could only be split inside the word.
bool HasWrapPoints(std::string_view text, const TextLayout& layout, float width) {
  for (const TextLine& line : layout.lines) {
    if (line.width <= width) continue;
    const std::string_view content = text.substr(line.start, line.length);
    if (content.find_first_of(" \t") == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

Text::Text() {
  color = Color::Hex(0x323232);
}

const std::shared_ptr<Font>& Text::GetFont() const {
  const int size = FittedFontSize();
  if (!cachedFont || fontKeyFamily != font || fontKeySize != size || fontKeyStyle != fontStyle) {
    cachedFont = Font::Get(font, size, fontStyle);
    fontKeyFamily = font;
    fontKeySize = size;
    fontKeyStyle = fontStyle;
  }
  return cachedFont;
}

int Text::FittedFontSize() const {
  if (!bestFit) return fontSize;
  const RectTransform* rect = GetRectTransform();
  const glm::vec2 room = rect ? rect->GetRect().Size() : glm::vec2(0);
  if (fitSize > 0 && fitRect == room && fitMax == fontSize && fitMin == minFontSize && fitText == text &&
      fitFamily == font && fitStyle == fontStyle && fitSpacing == lineSpacing &&
      fitWrap == horizontalOverflow && fitVertical == verticalOverflow)
    return fitSize;
  fitSize = SearchFit(room);
  fitRect = room;
  fitMax = fontSize;
  fitMin = minFontSize;
  fitText = text;
  fitFamily = font;
  fitStyle = fontStyle;
  fitSpacing = lineSpacing;
  fitWrap = horizontalOverflow;
  fitVertical = verticalOverflow;
  return fitSize;
}

int Text::SearchFit(glm::vec2 room) const {
  const int largest = std::max(1, fontSize);
  const int least = std::clamp(minFontSize, 1, largest);
  if (text.empty() || FitsAt(largest, room)) return largest;
  // Halve the range between a size known to fit (or the least, which is used anyway) and one known not
  // to: a handful of layouts, not one per size.
  int fits = least, fails = largest;
  while (fails - fits > 1) {
    const int middle = fits + (fails - fits) / 2;
    (FitsAt(middle, room) ? fits : fails) = middle;
  }
  return fits;
}

bool Text::FitsAt(int size, glm::vec2 room) const {
  const std::shared_ptr<Font> trialFont = Font::Get(font, size, fontStyle);
  // Compared exactly as the drawn layout compares, so a size that fits here is never wrapped there.
  // Unwrapped first, one measurement a line: most trials are settled by it, and wrapping (which
  // measures word by word, and letter by letter in a word too long) is only tried where it could help.
  trialFont->Layout(text, 0, lineSpacing, fitTrial);
  if (room.x > 0 && fitTrial.width > room.x) {
    if (horizontalOverflow == HorizontalWrap::Overflow || !HasWrapPoints(text, fitTrial, room.x))
      return false;
    trialFont->Layout(text, room.x, lineSpacing, fitTrial);
    if (fitTrial.width > room.x || SplitsAWord(text, fitTrial)) return false;
  }
  return verticalOverflow == VerticalWrap::Overflow || room.y <= 0 || fitTrial.height <= room.y;
}

float Text::WrapWidth() const {
  if (horizontalOverflow == HorizontalWrap::Overflow) return 0;
  const RectTransform* rect = GetRectTransform();
  // A wrapping label with no width would put every character on a line of its own; treat it as unbounded.
  const float width = rect ? rect->GetRect().width : 0;
  return width > 0 ? width : 0;
}

void Text::Relayout(float wrapWidth) const {
  const Font* f = GetFont().get();
  if (layoutFont == f && layoutWidth == wrapWidth && layoutSpacing == lineSpacing && layoutText == text)
    return;
  f->Layout(text, wrapWidth, lineSpacing, layout);
  layoutFont = f;
  layoutWidth = wrapWidth;
  layoutSpacing = lineSpacing;
  layoutText = text;
}

const TextLayout& Text::Layout() const {
  Relayout(WrapWidth());
  return layout;
}

float Text::PreferredHeight() const {
  return Layout().height;
}

float Text::PreferredWidth() const {
  Relayout(0);
  return layout.width;
}

size_t Text::VisibleLineCount() const {
  const TextLayout& l = Layout();
  if (verticalOverflow == VerticalWrap::Overflow || l.lines.size() <= 1) return l.lines.size();
  const RectTransform* rect = GetRectTransform();
  if (!rect || l.lineHeight <= 0) return l.lines.size();
  const float room = rect->GetRect().height - GetFont()->Height();
  const size_t fit = room < 0 ? 1 : 1 + static_cast<size_t>(std::floor(room / l.lineHeight + 1e-4f));
  return std::min(fit, l.lines.size());
}

glm::vec2 Text::LinePosition(size_t index) const {
  const TextLayout& l = Layout();
  const RectTransform* rectTransform = GetRectTransform();
  const Rect rect = rectTransform ? rectTransform->GetRect() : Rect{};
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  const float lineWidth = index < l.lines.size() ? l.lines[index].width : 0;
  float x = rect.x;
  if (column == 1) x = rect.x + (rect.width - lineWidth) / 2;
  if (column == 2) x = rect.xMax() - lineWidth;
  const size_t shown = VisibleLineCount();
  const float blockHeight =
      shown == 0 ? 0 : static_cast<float>(shown - 1) * l.lineHeight + GetFont()->Height();
  float top = rect.yMax();
  if (row == 1) top = rect.y + (rect.height + blockHeight) / 2;
  if (row == 2) top = rect.y + blockHeight;
  const float baseline = top - GetFont()->Ascent() - static_cast<float>(index) * l.lineHeight;
  return {std::round(x), baseline};
}

}  // namespace engine
