#include "sheetmath/answer_display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/numerical_format.h"
#include "sheetmath/chem_var_table.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "testsupport/collector_test.h"
#include "testsupport/scoped_home.h"
#include "tree_print.h"
#include "valueops/parse_anyval.h"
#include "valuehelpers/registry_dword.h"

namespace {

class AnswerDisplay : public ts::testing::CollectorTest {
 protected:
  void SetUp() override {
    CollectorTest::SetUp();
    reset_node_display_limit();
  }
  void TearDown() override { reset_node_display_limit(); }

  // A sum of n names: n leaves.
  Anyval* sum_of(int n) {
    std::string text;
    for (int i = 1; i < n; ++i) text += "(%plus x" + std::to_string(i) + " ";
    text += "x" + std::to_string(n) + std::string(static_cast<size_t>(n - 1), ')');
    Anyval* v = parseAnyval(gc_, text.c_str());
    EXPECT_NE(v, nullptr);
    return v;
  }

  bovStruct shown(const Anyval* v) { return build_ovalue_answer(v, {nullptr, gc_, nullptr, &chemistry_}, &format_); }

  NumericalFormat format_;
  ChemVarTable chemistry_;
};

TEST_F(AnswerDisplay, AnswersUpToTheLimitShowAndLargerOnesSayTooLarge) {
  bovStruct fits = shown(sum_of(600));
  ASSERT_NE(fits.node, nullptr);
  EXPECT_EQ(fits.text, nullptr);
  EXPECT_EQ(fits.node->NTYPE(), nw::PLUS);
  selltree(fits.node);

  bovStruct large = shown(sum_of(601));
  ASSERT_NE(large.node, nullptr);
  EXPECT_EQ(large.node->NTYPE(), nw::NULLO);
  EXPECT_STREQ(large.text, "too large to display");
  selltree(large.node);
}

TEST_F(AnswerDisplay, FailuresGiveAnEmptyPlaceholderNeverNull) {
  // A kernel answer whose text reads as no value.
  Anyval* symbolic = reinterpret_cast<Anyval*>(aSymbolicExpression::mk(gc_, "x+*", 0));
  bovStruct failed = shown(symbolic);
  ASSERT_NE(failed.node, nullptr);
  EXPECT_EQ(failed.node->NTYPE(), nw::NULLO);
  EXPECT_STREQ(failed.text, "MapleFail");
  selltree(failed.node);

  // Without the document's allocator.
  bovStruct bare = build_ovalue_answer(sum_of(2), {}, &format_);
  ASSERT_NE(bare.node, nullptr);
  EXPECT_EQ(bare.node->NTYPE(), nw::NULLO);
  EXPECT_EQ(bare.text, nullptr);
  selltree(bare.node);

  bovStruct number = shown(parseAnyval(gc_, "2.5"));
  EXPECT_EQ(print_tree(number.node), "2.5");
  selltree(number.node);
}

TEST_F(AnswerDisplay, TheLimitIsASettingReadOncePerProcess) {
  ts::testing::ScopedHome home;
  HKEY key = open_registry_subkey("Preferences", KEY_ALL_ACCESS);
  ASSERT_NE(key, nullptr);
  const DWORD ten = 10;
  ASSERT_EQ(RegSetValueExA(key, "NODE_DISPLAY_LIMIT", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&ten),
                           sizeof ten),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(node_display_limit(), 10);
  bovStruct large = shown(sum_of(11));
  EXPECT_STREQ(large.text, "too large to display");
  selltree(large.node);
  // Read once: a changed setting counts only after a reset.
  key = open_registry_subkey("Preferences", KEY_ALL_ACCESS);
  const DWORD twenty = 20;
  RegSetValueExA(key, "NODE_DISPLAY_LIMIT", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&twenty), sizeof twenty);
  RegCloseKey(key);
  EXPECT_EQ(node_display_limit(), 10);
  reset_node_display_limit();
  EXPECT_EQ(node_display_limit(), 20);
}

}  // namespace
