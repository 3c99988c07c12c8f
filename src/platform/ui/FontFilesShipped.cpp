#include <cctype>
#include <string>

#include "platform/storage/Files.h"
#include "platform/ui/Font.h"

namespace engine {

namespace {

// The fonts the browser build ships in its data (a page cannot look up the player's fonts): the
// families the game's texts name, in the faces they use; a style a family does not ship falls back to
// its regular face, which SDL2_ttf then slants or emboldens.
struct ShippedFace {
  const char* family;
  bool bold;
  const char* file;
};
constexpr ShippedFace kShippedFaces[] = {
    {"DejaVu Sans", false, "/fonts/DejaVuSans.ttf"},
    {"DejaVu Sans", true, "/fonts/DejaVuSans-Bold.ttf"},
    {"DejaVu Sans Mono", false, "/fonts/DejaVuSansMono.ttf"},
};

bool SameFontName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string Font::FindFile(std::string_view familyName, FontStyle fontStyle, std::string* matchedFamily,
                           bool* matchedStyle) {
  if (matchedFamily) matchedFamily->clear();
  if (matchedStyle) *matchedStyle = false;
  const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  const ShippedFace* found = nullptr;
  for (const ShippedFace& face : kShippedFaces) {
    if (!SameFontName(face.family, familyName)) continue;
    if (!found || face.bold == bold) found = &face;
  }
  // Like fontconfig, an unknown family is answered with the default one, under its own name.
  if (!found)
    return SameFontName(familyName, kDefaultFamily)
               ? std::string()
               : FindFile(kDefaultFamily, fontStyle, matchedFamily, matchedStyle);
  if (!Files::Exists(found->file)) return {};
  if (matchedFamily) *matchedFamily = found->family;
  if (matchedStyle) *matchedStyle = found->bold == bold && !italic;
  return found->file;
}

}  // namespace engine
