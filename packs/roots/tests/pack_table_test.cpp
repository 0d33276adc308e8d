// The roots pack's table, its exported objects and its registration.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/module.h"
#include "testsupport/pack_table.h"
#include "values/identifier_tables.h"
#include "values/pack_protocol.h"

namespace {

TEST(RootsPackTable, ThreeRecordsWithTheirRulesAndMasks) {
  const ts::testing::PackTables t = ts::testing::pack_tables("roots");
  ASSERT_EQ(t.classic.size(), 3u);
  EXPECT_TRUE(t.newer.empty());
  const char* names[] = {"root", "root_bracketed", "polyroots"};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_STREQ(t.classic[k].english_name->data.val, names[k]);
    EXPECT_EQ(t.classic[k].english_name->data.len, static_cast<int>(std::strlen(names[k]) + 1));
    EXPECT_EQ(t.classic[k]._hidden_args, nullptr);
  }
  EXPECT_TRUE(xfn_is_variable_arity(t.classic[0]));
  EXPECT_EQ(xfn_arity(t.classic[2]), 2);
  EXPECT_EQ(t.classic[2]._flags, 4);
  EXPECT_STREQ(t.classic[0]._ignore_vectorize, "anyval num");
  EXPECT_STREQ(t.classic[2]._ignore_vectorize, "matrix, matrix");
  const sString* rule = t.classic[0]._Unit;
  EXPECT_STREQ(rule->data.val, " (-lambda (a b c) (-sequence ((a b) b)) ) ");
  EXPECT_EQ(rule->data.len, static_cast<int>(std::strlen(rule->data.val)));
  EXPECT_EQ(t.classic[2]._Unit, nullptr);
}

TEST(RootsPackTable, TolListIsExportedAndTheSecantSearchIsTheValueLayers) {
  const sCons& tol = ts::testing::pack_data<sCons>("roots", "TOLLIST");
  EXPECT_EQ(tol._hd, reinterpret_cast<sAnyval*>(TOL_sUnIdent));
  EXPECT_EQ(tol._tl, nullptr);
  EXPECT_EQ(ts::module_symbol<void*>(LoadLibraryA("roots"), "_Z11root_secantP14XfnCallContextPF10scalar_valS0_S1_PP6AnyvalES3_S3_"),
            nullptr);
  EXPECT_NE(ts::module_symbol<void*>(LoadLibraryA("valueops"), "_Z11root_secantP14XfnCallContextPF10scalar_valS0_S1_PP6AnyvalES3_S3_"),
            nullptr);
}

}  // namespace
