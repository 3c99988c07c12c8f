// The number texts the game writes and reads with <charconv> (saves, analytics, durations, options):
// the shortest text that reads back as the same number, in the notation the standard picks, and
// reading one back with its refusals. The browser build's library lacks the floating-point overloads
// and has its own (src/platform/compat/web); both builds run these cases, so they agree to the letter.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

template <class T>
std::string Text(T value) {
  char buffer[400];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : "(refused)";
}

std::string FixedText(double value) {
  char buffer[400];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(buffer, end) : "(refused)";
}

TEST(NumberTextTest, FloatsAreWrittenShortestInTheShorterNotation) {
  const float infinity = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.8f, "0.8"},
               {1.0f, "1"},
               {-2.5f, "-2.5"},
               {1234.5f, "1234.5"},
               {0.001f, "0.001"},
               {10000.0f, "10000"},  // as long as "1e+04": fixed wins a tie
               {100000.0f, "1e+05"},
               {0.0001f, "1e-04"},
               {123456792.0f, "123456792"},
               {1e20f, "1e+20"},
               {3.4028235e38f, "3.4028235e+38"},
               {1e-45f, "1e-45"},
               {-0.0f, "-0"},
               {infinity, "inf"},
               {-infinity, "-inf"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Text(c.value), c.text) << c.text;
    if (std::isfinite(c.value)) {
      float back = 0;
      const std::string text = Text(c.value);
      std::from_chars(text.data(), text.data() + text.size(), back);
      EXPECT_EQ(back, c.value) << c.text;
    }
  }
}

TEST(NumberTextTest, DoublesAreWrittenShortestPlainAndFixed) {
  const struct {
    double value;
    const char* plain;
    const char* fixed;
  } cases[] = {{0.1, "0.1", "0.1"},
               {0.3, "0.3", "0.3"},
               {100.0, "100", "100"},
               {5.125, "5.125", "5.125"},
               {0.0, "0", "0"},
               {2.5e-5, "2.5e-05", "0.000025"},
               {1e22, "1e+22", "10000000000000000000000"},
               {1e23, "1e+23", "99999999999999991611392"},  // fixed shows the whole number held
               {123456789012345680.0, "123456789012345680", "123456789012345680"},
               {5e-324, "5e-324", nullptr}};
  for (const auto& c : cases) {
    EXPECT_EQ(Text(c.value), c.plain) << c.plain;
    if (c.fixed) {
      EXPECT_EQ(FixedText(c.value), c.fixed) << c.plain;
    }
  }
}

TEST(NumberTextTest, ATextThatDoesNotFitIsRefused) {
  char buffer[4];
  EXPECT_EQ(std::to_chars(buffer, buffer + sizeof buffer, 1234.5f).ec, std::errc::value_too_large);
  EXPECT_EQ(std::to_chars(buffer, buffer + sizeof buffer, 0.125, std::chars_format::fixed).ec,
            std::errc::value_too_large);
  EXPECT_EQ(std::to_chars(buffer, buffer + sizeof buffer, 0.5f).ec, std::errc());
}

TEST(NumberTextTest, NumbersAreReadAsFarAsTheyGoAndBadOnesRefused) {
  const struct {
    const char* text;
    std::errc error;
    double value;  // when read
    size_t used;   // characters taken
  } cases[] = {{"0.8", std::errc(), 0.8, 3},
               {"-2.5", std::errc(), -2.5, 4},
               {"1e5", std::errc(), 1e5, 3},
               {"12abc", std::errc(), 12, 2},
               {"0x10", std::errc(), 0, 1},  // no hexadecimal without asking for it
               {"-0x1p3", std::errc(), 0, 2},
               {"inf", std::errc(), std::numeric_limits<double>::infinity(), 3},
               {"1e999", std::errc::result_out_of_range, 0, 5},
               {"1e-999", std::errc::result_out_of_range, 0, 6},
               {" 1", std::errc::invalid_argument, 0, 0},
               {"\t1", std::errc::invalid_argument, 0, 0},
               {"\r1", std::errc::invalid_argument, 0, 0},
               {"+1", std::errc::invalid_argument, 0, 0},
               {"abc", std::errc::invalid_argument, 0, 0},
               {"-", std::errc::invalid_argument, 0, 0},
               {"", std::errc::invalid_argument, 0, 0}};
  for (const auto& c : cases) {
    const std::string text = c.text;
    double value = -7;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(error, c.error) << '"' << text << '"';
    if (c.error == std::errc()) {
      EXPECT_EQ(value, c.value) << text;
      EXPECT_EQ(static_cast<size_t>(end - text.data()), c.used) << text;
    } else {
      EXPECT_EQ(value, -7) << "a refused text leaves the number as it was: " << text;
    }
  }
  // A float is refused what only a double holds.
  float small = 1;
  const std::string big = "1e39", tiny = "1e-50";
  EXPECT_EQ(std::from_chars(big.data(), big.data() + big.size(), small).ec, std::errc::result_out_of_range);
  EXPECT_EQ(std::from_chars(tiny.data(), tiny.data() + tiny.size(), small).ec,
            std::errc::result_out_of_range);
  EXPECT_EQ(small, 1);
}

}  // namespace
