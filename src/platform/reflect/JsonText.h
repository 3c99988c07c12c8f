// JsonText: the one way outside JSON text (templates, data assets, saved files, the remote
// configuration) becomes a JSON value. It refuses nesting deeper than any of our files needs before the
// deep value is built, so a hostile or broken text can never overflow the stack of the code that copies,
// reads or destroys the value, and it reports where a text stops making sense by line and column.
#pragma once

#include <string>
#include <string_view>

#include "platform/reflect/TypeInfo.h"  // Json

namespace engine {

// Objects and lists nested deeper than this are refused. Our deepest file nests 13 levels.
inline constexpr int kMaxJsonDepth = 64;

struct JsonTextOptions {
  bool comments = false;  // accept // and /* */ comments (hand-written resources)
};

// Parses `text` (a leading UTF-8 byte order mark is skipped) into `out`. On failure `out` is null and
// `error` is one line with the place counted from 1: "line 3, column 7: syntax error ..." or
// "line 1, column 70: nested deeper than 64 levels".
[[nodiscard]] bool ParseJson(std::string_view text, Json& out, std::string& error,
                             JsonTextOptions options = {});

}  // namespace engine
