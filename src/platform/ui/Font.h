// Font: a typeface at one pixel size, found by family name (through fontconfig on the desktop, among
// the fonts shipped in the data in the browser) and opened with SDL2_ttf.
// It measures text and breaks it into lines; the UI measures with it and the renderer rasterises with
// the same font and the same lines, so what is measured is what is drawn. Fonts are cached for the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/EnumNames.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
ENGINE_ENUM_NAMES(FontStyle, Normal, Bold, Italic, BoldAndItalic)

// One line of laid-out text: a byte range of the source text and its width in pixels.
struct TextLine {
  uint32_t start = 0;
  uint32_t length = 0;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float lineHeight = 0;  // distance between baselines
  float width = 0;       // the widest line
  float height = 0;      // every line: line heights between baselines plus the font's height; 0 for none
};

class Font {
 public:
  static constexpr const char* kDefaultFamily = "DejaVu Sans";

  // The font of `family` at `pixelSize` (cached). A family fontconfig does not have falls back to
  // DejaVu Sans with a warning; when no font opens at all the font is invalid and measures zero.
  [[nodiscard]] static std::shared_ptr<Font> Get(std::string_view family, int pixelSize,
                                                 FontStyle style = FontStyle::Normal);
  // The font file picked for a family, and the family it really is ("" when none).
  [[nodiscard]] static std::string FindFile(std::string_view family, FontStyle style,
                                            std::string* matchedFamily = nullptr,
                                            bool* matchedStyle = nullptr);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool IsValid() const { return font != nullptr; }
  const std::string& Family() const { return family; }
  const std::string& File() const { return file; }
  int Size() const { return size; }
  FontStyle Style() const { return style; }
  float LineHeight() const { return lineSkip; }  // baseline to baseline
  float Height() const { return height; }        // top of the tallest glyph to the bottom of the lowest
  float Ascent() const { return ascent; }
  float Descent() const { return descent; }  // negative: below the baseline

  // The width of `text` on one line ('\n' is not special here).
  float Measure(std::string_view text) const;
  // Breaks `text` into lines at '\n' and, when wrapWidth > 0, at spaces so that no line is wider than
  // wrapWidth; a word wider than a whole line is split between characters. Reuses `out`'s storage.
  void Layout(std::string_view text, float wrapWidth, float lineSpacing, TextLayout& out) const;

  // The SDL2_ttf font, for rasterising.
  TTF_Font* Native() const { return font; }

 private:
  Font() = default;
  void WrapParagraph(std::string_view text, size_t begin, size_t end, float wrapWidth, TextLayout& out) const;
  void AddLine(std::string_view text, size_t begin, size_t end, TextLayout& out) const;

  TTF_Font* font = nullptr;
  std::string family;
  std::string file;
  int size = 0;
  FontStyle style = FontStyle::Normal;
  float lineSkip = 0, height = 0, ascent = 0, descent = 0;
  mutable std::string scratch;  // NUL-terminated copies for SDL2_ttf, reused
};

}  // namespace engine
