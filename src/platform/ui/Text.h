// Text: a label drawn with a system font. It wraps to its rect's width (or overflows it), aligns its lines
// in nine ways and reports the size it would like (preferred width and height) for layouts that follow
// their text. The line layout is cached and redone only when the text, font or width changes.
#pragma once

#include <memory>
#include <string>

#include "platform/reflect/EnumNames.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};
ENGINE_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                  LowerLeft, LowerCenter, LowerRight)

class Text : public Graphic {
  ENGINE_OBJECT(Text, Graphic)

 public:
  enum class HorizontalWrap { Wrap = 0, Overflow = 1 };
  ENGINE_NESTED_ENUM_NAMES(HorizontalWrap, Wrap, Overflow)
  enum class VerticalWrap { Truncate = 0, Overflow = 1 };
  ENGINE_NESTED_ENUM_NAMES(VerticalWrap, Truncate, Overflow)

  std::string text;
  std::string font = Font::kDefaultFamily;  // a fontconfig family name
  int fontSize = 32;                        // in reference units
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
  VerticalWrap verticalOverflow = VerticalWrap::Truncate;

  Text();
  void SetText(std::string_view value) { text.assign(value); }

  // The lines as they are drawn in the current rect.
  const TextLayout& Layout() const;
  const std::shared_ptr<Font>& GetFont() const;
  // Height of the text wrapped at the rect's current width; width of its longest unwrapped line.
  float PreferredHeight() const;
  float PreferredWidth() const;
  // Where line `index` starts, in the rect's local space: x of its left end and y of its baseline.
  glm::vec2 LinePosition(size_t index) const;
  // With vertical Truncate, the number of whole lines that fit in the rect (at least one); else all.
  size_t VisibleLineCount() const;

 private:
  float WrapWidth() const;
  void Relayout(float wrapWidth) const;

  mutable std::shared_ptr<Font> cachedFont;
  mutable std::string fontKeyFamily;
  mutable int fontKeySize = 0;
  mutable FontStyle fontKeyStyle = FontStyle::Normal;
  mutable TextLayout layout;
  mutable std::string layoutText;
  mutable float layoutWidth = -1;
  mutable float layoutSpacing = -1;
  mutable const Font* layoutFont = nullptr;
};

}  // namespace engine
