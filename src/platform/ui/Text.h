// Text: a label drawn with a system font. It wraps to its rect's width (or overflows it), aligns its lines
// in nine ways and reports the size it would like (preferred width and height) for layouts that follow
// their text. With best fit it takes smaller type, down to a least size, until the text fits its rect.
// The line layout and the fitted size are cached and redone only when the text, font or rect changes.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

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
  // Best fit: the text is drawn at the largest size from fontSize down to minFontSize at which it fits
  // the rect: each line within its width, no word split between lines and, with vertical Truncate, every
  // line within its height. Text that does not fit even at minFontSize is drawn at minFontSize.
  bool bestFit = false;
  int minFontSize = 10;  // in reference units, like fontSize

  Text();
  void SetText(std::string_view value) { text.assign(value); }

  // The lines as they are drawn in the current rect.
  const TextLayout& Layout() const;
  // The font at the size the text is laid out in: FittedFontSize().
  const std::shared_ptr<Font>& GetFont() const;
  // The size the text is laid out and drawn at: fontSize, or with best fit the size that fits the rect.
  int FittedFontSize() const;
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
  bool FitsAt(int size, glm::vec2 room) const;
  int SearchFit(glm::vec2 room) const;

  mutable std::shared_ptr<Font> cachedFont;
  mutable std::string fontKeyFamily;
  mutable int fontKeySize = 0;
  mutable FontStyle fontKeyStyle = FontStyle::Normal;
  mutable TextLayout layout;
  mutable std::string layoutText;
  mutable float layoutWidth = -1;
  mutable float layoutSpacing = -1;
  mutable const Font* layoutFont = nullptr;
  // What the fitted size was found for; it is searched again only when one of these changes.
  mutable int fitSize = 0;
  mutable std::string fitText;
  mutable std::string fitFamily;
  mutable glm::vec2 fitRect{-1};
  mutable int fitMax = 0, fitMin = 0;
  mutable FontStyle fitStyle = FontStyle::Normal;
  mutable float fitSpacing = -1;
  mutable HorizontalWrap fitWrap = HorizontalWrap::Wrap;
  mutable VerticalWrap fitVertical = VerticalWrap::Truncate;
  mutable TextLayout fitTrial;  // the layout of the size being tried, its storage reused
};

}  // namespace engine
