#include "platform/c_locale.h"
#include "platform/crt_format.h"
#include "testsupport/skip.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Switches LC_NUMERIC to an installed locale whose decimal separator is ',' and back.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8",
                                "fr_FR.utf8",  "fr_FR",      "nl_NL.UTF-8", "ru_RU.UTF-8",
                                "es_ES.UTF-8", "it_IT.UTF-8"};
    for (const char* name : candidates) {
      if (std::setlocale(LC_NUMERIC, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0)
        return;
    }
    std::setlocale(LC_NUMERIC, "C");
    TS_SKIP_WITHOUT("a locale with a decimal comma");
  }
  void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
};

TEST_F(CommaLocale, FormattingAndParsingUseTheCLocale) {
  char plain[32];
  std::snprintf(plain, sizeof plain, "%.2f", 1.5);
  ASSERT_STREQ(plain, "1,50");  // the process locale is really in effect
  EXPECT_EQ(ts::crt_format("%.2f %.3E %g", 1.5, 1234.5, 0.25), "1.50 1.235E+003 0.25");
  EXPECT_EQ(ts::format_double(0.5, 'g', 6), "0.5");
  char* end = nullptr;
  const char* text = "2.75x";
  EXPECT_DOUBLE_EQ(ts::crt_strtod(text, &end), 2.75);
  EXPECT_EQ(end, text + 4);
  {
    ts::ScopedCLocale c;
    std::snprintf(plain, sizeof plain, "%.1f", 0.5);
    EXPECT_STREQ(plain, "0.5");
  }
  std::snprintf(plain, sizeof plain, "%.1f", 0.5);
  EXPECT_STREQ(plain, "0,5");  // the scope restored the process locale
}

TEST(ScopedCLocale, RestoresAThreadLocale) {
  const locale_t before = uselocale(static_cast<locale_t>(nullptr));
  {
    ts::ScopedCLocale c;
    EXPECT_EQ(uselocale(static_cast<locale_t>(nullptr)), ts::c_locale());
  }
  EXPECT_EQ(uselocale(static_cast<locale_t>(nullptr)), before);
}

TEST(CrtStrtod, ReadsCNumbers) {
  char* end = nullptr;
  EXPECT_DOUBLE_EQ(ts::crt_strtod("  -1.25e3rest", &end), -1250.0);
  EXPECT_STREQ(end, "rest");
  EXPECT_DOUBLE_EQ(ts::crt_strtod("1,5", &end), 1.0);
  EXPECT_STREQ(end, ",5");
}

}  // namespace
