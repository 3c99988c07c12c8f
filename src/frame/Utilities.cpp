#include "frame/Utilities.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace Brimel {

namespace {

// `value` (0 <= value < 60) with exactly `decimals` decimals and at least two integer digits, rounded half
// away from zero on its shortest decimal form (5.125 gives 05.13, as the number reads).
std::string FixedSeconds(double value, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string digits(buffer, result.ec == std::errc() ? result.ptr : buffer);
  const size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
  const bool roundUp = fraction.size() > static_cast<size_t>(decimals) && fraction[decimals] >= '5';
  fraction.resize(static_cast<size_t>(decimals), '0');
  std::string number = whole + fraction;
  if (roundUp) {
    size_t i = number.size();
    while (i > 0 && number[i - 1] == '9') number[--i] = '0';
    if (i == 0) {
      number.insert(number.begin(), '1');
    } else {
      ++number[i - 1];
    }
  }
  std::string integral = number.substr(0, number.size() - static_cast<size_t>(decimals));
  while (integral.size() < 2) integral.insert(integral.begin(), '0');
  return decimals > 0 ? integral + "." + number.substr(number.size() - static_cast<size_t>(decimals))
                      : integral;
}

std::string TwoDigits(int64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
  return buffer;
}

}  // namespace

std::string Utilities::TimeToString(double time, int decimals) {
  if (!(time > 0)) time = 0;     // negative and NaN durations read as zero
  if (time > 1e12) time = 1e12;  // beyond any timer the game runs
  if (decimals < 1 || decimals > 3) decimals = 0;
  const auto t = static_cast<int64_t>(time);
  int64_t hours = t / 3600;
  int64_t minutes = (t % 3600) / 60;
  std::string seconds = FixedSeconds(std::fmod(time, 60.0), decimals);
  if (seconds.starts_with("60")) {
    // Rounded up to a whole minute: carry it rather than show 60 seconds.
    seconds.replace(0, 2, "00");
    if (++minutes == 60) {
      minutes = 0;
      ++hours;
    }
  }
  if (hours == 0) return TwoDigits(minutes) + ":" + seconds;
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + seconds;
}

}  // namespace Brimel
