#include "platform/reflect/JsonText.h"

#include <iterator>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Reads the text for the parser and remembers how far it got, so a refusal raised from inside the
// parser can say where it happened.
class TrackedInput {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackedInput(const char* at, const char** reached) : position(at), furthest(reached) {}
  reference operator*() const { return *position; }
  TrackedInput& operator++() {
    *furthest = ++position;
    return *this;
  }
  TrackedInput operator++(int) {
    TrackedInput before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackedInput& other) const { return position == other.position; }

 private:
  const char* position;
  const char** furthest;
};

struct TooDeep {};

// "line L, column C" of the byte at `offset` of `text`, both counted from 1.
std::string Place(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  offset = std::min(offset, text.size());
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error, JsonTextOptions options) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const char* reached = text.data();
  // Called as each value is started or finished; `depth` counts the lists and objects around it, so
  // the limit trips on the first one too many, before anything inside it is built.
  const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth)
      throw TooDeep{};
    return true;
  };
  out = nullptr;
  try {
    out = Json::parse(TrackedInput(text.data(), &reached), TrackedInput(text.data() + text.size(), &reached),
                      limitDepth, true, options.comments);
    return true;
  } catch (const TooDeep&) {
    // The opening bracket that went one level too deep is the last byte read.
    const size_t offset = static_cast<size_t>(reached - text.data());
    error = Place(text, offset > 0 ? offset - 1 : 0) + ": nested deeper than " +
            std::to_string(kMaxJsonDepth) + " levels";
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    // The library's own text repeats the place; keep the reason.
    if (const size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    error = Place(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what;
  } catch (const Json::exception& e) {
    // A number too large for a double (1e400) is refused once it has been read.
    std::string what = e.what();
    if (const size_t bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
    const size_t offset = static_cast<size_t>(reached - text.data());
    error = Place(text, offset > 0 ? offset - 1 : 0) + ": " + what;
  }
  out = nullptr;
  return false;
}

}  // namespace engine
