// The pack's table as the function manager reads it.
#include <cstring>

#include "statistical_fixture.h"
#include "values/signatures.h"

namespace stat_test {
namespace {

TEST(StatisticsTable, HasItsRecordsInPlace) {
  const ts::testing::PackTables t = ts::testing::pack_tables("statistical");
  ASSERT_EQ(t.classic.size(), 106u);
  EXPECT_TRUE(t.newer.empty());
  int named = 0;
  for (const sXfnFuncInfo& r : t.classic) {
    EXPECT_NE(r.fun_info, nullptr);
    EXPECT_NE(r._Unit, nullptr);
    if (r.english_name == nullptr) {
      EXPECT_EQ(r.Execute, nullptr);  // a function of the pack still to come
      continue;
    }
    ++named;
    EXPECT_NE(r.Execute, nullptr) << r.english_name->data.val;
  }
  EXPECT_EQ(named, 72);
  struct Row {
    size_t index;
    const char* name;
    uint8_t flags;
    const char* mask;
    bool tol;
  };
  const Row rows[] = {{0, "mean", 4, nullptr, false},       {14, "linterp", 16, "110", false},
                      {15, "medsmooth", 16, "10", false},   {45, "pnorm", 0, nullptr, false},
                      {61, "qnorm", 0, nullptr, false},     {91, "runif", 0, nullptr, false},
                      {94, "loess", 4, nullptr, false},     {97, "pwrfit", 4, nullptr, true},
                      {99, "logfit", 4, nullptr, true},     {105, "Seed", 0, nullptr, false}};
  const sCons& tollist = ts::testing::pack_data<sCons>("statistical", "TOLLIST");
  for (const Row& r : rows) {
    const sXfnFuncInfo& rec = t.classic[r.index];
    ASSERT_NE(rec.english_name, nullptr) << r.index;
    EXPECT_STREQ(rec.english_name->data.val, r.name);
    EXPECT_EQ(rec._flags, r.flags) << r.name;
    if (r.mask == nullptr) {
      EXPECT_EQ(rec._ignore_vectorize, nullptr) << r.name;
    } else {
      EXPECT_STREQ(rec._ignore_vectorize, r.mask);
    }
    EXPECT_EQ(rec._hidden_args, r.tol ? &tollist : nullptr) << r.name;
  }
  EXPECT_STREQ(reinterpret_cast<const sString*>(tollist._hd) != nullptr
                   ? reinterpret_cast<const sIdentifier*>(tollist._hd)->_name->data.val
                   : "",
               "TOL");
  EXPECT_STREQ(t.classic[4]._Unit->data.val,
               " (-lambda (-REST args) (-DimsLikePower (apply -EqDims args) 2 ) ) ");
}

}  // namespace
}  // namespace stat_test
