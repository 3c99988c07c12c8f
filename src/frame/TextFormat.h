// TextFormat: fills the numbered placeholders of a message ("{0} gems", "{1}") with texts. "{{" and "}}"
// stand for braces. A placeholder with no matching text, or a stray brace, stays as written, so a
// message with a typo still shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Brimel {

class TextFormat {
 public:
  // "{n}", and "{n,width}" or "{n:format}" whose width and format are ignored (the texts are final).
  static std::string Format(std::string_view format, const std::vector<std::string>& args);
};

}  // namespace Brimel
