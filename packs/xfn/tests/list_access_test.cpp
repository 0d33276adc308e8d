// head, tail, subseq and positional access: positions from 0, failures thrown as keys.
#include "valueops/list_access.h"

#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "value_fixture.h"

namespace {

using xfn_test::any;
using xfn_test::thrown_key;

class ListAccess : public xfn_test::ValueTest {
 protected:
  void SetUp() override { abc_ = list({text("a"), text("b"), text("c")}, 5); }
  aList* abc_ = nullptr;
};

TEST_F(ListAccess, HeadAndTail) {
  EXPECT_EQ(head(ctx(), any(abc_)), abc_->_list->_hd);
  Anyval* rest = tail(ctx(), any(abc_));
  ASSERT_EQ(rest->type, List);
  const auto* t = reinterpret_cast<const aList*>(rest);
  EXPECT_EQ(t->_list, abc_->_list->_tl);  // the same cells
  EXPECT_EQ(t->_error, 5);                // the flag word of the list it came from
  EXPECT_EQ(texts(t), (std::vector<std::string>{"b", "c"}));

  Anyval* empty = any(list({}));
  EXPECT_EQ(thrown_key([&] { head(ctx(), empty); }), "empty list");
  EXPECT_EQ(thrown_key([&] { tail(ctx(), empty); }), "empty list");
  EXPECT_EQ(thrown_key([&] { head(ctx(), number(1)); }), "must be sequence");
  EXPECT_EQ(thrown_key([&] { tail(ctx(), text("abc")); }), "must be sequence");
}

struct SubseqCase {
  const char* what;
  std::vector<double> bounds;  // start [, end]
  std::vector<std::string> result;
};

TEST_F(ListAccess, SubseqCountsFromZero) {
  const std::vector<SubseqCase> cases = {
      {"from 1", {1}, {"b", "c"}},
      {"0 to 2", {0, 2}, {"a", "b"}},
      {"0 to -1", {0, -1}, {"a", "b"}},
      {"2 to 1", {2, 1}, {}},
      {"from -1", {-1}, {"a", "b", "c"}},
      {"end past the list", {1, 10}, {"b", "c"}},
      {"start past the list", {5}, {}},
      {"end 0", {0, 0}, {"a", "b", "c"}},
      {"end -3", {0, -3}, {}},
      {"end -5", {0, -5}, {}},
      {"nearly whole", {1.00000000001, 2.99999999999}, {"b", "c"}},
  };
  for (const SubseqCase& c : cases) {
    SCOPED_TRACE(c.what);
    ts::gc_vector<Anyval*> args = {any(abc_)};
    for (double b : c.bounds) args.push_back(number(b));
    Anyval* r = subseq(ctx(), static_cast<int32_t>(args.size()), args.data());
    ASSERT_EQ(r->type, List);
    const auto* l = reinterpret_cast<const aList*>(r);
    EXPECT_EQ(texts(l), c.result);
    EXPECT_EQ(l->_error, 5);
    if (!c.result.empty() && c.bounds[0] >= 1) {
      EXPECT_NE(l->_list, abc_->_list->_tl);  // copies, not the cells
    }
  }
}

TEST_F(ListAccess, SubseqFailures) {
  struct Case {
    const char* what;
    ts::gc_vector<Anyval*> args;
    const char* key;
  };
  const ts::gc_vector<Case> cases = {
      {"one argument", {any(abc_)}, "too few arguments"},
      {"four arguments", {any(abc_), number(0), number(1), number(2)}, "too many arguments"},
      {"not a list", {number(1), number(0)}, "1.must be sequence"},
      {"fractional start", {any(abc_), number(1.5)}, "2.must be integer"},
      {"complex start", {any(abc_), number(1, 1)}, "2.must be integer"},
      {"string start", {any(abc_), text("1")}, "2.must be integer"},
      {"fractional end", {any(abc_), number(0), number(2.5)}, "3.must be integer"},
      {"start -2", {any(abc_), number(-2)}, "2.index out of bounds"},
      {"start too large", {any(abc_), number(3e9)}, "2.must be integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ts::gc_vector<Anyval*> args = c.args;
    EXPECT_EQ(thrown_key([&] { subseq(ctx(), static_cast<int32_t>(args.size()), args.data()); }),
              c.key);
  }
}

TEST_F(ListAccess, PositionalAccess) {
  EXPECT_EQ(nth(ctx(), abc_, 0), abc_->_list->_hd);
  EXPECT_EQ(nth(ctx(), abc_, 2), abc_->_list->_tl->_tl->_hd);
  EXPECT_EQ(thrown_key([&] { nth(ctx(), abc_, 3); }), "2.index out of bounds");
  EXPECT_EQ(thrown_key([&] { nth(ctx(), abc_, -1); }), "2.index out of bounds");

  aList* rest = nth_offset(ctx(), abc_, 1);
  EXPECT_EQ(rest->_list, abc_->_list->_tl);
  EXPECT_EQ(rest->_error, 5);
  EXPECT_EQ(nth_offset(ctx(), abc_, 3)->_list, nullptr);
  EXPECT_EQ(thrown_key([&] { nth_offset(ctx(), abc_, 4); }), "2.index out of bounds");
  EXPECT_EQ(thrown_key([&] { nth_offset(ctx(), abc_, -1); }), "2.index out of bounds");
}

}  // namespace
