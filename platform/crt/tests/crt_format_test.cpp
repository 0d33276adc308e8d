#include "platform/crt_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct FormatCase {
  std::string got;
  std::string expected;
};

TEST(CrtFormat, ExponentsHaveThreeDigits) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const FormatCase cases[] = {
      {ts::crt_format("%.3E", 1234.5), "1.235E+003"},
      {ts::crt_format("%g", 1e-5), "1e-005"},
      {ts::crt_format("%lg", 1e-5), "1e-005"},
      {ts::crt_format("%e", 0.0), "0.000000e+000"},
      {ts::crt_format("%e", 1e100), "1.000000e+100"},
      {ts::crt_format("%e", 1e-300), "1.000000e-300"},
      {ts::crt_format("%e", 1e-310), "1.000000e-310"},
      {ts::crt_format("%G", 1e20), "1E+020"},
      {ts::crt_format("%g", 123456789.0), "1.23457e+008"},
      {ts::crt_format("%g", 1e100), "1e+100"},
      {ts::crt_format("%.0e", 5e10), "5e+010"},
      {ts::crt_format("%+.2e", 5.0), "+5.00e+000"},
      {ts::crt_format("% .1e", 5.0), " 5.0e+000"},
      {ts::crt_format("%#.0e", 5.0), "5.e+000"},
      {ts::crt_format("%.16g", 1.0 / 3.0), "0.3333333333333333"},
      {ts::crt_format("%.15g", 0.1), "0.1"},
      {ts::crt_format("%Le", 1e-5L), "1.000000e-005"},
      {ts::crt_format("%e", -1.5e-7), "-1.500000e-007"},
      // Field widths count the widened exponent.
      {ts::crt_format("%12.3e|", 1234.5), "  1.235e+003|"},
      {ts::crt_format("%-12.3e|", 1234.5), "1.235e+003  |"},
      {ts::crt_format("%012.3e", -1234.5), "-01.235e+003"},
      {ts::crt_format("%+012.3e", 1234.5), "+01.235e+003"},
      {ts::crt_format("%13lg|", 1e-5), "       1e-005|"},
      {ts::crt_format("%*.*e|", 12, 2, 1234.5), "   1.23e+003|"},
      {ts::crt_format("%-*.*e|", 12, 2, 1234.5), "1.23e+003   |"},
      {ts::crt_format("%*.2e|", -12, 1234.5), "1.23e+003   |"},
      {ts::crt_format("%.*g", -3, 1e-5), "1e-005"},
      {ts::crt_format("%3e", 1234.5), "1.234500e+003"},
      // Without exponent nothing changes.
      {ts::crt_format("%#14.10g|", 3.0), "   3.000000000|"},
      {ts::crt_format("%#-.10g|", 3.0), "3.000000000|"},
      {ts::crt_format("%f", 1.5), "1.500000"},
      {ts::crt_format("%.0f", 2.5), "3"},
      {ts::crt_format("%08.2f", -1.5), "-0001.50"},
      {ts::crt_format("%a", 1.0), "0x1p+0"},
      // Infinities and NaNs keep the C library's text, padded with blanks only.
      {ts::crt_format("%g", inf), "inf"},
      {ts::crt_format("%e", -inf), "-inf"},
      {ts::crt_format("%E", nan), "NAN"},
      {ts::crt_format("%08e|", inf), "     inf|"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(CrtFormat, RoundsLikeTheWindowsRuntime) {
  const FormatCase cases[] = {
      // Exact halves round away from zero.
      {ts::crt_format("%.0f", 0.5), "1"},
      {ts::crt_format("%.0f", -0.5), "-1"},
      {ts::crt_format("%.2f", 0.125), "0.13"},
      {ts::crt_format("%.1f", 0.05), "0.1"},
      {ts::crt_format("%.3g", 998.5), "999"},
      {ts::crt_format("%.3g", 999.5), "1e+003"},
      {ts::crt_format("%.1e", 125000.0), "1.3e+005"},
      // Values just below a half stay below it.
      {ts::crt_format("%.2f", 1.005), "1.00"},
      {ts::crt_format("%.2f", 2.675), "2.67"},
      {ts::crt_format("%.1f", 0.04), "0.0"},
      {ts::crt_format("%.2e", 9.995), "9.99e+000"},
      // Carries into a new leading digit.
      {ts::crt_format("%.1f", 0.96), "1.0"},
      {ts::crt_format("%.2e", 9.9999), "1.00e+001"},
      {ts::crt_format("%.2g", 9.99), "10"},
      {ts::crt_format("%.0f", 99.5), "100"},
      // Only 17 significant digits are known; later ones print as '0'.
      {ts::crt_format("%.20f", 0.1), "0.10000000000000001000"},
      {ts::crt_format("%.0f", 1e23), "99999999999999992000000"},
      {ts::crt_format("%.14f", 0.1), "0.10000000000000"},
      {ts::crt_format("%.17e", 1.0 / 3.0), "3.33333333333333310e-001"},
      // Small values, zeros and signs.
      {ts::crt_format("%.3f", 0.0004), "0.000"},
      {ts::crt_format("%.3f", -0.0004), "-0.000"},
      {ts::crt_format("%.4f", 0.00123), "0.0012"},
      {ts::crt_format("%.2f", 0.005), "0.01"},
      {ts::crt_format("%f", 0.0), "0.000000"},
      {ts::crt_format("%+f", 0.0), "+0.000000"},
      {ts::crt_format("%e", -0.0), "-0.000000e+000"},
      {ts::crt_format("%g", 0.0), "0"},
      {ts::crt_format("%g", 100000.0), "100000"},
      {ts::crt_format("%g", 1e6), "1e+006"},
      {ts::crt_format("%g", 0.0001), "0.0001"},
      {ts::crt_format("%g", 0.00001234), "1.234e-005"},
      {ts::crt_format("%.0g", 25.0), "3e+001"},
      {ts::crt_format("%#g", 1.0), "1.00000"},
      {ts::crt_format("%#.0f", 1.0), "1."},
      {ts::crt_format("%#.3g", 1e-5), "1.00e-005"},
      {ts::crt_format("%g", 1.7976931348623157e308), "1.79769e+308"},
      {ts::crt_format("%g", 4.9406564584124654e-324), "4.94066e-324"},
      {ts::crt_format("%.0f", 4294967295.5), "4294967296"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(c.got, c.expected);
}

// Away from halves the runtime's digits are the correctly rounded ones, so the C library
// must agree once its exponent is widened.
TEST(CrtFormat, AgreesWithTheCLibraryAwayFromHalves) {
  std::mt19937_64 rng(20240601);
  std::uniform_int_distribution<int> digits(0, 999999);
  std::uniform_int_distribution<int> scale(-12, 12);
  int compared = 0;
  for (int i = 0; i < 8000; ++i) {
    double v;
    if (i % 2) {
      const uint64_t bits = rng();
      std::memcpy(&v, &bits, sizeof v);
      if (!std::isfinite(v)) continue;
    } else {
      v = digits(rng) * std::pow(10.0, scale(rng));  // short decimals: many near-halves
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.16e", std::fabs(v));
    const std::string d17 = std::string(1, buf[0]) + std::string(buf + 2, 16);
    const int point = std::atoi(buf + 19) + 1;
    for (char conv : {'e', 'f', 'g'}) {
      for (int p = 0; p <= 12; ++p) {
        const int kept = conv == 'e' ? p + 1 : conv == 'g' ? std::max(p, 1) : point + p;
        if (kept < 0 || kept > 13) continue;
        const std::string tail = d17.substr(static_cast<size_t>(kept));
        if (tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos) continue;
        const std::string fmt = std::string("%.") + std::to_string(p) + conv;
        char expect[512];
        std::snprintf(expect, sizeof expect, fmt.c_str(), v);
        std::string e = expect;
        const size_t x = e.find('e');
        if (x != std::string::npos && e.size() - x == 4) e.insert(x + 2, "0");
        ASSERT_EQ(ts::format_double(v, conv, p), e) << fmt << " of " << buf;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 40000);
}

TEST(CrtFormat, OtherConversionsBehaveLikePrintf) {
  const FormatCase cases[] = {
      {ts::crt_format("  x%d      %13lg %13lg", 3, 1.5, -2e-7),
       "  x3                1.5       -2e-007"},
      {ts::crt_format("%s=%d;%5.1f%%", "n", -5, 12.34), "n=-5; 12.3%"},
      {ts::crt_format("%x %X %o %u", 255u, 255u, 8u, 4000000000u), "ff FF 10 4000000000"},
      {ts::crt_format("%lld %llu", static_cast<long long>(INT64_MIN),
                       static_cast<unsigned long long>(UINT64_MAX)),
       "-9223372036854775808 18446744073709551615"},
      {ts::crt_format("%zu %td %jd", size_t{42}, ptrdiff_t{-3}, intmax_t{7}), "42 -3 7"},
      {ts::crt_format("%hhd %hd %hu", static_cast<signed char>(-5), static_cast<short>(-3),
                       static_cast<unsigned short>(65535)),
       "-5 -3 65535"},
      {ts::crt_format("%-5d|%05d|%+d", 42, 42, 42), "42   |00042|+42"},
      {ts::crt_format("%c%c", 'o', 'k'), "ok"},
      {ts::crt_format("%.3s|%6s|%-6s|", "abcdef", "ab", "ab"), "abc|    ab|ab    |"},
      {ts::crt_format("%ls", L"wide"), "wide"},
      {ts::crt_format("100%%"), "100%"},
      {ts::crt_format("no conversions"), "no conversions"},
      {ts::crt_format("%s", std::string(1000, 'x').c_str()), std::string(1000, 'x')},
      {ts::crt_format("%.400f", 1.0), "1." + std::string(400, '0')},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(c.got, c.expected);
  EXPECT_EQ(ts::crt_format("%p", static_cast<void*>(nullptr)), "(nil)");
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
TEST(CrtFormat, OddFormatsAreSafe) {
  int sink = 7;
  EXPECT_EQ(ts::crt_format("a%nb", &sink), "ab");  // %n stores nothing
  EXPECT_EQ(sink, 7);
  EXPECT_EQ(ts::crt_format("%y %d", 5), "%y 5");
  EXPECT_EQ(ts::crt_format("end %"), "end %");
  EXPECT_EQ(ts::crt_format(nullptr), "");
}
#pragma GCC diagnostic pop

std::string via_va_list(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = ts::crt_vformat(format, args);
  va_end(args);
  return s;
}

TEST(CrtFormat, VaListForm) {
  EXPECT_EQ(via_va_list("%d:%.2E", 2, 0.5), "2:5.00E-001");
}

TEST(FormatDouble, Conversions) {
  const FormatCase cases[] = {
      {ts::format_double(1234.5, 'E', 3), "1.235E+003"},
      {ts::format_double(1e-5, 'g'), "1e-005"},
      {ts::format_double(1e-5, 'g', -1), "1e-005"},
      {ts::format_double(0.5, 'f', 2), "0.50"},
      {ts::format_double(2.0, 'G', 15), "2"},
      {ts::format_double(1.5e4, 'e', 1), "1.5e+004"},
      {ts::format_double(-0.0, 'g', 6), "-0"},
      {ts::format_double(1.0, 'a', 0), "0x1p+0"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(c.got, c.expected);
  EXPECT_THROW(ts::format_double(1.0, 'd', 2), std::invalid_argument);
  EXPECT_THROW(ts::format_double(1.0, '\0', 2), std::invalid_argument);
}

}  // namespace
