// Data sources, the browsing session and its catalog listings against the SQLite ODBC driver;
// the order of chosen columns.
#include <gtest/gtest.h>

#include <algorithm>

#include "odbc_fixture.h"
#include "odbcread/browsing.h"

namespace {

using odbctest::OdbcFixture;
using Names = std::vector<std::string>;

bool has(const Names& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class Browsing : public OdbcFixture {};

TEST_F(Browsing, DataSourcesOfUserAndSystemConfiguration) {
  Names names{"kept"};
  ASSERT_TRUE(odbcread::EnumerateDataSources(names));
  EXPECT_EQ(names.front(), "kept");  // appended to
  EXPECT_TRUE(has(names, "tsdata"));
  EXPECT_TRUE(has(names, "tsuser"));
  // Listed whole (31 characters), so that the name listed is one that connects.
  EXPECT_TRUE(has(names, "a_source_name_of_thirty_one_chr"));
  EXPECT_TRUE(odbcread::IsListedDataSource("tsuser"));
  EXPECT_FALSE(odbcread::IsListedDataSource("tsdat"));
  EXPECT_FALSE(odbcread::IsListedDataSource(""));
}

TEST_F(Browsing, ConnectsOnlyToListedSources) {
  struct Case {
    const char* dsn;
    const char* password;
    bool opens;
  };
  const Case cases[] = {
      {"tsdata", "", true},
      {"a_source_name_of_thirty_one_chr", "", true},
      {"tsdata", "p;DRIVER=/tmp/x.so;w}", true},  // a password stays a value
      {"nosuch", "", false},
      {"", "", false},
      {"tsdata;DRIVER=/tmp/x.so", "", false},
      {"tsdata};DRIVER={/tmp/x.so", "", false},
  };
  for (const Case& c : cases) {
    odbcread::BrowsingSession session;
    EXPECT_EQ(session.ConnectSession(c.dsn, "user", c.password), c.opens) << c.dsn;
    EXPECT_EQ(session.connected(), c.opens);
    if (!c.opens) {
      EXPECT_FALSE(session.last_error().empty());
    }
  }
}

TEST_F(Browsing, ConnectTwiceKeepsTheSessionAndDisconnectCloses) {
  odbcread::BrowsingSession session;
  ASSERT_TRUE(session.ConnectSession("tsdata", "", ""));
  EXPECT_TRUE(session.ConnectSession("nosuch", "", ""));  // already open: nothing done
  session.DisconnectSession();
  EXPECT_FALSE(session.connected());
  session.DisconnectSession();
  EXPECT_EQ(session.ListTables(), 0);
  EXPECT_FALSE(session.ConnectSession("nosuch", "", ""));
}

TEST_F(Browsing, TablesButNoViews) {
  odbcread::BrowsingSession session;
  ASSERT_TRUE(session.ConnectSession("tsuser", "", ""));
  EXPECT_EQ(session.ListTables(), 6);
  Names tables = session.tables();
  std::sort(tables.begin(), tables.end());
  EXPECT_EQ(tables, (Names{"a_b", "axb", "empty", "long_text", "measures", "odd \"name\""}));
  EXPECT_FALSE(has(tables, "heavy"));
}

TEST_F(Browsing, ColumnsByTypeRules) {
  odbcread::BrowsingSession session;
  ASSERT_TRUE(session.ConnectSession("tsdata", "", ""));
  EXPECT_EQ(session.ListColumns("measures", true), 7);
  EXPECT_EQ(session.listed_table(), "measures");
  EXPECT_EQ(session.listed_columns(),
            (Names{"id", "weight", "label", "price", "taken", "day", "big"}));  // never "photo"
  EXPECT_EQ(session.ListColumns("measures", false), 5);
  EXPECT_EQ(session.listed_columns(), (Names{"id", "weight", "label", "price", "big"}));
  // "_" is no pattern here: only a_b's own column.
  EXPECT_EQ(session.ListColumns("a_b", true), 1);
  EXPECT_EQ(session.listed_columns(), Names{"p"});
  EXPECT_EQ(session.ListColumns("nosuch", true), 0);
  EXPECT_EQ(session.listed_table(), "nosuch");
}

TEST(ReconcileFieldOrder, KeepsOrderAppendsNewRemovesGone) {
  struct Case {
    Names order, chosen, expected;
  };
  const Case cases[] = {
      {{"b", "a", "c"}, {"a", "d", "b"}, {"b", "a", "d"}},
      {{}, {"x", "y"}, {"x", "y"}},
      {{"x", "y"}, {}, {}},
      {{"A", "a"}, {"a"}, {"a"}},  // exact comparison
      {{"c", "b", "a"}, {"a", "b", "c"}, {"c", "b", "a"}},
  };
  for (const Case& c : cases) {
    Names order = c.order;
    EXPECT_EQ(odbcread::ReconcileFieldOrder(order, c.chosen), static_cast<int>(c.chosen.size()));
    EXPECT_EQ(order, c.expected);
  }
}

}  // namespace
