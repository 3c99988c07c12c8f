#include "platform/ui/Text.h"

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
}

Text::Text() {
  color = Color::Hex(0x323232);
}

const std::shared_ptr<Font>& Text::GetFont() const {
  if (!cachedFont || fontKeyFamily != font || fontKeySize != fontSize || fontKeyStyle != fontStyle) {
    cachedFont = Font::Get(font, fontSize, fontStyle);
    fontKeyFamily = font;
    fontKeySize = fontSize;
    fontKeyStyle = fontStyle;
  }
  return cachedFont;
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
