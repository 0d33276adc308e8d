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
  int named = 0, masks = 0, tols = 0;
  const sCons& tollist = ts::testing::pack_data<sCons>("statistical", "TOLLIST");
  for (const sXfnFuncInfo& r : t.classic) {
    EXPECT_NE(r.fun_info, nullptr);
    EXPECT_NE(r._Unit, nullptr);
    ASSERT_NE(r.english_name, nullptr);
    ++named;
    EXPECT_NE(r.Execute, nullptr) << r.english_name->data.val;
    masks += r._ignore_vectorize != nullptr;
    tols += r._hidden_args == &tollist;
  }
  EXPECT_EQ(named, 106);
  EXPECT_EQ(masks, 3);  // linterp, medsmooth, interp
  EXPECT_EQ(tols, 5);   // genfit, pwrfit, sinfit, logfit, lgsfit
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
                      {99, "logfit", 4, nullptr, true},     {105, "Seed", 0, nullptr, false},
                      {3, "Stdev", 4, nullptr, false},      {5, "Var", 4, nullptr, false},
                      {9, "histogram", 4, nullptr, false},  {17, "ksmooth", 4, nullptr, false},
                      {18, "dexp", 0, nullptr, false},      {33, "dweibull", 0, nullptr, false},
                      {66, "bspline", 4, nullptr, false},   {69, "cspline", 4, nullptr, false},
                      {70, "interp", 16, "1110", false},    {71, "interp_m", 0, nullptr, false},
                      {76, "linfit", 4, nullptr, false},    {95, "genfit", 4, nullptr, true},
                      {96, "expfit", 4, nullptr, false},    {100, "lgsfit", 4, nullptr, true},
                      {101, "dhypergeom", 0, nullptr, false}};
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
