// One read of a table through the SQLite ODBC driver, checked against python3's sqlite3
// reading the same database file.
#include "odbcread/table_read.h"
#include "odbcread/read_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "lwfc/text_cells.h"
#include "odbc_fixture.h"
#include "platform/com_object.h"
#include "platform/registry.h"
#include "testsupport/scoped_home.h"

namespace {

using odbctest::OdbcFixture;
using Names = std::vector<std::string>;

class TableRead : public OdbcFixture {
 protected:
  static odbcread::ReadSettings settings(Names fields, const std::string& table = "measures") {
    odbcread::ReadSettings s;
    s.dsn = "tsdata";
    s.table = table;
    s.fields = std::move(fields);
    return s;
  }

  // The matrix (from row `first` on) against python's reading of `select`.
  static void expect_reference(const odbcread::ReadMatrix& m, int first, const std::string& select,
                               const std::string& kinds) {
    const std::vector<std::string> expected = reference(select, kinds);
    ASSERT_EQ(expected.size(), static_cast<size_t>(m.rows - first) * m.columns);
    size_t i = 0;
    for (int r = first; r < m.rows; ++r)
      for (int c = 0; c < m.columns; ++c, ++i) {
        const odbcread::Cell& cell = m.at(r, c);
        const std::string& want = expected[i];
        if (want[0] == 'T') {
          EXPECT_TRUE(cell.is_text) << r << "," << c;
          EXPECT_EQ(cell.text, want.substr(2)) << r << "," << c;
        } else {
          EXPECT_FALSE(cell.is_text) << r << "," << c << " " << cell.text;
          EXPECT_DOUBLE_EQ(cell.number, std::strtod(want.c_str() + 2, nullptr)) << r << "," << c;
        }
      }
  }
};

TEST_F(TableRead, EveryKindOfColumnAgainstPython) {
  odbcread::ReadMatrix m;
  std::string error;
  ASSERT_TRUE(odbcread::read_table(
      settings({"id", "weight", "label", "price", "taken", "day", "big"}), m, error))
      << error;
  ASSERT_EQ(m.rows, 4);
  ASSERT_EQ(m.columns, 7);
  // integers and reals as numbers, nulls 0, texts (also "42") as texts, decimals and 64-bit
  // integers as texts, dates and timestamps as day numbers.
  expect_reference(m, 0, "SELECT id, weight, label, price, taken, day, big FROM measures", "nnttddt");
  // 1 January 1900 12:00:00.5.
  EXPECT_DOUBLE_EQ(m.at(0, 4).number, 2.5 + 0.5 / 86400);
  EXPECT_EQ(m.at(0, 6).text, "9007199254740993");  // not rounded through a double
  EXPECT_EQ(m.at(1, 2).text, "42");
}

TEST_F(TableRead, LabelsConditionAndOrder) {
  auto s = settings({"label", "id"});
  s.label_columns = true;
  s.use_condition = true;
  s.condition = "weight > 0 OR label = 'it''s; -- not a comment'";
  odbcread::ReadMatrix m;
  std::string error;
  ASSERT_TRUE(odbcread::read_table(s, m, error)) << error;
  ASSERT_EQ(m.rows, 3);
  EXPECT_TRUE(m.at(0, 0).is_text);
  EXPECT_EQ(m.at(0, 0).text, "label");
  EXPECT_EQ(m.at(0, 1).text, "id");
  expect_reference(m, 1, "SELECT label, id FROM measures WHERE weight > 0", "tn");

  s.use_condition = false;  // the text stays but is not used
  ASSERT_TRUE(odbcread::read_table(s, m, error)) << error;
  EXPECT_EQ(m.rows, 5);
  s.use_condition = true;
  s.condition.clear();
  ASSERT_TRUE(odbcread::read_table(s, m, error)) << error;
  EXPECT_EQ(m.rows, 5);
}

TEST_F(TableRead, NoRows) {
  odbcread::ReadMatrix m;
  std::string error;
  auto s = settings({"a", "b"}, "empty");
  ASSERT_TRUE(odbcread::read_table(s, m, error)) << error;
  ASSERT_EQ(m.rows, 1);
  ASSERT_EQ(m.columns, 1);
  EXPECT_EQ(m.at(0, 0).text, odbcread::NO_RECORDS_TEXT);
  s.label_columns = true;
  ASSERT_TRUE(odbcread::read_table(s, m, error)) << error;
  ASSERT_EQ(m.rows, 1);
  ASSERT_EQ(m.columns, 2);
  EXPECT_EQ(m.at(0, 1).text, "b");
}

TEST_F(TableRead, NamesNeedingQuotes) {
  odbcread::ReadMatrix m;
  std::string error;
  ASSERT_TRUE(odbcread::read_table(settings({"x"}, "odd \"name\""), m, error)) << error;
  ASSERT_EQ(m.rows, 1);
  EXPECT_EQ(m.at(0, 0).number, 7);
}

TEST_F(TableRead, TextLongerThanOnePiece) {
  odbcread::ReadMatrix m;
  std::string error;
  ASSERT_TRUE(odbcread::read_table(settings({"t"}, "long_text"), m, error)) << error;
  expect_reference(m, 0, "SELECT t FROM long_text", "t");
  EXPECT_EQ(m.at(0, 0).text.size(), 10000u);
}

TEST_F(TableRead, RefusedAndFailingReadsSendNothing) {
  struct Case {
    const char* what;
    odbcread::ReadSettings s;
  };
  auto with = [](odbcread::ReadSettings s, auto change) {
    change(s);
    return s;
  };
  const Case cases[] = {
      {"unlisted source", with(settings({"id"}), [](auto& s) { s.dsn = "nosuch"; })},
      {"driver in the source",
       with(settings({"id"}), [](auto& s) { s.dsn = "tsdata;DRIVER=/tmp/x.so"; })},
      {"no fields", settings({})},
      {"unknown field", settings({"id", "nosuch"})},
      {"unknown table", settings({"id"}, "nosuch")},
      {"second statement", with(settings({"id"}), [](auto& s) {
         s.use_condition = true;
         s.condition = "1=1; DROP TABLE measures";
       })},
      {"comment", with(settings({"id"}), [](auto& s) {
         s.use_condition = true;
         s.condition = "1=1 -- rest";
       })},
  };
  for (const Case& c : cases) {
    odbcread::ReadMatrix m;
    m.rows = -7;
    std::string error;
    EXPECT_FALSE(odbcread::read_table(c.s, m, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(m.rows, -7) << c.what;  // untouched
  }
  // Still there.
  odbcread::ReadMatrix m;
  std::string error;
  EXPECT_TRUE(odbcread::read_table(settings({"id"}), m, error)) << error;
  EXPECT_EQ(m.rows, 4);
}

TEST_F(TableRead, MatrixAsDataObject) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  odbcread::ReadMatrix m;
  std::string error;
  auto s = settings({"id", "label"});
  s.label_columns = true;
  ASSERT_TRUE(odbcread::read_table(s, m, error)) << error;
  ts::ComPtr<ILWDataType> data;
  ASSERT_EQ(odbcread::make_data_object(m, &data), S_OK);
  tagLWDATABOUNDS bounds[2] = {};
  ASSERT_EQ(data->GetBounds(bounds), S_OK);
  EXPECT_EQ(bounds[0].lUBound - bounds[0].lLBound + 1, 2);  // columns
  EXPECT_EQ(bounds[1].lUBound - bounds[1].lLBound + 1, 5);  // rows
  ts::ComPtr<ILWStringData> strings;
  ASSERT_EQ(data.QueryInterface(strings), S_OK);
  char text[64] = {};
  ASSERT_EQ(strings->GetString(0, 1, text, sizeof text), S_OK);
  EXPECT_STREQ(text, "label");
  ASSERT_EQ(strings->GetString(1, 1, text, sizeof text), S_OK);
  EXPECT_STREQ(text, "alpha");
  int32_t is_string = 1;
  strings->IsString(3, 1, &is_string);  // a null text: 0
  EXPECT_EQ(is_string, 0);
  double* plane = nullptr;
  ASSERT_EQ(data->Lock(&plane), S_OK);
  EXPECT_EQ(plane[1], 1.0);  // (1, 0), column-major
  EXPECT_EQ(plane[4], 4.0);
  EXPECT_EQ(plane[5 + 3], 0.0);
  data->Unlock();
  EXPECT_EQ(odbcread::make_data_object(odbcread::ReadMatrix{}, &data), E_INVALIDARG);
}

TEST(QueryTimeoutSetting, ReadFromPreferences) {
  ts::testing::ScopedHome home;
  EXPECT_EQ(odbcread::query_timeout_setting(), -1);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary 11\\Preferences", 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD seconds = 30;
  RegSetValueExA(key, "ODBCQueryTimeout", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seconds),
                 sizeof seconds);
  RegCloseKey(key);
  EXPECT_EQ(odbcread::query_timeout_setting(), 30);
}

}  // namespace

namespace {

TEST_F(TableRead, StepSendsOrShowsTheReason) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  std::vector<std::string> messages;
  auto sink = [&](const std::string& text) { messages.push_back(text); };
  odbcread::ReadSettings s;
  s.dsn = "tsdata";
  s.table = "measures";
  s.fields = {"id"};
  odbcread::StepResult r = odbcread::run_read_step(s, sink);
  EXPECT_TRUE(r.answer);
  ASSERT_NE(r.value, nullptr);
  r.value->Release();
  EXPECT_TRUE(messages.empty());

  s.table = "nosuch";
  r = odbcread::run_read_step(s, sink);
  EXPECT_TRUE(r.answer);  // complete, nothing sent
  EXPECT_EQ(r.value, nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("nosuch"), std::string::npos);
}

}  // namespace
