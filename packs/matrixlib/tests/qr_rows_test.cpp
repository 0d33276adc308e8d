// The pack-table records of "genvals", "genvecs", "geninv", "qr", "rank" and "rref", read as
// the function manager reads them, and calls through those records.
#include <cstring>
#include <string>
#include <vector>

#include "entries.h"
#include "matrixlib/pack_table.h"
#include "norms_test_fixture.h"
#include "testsupport/pack_table.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace norms_test {
namespace {

// The pack's exported objects, read through the module (they have protected visibility).
sCons& TOLLIST = ts::testing::pack_data<sCons>("matrixlib", "TOLLIST");
sCons& ORIGINLIST = ts::testing::pack_data<sCons>("matrixlib", "ORIGINLIST");
sCons& BOTHLIST = ts::testing::pack_data<sCons>("matrixlib", "BOTHLIST");

std::span<const sXfnFuncInfo> table() { return ts::testing::pack_tables("matrixlib").classic; }

int position_of(const char* name) {
  const auto t = table();
  for (size_t k = 0; k < t.size(); ++k)
    if (std::strcmp(t[k].english_name->data.val, name) == 0) return static_cast<int>(k);
  return -1;
}

TEST(QrPackRows, Records) {
  struct Row {
    const char* name;
    sFunctionInfo* signature;
    sCons* hidden;
    XfnEntryPoint entry;
    const char* unit;
    bool unit_counts_nul;
  };
  const Row rows[] = {
      {"genvals", &val_Any_Any_to_Any, nullptr, xfn_entry(&genvals), "-DimsLikeDiv", true},
      {"genvecs", &val_Any_Any_to_Any, nullptr, xfn_entry(&genvecs),
       " (%lambda(a b)( -EqDimsDimless a ) ) ", false},
      {"geninv", &val_Any_Any_to_Mat, &TOLLIST, xfn_entry(&geninv),
       " (%lambda (a)( -DimsLikePower a -1 ) ) ", false},
      {"qr", &val_Any_to_Any, nullptr, xfn_entry(&qr), " (-lambda (a) (%DimsLikeRoot a 2) ) ",
       false},
      {"rank", &val_Any_to_Any, nullptr, xfn_entry(&rank), "-EqDimsDimless", true},
      {"rref", &val_Any_to_Mat, nullptr, xfn_entry(&rref), "-VDimless", true},
  };
  ASSERT_GT(table().size(), 0u);
  int previous = -1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int k = position_of(row.name);
    ASSERT_GE(k, 0);
    EXPECT_GT(k, previous);  // in table order
    previous = k;
    const sXfnFuncInfo& r = table()[k];
    EXPECT_EQ(r.fun_info, row.signature);
    EXPECT_EQ(r._hidden_args, row.hidden);
    EXPECT_EQ(r._flags, 12);
    EXPECT_EQ(r.Execute, row.entry);
    EXPECT_EQ(r._ignore_vectorize, nullptr);
    EXPECT_STREQ(r._Unit->data.val, row.unit);
    EXPECT_EQ(r._Unit->data.len,
              static_cast<int32_t>(std::strlen(row.unit) + (row.unit_counts_nul ? 1 : 0)));
  }
  // The neighbours in the complete table.
  const std::vector<std::pair<const char*, const char*>> before = {
      {"eigenvec", "genvals"}, {"geninv", "lsolve"}, {"normi", "qr"}, {"rref", "svd"}};
  for (const auto& [first, second] : before) {
    const int a = position_of(first);
    const int b = position_of(second);
    if (a >= 0 && b >= 0) {
      EXPECT_LT(a, b) << first << " / " << second;
    }
  }
}

TEST_F(MatrixTest, QrRowsCallTheirEntries) {
  auto record = [](const char* name) -> const sXfnFuncInfo& { return table()[position_of(name)]; };
  ASSERT_GE(position_of("geninv"), 0);
  ASSERT_GE(position_of("rank"), 0);

  // geninv receives TOL after the matrix.
  Anyval* args[2] = {value(matrix(2, 2, {2, 0, 0, 0})), number(1e-3)};
  const aMatrix* x = matrix_of(xfn_invoke(record("geninv"), &ctx_, 2, args));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(re_at(x, 0, 0), 0.5);

  args[0] = value(matrix(2, 2, {1, 2, 2, 4}));
  EXPECT_EQ(real_of(xfn_invoke(record("rank"), &ctx_, 1, args)), 1.0);

  args[0] = value(matrix(1, 1, {2}));
  args[1] = value(matrix(1, 1, {4}));
  const aMatrix* l = matrix_of(xfn_invoke(record("genvals"), &ctx_, 2, args));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(re_at(l, 0, 0), 0.5);
}

}  // namespace
}  // namespace norms_test
