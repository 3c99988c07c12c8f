/*
 * Finds a font file by building a fontconfig pattern from the family and style and reading the
 * path, family and style of the closest match. That match may be another family, so the caller has
 * to compare the reported name with the one it asked for.
 */
#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include "platform/ui/Font.h"

namespace engine {

// The desktop asks fontconfig, which knows every font installed.
std::string Font::FindFile(std::string_view familyName, FontStyle fontStyle, std::string* matchedFamily,
                           bool* matchedStyle) {
  // Reset first, so each early return leaves an empty family and false.
  if (matchedFamily) matchedFamily->clear();
  if (matchedStyle) *matchedStyle = false;
  static const bool fontconfigReady = [] {
    if (!FcInit()) return false;
    std::atexit(FcFini);  // fontconfig's configuration is freed with the program, not left behind
    return true;
  }();
  if (!fontconfigReady) return {};
  const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  const std::string name(familyName);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must run before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};
  std::string path;
  FcChar8* value = nullptr;
  // The returned string belongs to `match`, so it is copied before the pattern is destroyed.
  if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) path = reinterpret_cast<char*>(value);
  if (matchedFamily && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
    *matchedFamily = reinterpret_cast<char*>(value);
  // Demibold or heavier counts as bold and any non-roman slant as italic: a bold request answered
  // by a regular face gives false.
  if (matchedStyle) {
    int weight = 0, slant = 0;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    *matchedStyle = (weight >= FC_WEIGHT_DEMIBOLD) == bold && (slant != FC_SLANT_ROMAN) == italic;
  }
  FcPatternDestroy(match);
  return path;
}

}  // namespace engine
