// Texts for the driver manager and the driver: worksheet text stays a value, a name or one
// expression; and day numbers of dates.
#include "odbcread/query_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionText, ValuesStayValues) {
  EXPECT_EQ(odbcread::connection_text("sales", "ann", "pw"), "DSN=sales;UID=ann;PWD=pw");
  EXPECT_EQ(odbcread::connection_text("sales", "", " pw"), "DSN=sales;UID=;PWD={ pw}");
  // A value that tries to name a driver library stays inside its braces.
  EXPECT_EQ(odbcread::connection_text("x;DRIVER=/tmp/evil.so", "u}", ""),
            "DSN={x;DRIVER=/tmp/evil.so};UID={u}}};PWD=");
}

TEST(QuotedName, QuoteCharactersAndDriversWithoutOne) {
  struct Case {
    const char* name;
    char quote;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"price", '"', "\"price\""},
      {"unit \"net\"", '"', "\"unit \"\"net\"\"\""},
      {"a`b", '`', "`a``b`"},
      {"price", ' ', " price "},
      {"price_2", '\0', " price_2 "},
      {"two words", ' ', std::nullopt},
      {"x FROM t; DROP TABLE t", ' ', std::nullopt},
      {"", ' ', std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(odbcread::quoted_name(c.name, c.quote), c.expected) << c.name;
}

TEST(Condition, OneExpressionOnly) {
  struct Case {
    const char* text;
    bool one;
  };
  const Case cases[] = {
      {"price > 3 AND name = 'a;b'", true},
      {"name = 'it''s -- fine'", true},
      {"\"odd;name\" = 1", true},
      {"price > 3; DELETE FROM t", false},
      {"price > 3 -- rest", false},
      {"price > 3 /* rest */", false},
      {"name = 'open", false},
  };
  for (const Case& c : cases) EXPECT_EQ(odbcread::is_one_expression(c.text), c.one) << c.text;
}

TEST(SelectText, BuildsOrRefuses) {
  EXPECT_EQ(odbcread::select_text({"a", "b c"}, "t", '"', true, "a > 1"),
            "SELECT \"a\",\"b c\" FROM \"t\" WHERE a > 1");
  EXPECT_EQ(odbcread::select_text({"a"}, "t", ' ', false, "a > 1"), "SELECT  a  FROM  t ");
  EXPECT_EQ(odbcread::select_text({"a"}, "t", '"', true, ""), "SELECT \"a\" FROM \"t\"");
  EXPECT_EQ(odbcread::select_text({"a"}, "t", '"', true, "1=1; DROP TABLE t"), std::nullopt);
  EXPECT_EQ(odbcread::select_text({"a b"}, "t", ' ', false, ""), std::nullopt);
  EXPECT_EQ(odbcread::select_text({}, "t", '"', false, ""), std::nullopt);
}

TEST(DayNumber, DatesAndTimes) {
  EXPECT_DOUBLE_EQ(odbcread::day_number(1899, 12, 30, 0, 0, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(odbcread::day_number(1900, 1, 1, 12, 0, 0, 500000000), 2.5 + 0.5 / 86400);
  EXPECT_DOUBLE_EQ(odbcread::day_number(2000, 2, 29, 6, 0, 0, 0), 36585.25);
  EXPECT_DOUBLE_EQ(odbcread::day_number(1899, 12, 29, 6, 0, 0, 0), -1.25);
  EXPECT_EQ(odbcread::day_number(2001, 2, 29, 0, 0, 0, 0), 0.0);  // no such date
  EXPECT_EQ(odbcread::day_number(2001, 13, 1, 0, 0, 0, 0), 0.0);
}

}  // namespace
