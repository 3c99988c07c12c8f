#include "platform/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <tuple>

#include "platform/core/Utf8.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

bool EnsureTtf() {
  static const bool ready = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error("Font: SDL2_ttf could not start: {}", TTF_GetError());
    return false;
  }();
  return ready;
}

bool SameFamily(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

using FontKey = std::tuple<std::string, int, int>;
using FontKeyView = std::tuple<std::string_view, int, int>;

// Orders keys and views of keys alike (compared as views), so a lookup by a view allocates nothing;
// written out because not every standard library compares tuples of different element types.
struct FontKeyLess {
  using is_transparent = void;
  static FontKeyView View(const FontKey& k) { return {std::get<0>(k), std::get<1>(k), std::get<2>(k)}; }
  static const FontKeyView& View(const FontKeyView& k) { return k; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return View(a) < View(b);
  }
};

std::map<FontKey, std::shared_ptr<Font>, FontKeyLess>& Cache() {
  static std::map<FontKey, std::shared_ptr<Font>, FontKeyLess> cache;
  return cache;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::shared_ptr<Font> Font::Get(std::string_view familyName, int pixelSize, FontStyle fontStyle) {
  if (pixelSize < 1) pixelSize = 1;
  auto& cache = Cache();
  // Looked up by a view of the name, so finding a font that is already open allocates nothing.
  const FontKeyView view{familyName, pixelSize, static_cast<int>(fontStyle)};
  if (auto it = cache.find(view); it != cache.end()) return it->second;
  const FontKey key{std::string(familyName), pixelSize, static_cast<int>(fontStyle)};

  std::shared_ptr<Font> result(new Font());
  result->size = pixelSize;
  result->style = fontStyle;
  if (EnsureTtf()) {
    // fontconfig answers every request with something; only accept the family asked for.
    std::string matched;
    bool styleMatched = false;
    std::string path = FindFile(familyName, fontStyle, &matched, &styleMatched);
    if (!SameFamily(matched, familyName)) {
      Log::Warning("Font: the family '{}' is not installed ('{}' came back); using {}", familyName, matched,
                   kDefaultFamily);
      path = FindFile(kDefaultFamily, fontStyle, &matched, &styleMatched);
    }
    if (!path.empty()) result->font = TTF_OpenFont(path.c_str(), pixelSize);
    if (result->font) {
      result->family = matched;
      result->file = path;
      // A family without a bold or italic face gets SDL2_ttf's synthetic style.
      if (!styleMatched) {
        int flags = TTF_STYLE_NORMAL;
        if (fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic) flags |= TTF_STYLE_BOLD;
        if (fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic)
          flags |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(result->font, flags);
      }
      result->lineSkip = static_cast<float>(TTF_FontLineSkip(result->font));
      result->height = static_cast<float>(TTF_FontHeight(result->font));
      result->ascent = static_cast<float>(TTF_FontAscent(result->font));
      result->descent = static_cast<float>(TTF_FontDescent(result->font));
    } else {
      Log::Error("Font: no font could be opened for '{}' ({})", familyName, path.empty() ? "no file" : path);
    }
  }
  cache.emplace(key, result);
  return result;
}

Font::~Font() {
  // SDL2_ttf is never shut down (fonts live until exit), so closing here is always safe.
  if (font) TTF_CloseFont(font);
}

float Font::Measure(std::string_view text) const {
  if (!font || text.empty()) return 0;
  // SDL2_ttf is handed the text as our decoder reads it, so a malformed byte measures as the U+FFFD
  // it is drawn as, never as whatever another decoder makes of it.
  Utf8::AssignValid(scratch, text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, scratch.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

void Font::AddLine(std::string_view text, size_t begin, size_t end, TextLayout& out) const {
  while (end > begin && IsSpace(text[end - 1])) --end;  // trailing blanks take no room
  TextLine line;
  line.start = static_cast<uint32_t>(begin);
  line.length = static_cast<uint32_t>(end - begin);
  line.width = Measure(text.substr(begin, end - begin));
  out.lines.push_back(line);
}

void Font::WrapParagraph(std::string_view text, size_t begin, size_t end, float wrapWidth,
                         TextLayout& out) const {
  if (wrapWidth <= 0 || Measure(text.substr(begin, end - begin)) <= wrapWidth) {
    AddLine(text, begin, end, out);
    return;
  }
  size_t lineStart = begin;
  while (lineStart < end) {
    // Extend the line word by word while it fits.
    size_t fitEnd = lineStart;  // end of the last word that fits
    size_t pos = lineStart;
    while (pos < end) {
      size_t wordEnd = pos;
      while (wordEnd < end && IsSpace(text[wordEnd])) ++wordEnd;
      while (wordEnd < end && !IsSpace(text[wordEnd])) ++wordEnd;
      if (Measure(text.substr(lineStart, wordEnd - lineStart)) > wrapWidth) break;
      fitEnd = wordEnd;
      pos = wordEnd;
    }
    if (fitEnd == lineStart) {
      // Not even the first word fits: take as many characters as fit, at least one.
      size_t wordEnd = lineStart;
      while (wordEnd < end && !IsSpace(text[wordEnd])) ++wordEnd;
      size_t cut = lineStart;
      Utf8::Next(text, cut);
      for (size_t next = cut; next < wordEnd; cut = next) {
        Utf8::Next(text, next);
        if (Measure(text.substr(lineStart, next - lineStart)) > wrapWidth) break;
      }
      fitEnd = cut;
    }
    AddLine(text, lineStart, fitEnd, out);
    lineStart = fitEnd;
    while (lineStart < end && IsSpace(text[lineStart])) ++lineStart;
  }
}

void Font::Layout(std::string_view text, float wrapWidth, float lineSpacing, TextLayout& out) const {
  out.lines.clear();
  out.lineHeight = lineSkip * lineSpacing;
  out.width = 0;
  out.height = 0;
  if (text.empty()) return;
  size_t paragraph = 0;
  while (paragraph <= text.size()) {
    size_t newline = text.find('\n', paragraph);
    if (newline == std::string_view::npos) newline = text.size();
    size_t end = newline;
    if (end > paragraph && text[end - 1] == '\r') --end;
    WrapParagraph(text, paragraph, end, wrapWidth, out);
    paragraph = newline + 1;
  }
  for (const TextLine& line : out.lines) out.width = std::max(out.width, line.width);
  // Baselines are lineHeight apart; the last line needs the font's full height.
  out.height = static_cast<float>(out.lines.size() - 1) * out.lineHeight + height;
}

}  // namespace engine
