/*
 * Scans the format once from left to right, copying what it cannot fill. Inserted texts are not
 * scanned again, so braces inside an argument stay as they are.
 */
#include "frame/TextFormat.h"

#include <charconv>

namespace Brimel {

std::string TextFormat::Format(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const size_t close = format.find('}', i + 1);
    // An opening brace that is never closed ends the scan, and the rest is copied unchanged.
    if (close == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    const std::string_view inside = format.substr(i + 1, close - i - 1);
    // For "{1,5}" the number is "1"; without a comma or colon it is all of the inside.
    const size_t formatStart = inside.find_first_of(",:");
    const std::string_view number = inside.substr(0, formatStart);
    size_t index = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    // Refuses "{}", "{a}", "{1x}" and, with two texts, "{2}".
    if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
        index >= args.size()) {
      out.append(format.substr(i, close - i + 1));  // not ours to fill: keep it
    } else {
      out += args[index];
    }
    i = close;
  }
  return out;
}

}  // namespace Brimel
