#include "enginesupport/request_sexpression.h"

#include <gtest/gtest.h>

#include "testsupport/template_test_support.h"
#include "testsupport/value_cast.h"
#include "values/identifier_tables.h"

namespace {

using template_test::show;
using ts::testing::value;

class RequestSexpression : public ::testing::Test {
 protected:
  ts::testing::TestAllocator alloc_;
  template_test::Values make_{&alloc_};
};

TEST_F(RequestSexpression, EachRequestKind) {
  Anyval* x = make_.id("x");
  Anyval* two = make_.num(2);
  Defn* d = Defn::mk(&alloc_, x, two);
  EXPECT_EQ(show(request_to_sexpression(ceComputeRequest::mk(&alloc_, d, false), &alloc_)),
            "(-DEFINE x 2)");
  EXPECT_EQ(show(request_to_sexpression(ceComputeRequest::mk(&alloc_, d, true), &alloc_)),
            "(-OPT_DEFINE x 2)");
  auto* eval = ceComputeRequest::mk(&alloc_, _Eval, two, nullptr, nullptr, false);
  EXPECT_EQ(request_to_sexpression(eval, &alloc_), two);
  auto* unit_request = ceComputeRequest::mk(&alloc_, _unit_modify, x, nullptr, nullptr, false);
  EXPECT_EQ(request_to_sexpression(unit_request, &alloc_), x);
  auto* placeholder = ceComputeRequest::mk(&alloc_, _Placeholder, nullptr, nullptr, nullptr, false);
  EXPECT_EQ(request_to_sexpression(placeholder, &alloc_), value(placeholder_sUnIdent));

  auto* empty_define = ceComputeRequest::mk(&alloc_, _Define, nullptr, nullptr, nullptr, false);
  EXPECT_EQ(request_to_sexpression(empty_define, &alloc_), nullptr);
  auto* other = ceComputeRequest::mk(&alloc_, 9, two, nullptr, nullptr, false);
  EXPECT_EQ(request_to_sexpression(other, &alloc_), nullptr);
  EXPECT_EQ(request_to_sexpression(nullptr, &alloc_), nullptr);
}

}  // namespace
