#include "valuehelpers/list_operations.h"

#include <gtest/gtest.h>

#include "testsupport/template_test_support.h"
#include "testsupport/value_cast.h"

namespace {

using template_test::show;
using ts::testing::value;

class ListOperations : public ::testing::Test {
 protected:
  Anyval* list(Cons* cells) { return value(aList::mk(&alloc_, cells, 0)); }
  Anyval* error() { return value(aError::mk(&alloc_, "bad", 0, 0, nullptr, nullptr)); }
  Cons* numbers(int n) {
    ts::gc_vector<Anyval*> heads;
    for (int k = 1; k <= n; ++k) heads.push_back(make_.num(k));
    return make_.chain(heads);
  }

  ts::testing::TestAllocator alloc_;
  template_test::Values make_{&alloc_};
};

TEST_F(ListOperations, LengthNthAndReversal) {
  Cons* abc = make_.chain({make_.id("a"), make_.id("b"), make_.id("c")});
  EXPECT_EQ(cons_length(abc), 3);
  EXPECT_EQ(cons_length(nullptr), 0);
  EXPECT_EQ(show(cons_nth(abc, -1)), "a");
  EXPECT_EQ(show(cons_nth(abc, 0)), "a");
  EXPECT_EQ(show(cons_nth(abc, 2)), "c");
  EXPECT_EQ(cons_nth(abc, 3), nullptr);
  EXPECT_EQ(cons_nth(nullptr, 0), nullptr);

  EXPECT_EQ(show(list(cons_reverse_copy(&alloc_, abc))), "(c b a)");
  EXPECT_EQ(show(list(abc)), "(a b c)") << "the copy leaves the chain alone";
  Cons* last = abc->tl()->tl();
  EXPECT_EQ(cons_reverse_in_place(abc), last);
  EXPECT_EQ(show(list(last)), "(c b a)");
  EXPECT_EQ(cons_reverse_copy(&alloc_, nullptr), nullptr);
  EXPECT_EQ(cons_reverse_in_place(nullptr), nullptr);
}

TEST_F(ListOperations, ListsFromValuesKeepTheirOrder) {
  aList* l = make_list(&alloc_, 7, 3, make_.num(1), make_.id("x"), make_.str("s"));
  EXPECT_EQ(show(value(l)), "(1 x \"s\")");
  EXPECT_EQ(l->_error, 7);
  Anyval* items[] = {make_.id("p"), make_.id("q")};
  EXPECT_EQ(show(value(make_list_from_array(&alloc_, 0, 2, items))), "(p q)");
  EXPECT_EQ(make_list(&alloc_, 0, 0)->_list, nullptr);
}

TEST_F(ListOperations, PairsWithErrors) {
  Anyval* e1 = error();
  Anyval* e2 = error();
  Anyval* one = make_.num(1);
  const struct {
    Anyval* first;
    Anyval* second;
    bool has_error;
    Anyval* first_error;
  } cases[] = {
      {one, one, false, nullptr}, {one, e2, true, e2}, {e1, e2, true, e1},
      {e1, one, true, e1},        {nullptr, one, true, nullptr}, {one, nullptr, true, nullptr},
  };
  for (const auto& c : cases) {
    Anyval* pair = value(aPair::mk(&alloc_, c.first, c.second));
    EXPECT_EQ(pair_has_error(pair), c.has_error);
    EXPECT_EQ(pair_first_error(pair), c.first_error);
  }
  EXPECT_FALSE(pair_has_error(nullptr));
  EXPECT_FALSE(pair_has_error(e1)) << "no pair";
  EXPECT_EQ(pair_first_error(e1), nullptr);
}

TEST(FileOutputFunctions, ExactNamesOnly) {
  for (const char* name : {"WRITE", "WRITEWAV", "WRITEPRN", "WRITEBMP", "WRITERGB", "WRITE_HLS", "WRITE_HSV",
                           "WRITE_BMP", "WRITE_RGB", "WRITERAW", "VIEW", "VIEW_RGB", "VIEW_PSEUDO", "VIEW_HLS",
                           "VIEW_HSV", "WRITEBIN"})
    EXPECT_TRUE(is_file_output_function(name)) << name;
  for (const char* name : {"write", "WRITE ", "READ", "", "VIEWS", "WRITEPRN2"})
    EXPECT_FALSE(is_file_output_function(name)) << name;
  EXPECT_FALSE(is_file_output_function(nullptr));
}

TEST_F(ListOperations, RelinkToColumnOrder) {
  const struct {
    int rows, cols, cells;
    const char* shown;
  } cases[] = {
      {2, 3, 6, "(1 4 2 5 3 6)"},
      {3, 2, 6, "(1 3 5 2 4 6)"},
      {3, 3, 9, "(1 4 7 2 5 8 3 6 9)"},
      {2, 2, 5, "(1 3 2 4)"},  // cells beyond rows x cols are cut off
      {1, 4, 4, "(1 2 3 4)"},  // one row or column: unchanged
      {4, 1, 4, "(1 2 3 4)"},
      {2, 3, 5, "(1 2 3 4 5)"},  // too few cells: unchanged
  };
  for (const auto& c : cases) {
    Cons* first = numbers(c.cells);
    relink_to_column_order(c.rows, c.cols, first);
    EXPECT_EQ(show(list(first)), c.shown) << c.rows << " x " << c.cols;
  }
  relink_to_column_order(2, 2, nullptr);
}

}  // namespace
