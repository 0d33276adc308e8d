// The identity matrix: typed forms and the entry of "identity".
#include <vector>

#include "entries.h"
#include "lu_test_fixture.h"
#include "matrixkernels/inverse.h"

namespace lu_test {
namespace {

using Identity = LuTest;

TEST_F(Identity, OfOrderThree) {
  Anyval* r = identity_entry(&ctx_, value(number(3)));
  ASSERT_EQ(r->type, Mat) << key_of(r);
  const aMatrix* m = as<aMatrix>(r);
  EXPECT_EQ(m->data.ivp, nullptr);
  EXPECT_EQ(rows_of(m), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST_F(Identity, LimitsAndErrors) {
  struct Case {
    const char* name;
    Anyval* argument;
    const char* key;  // null: a matrix of that order
    int order;
  };
  const Case cases[] = {
      {"zero", value(number(0)), "domain error", 0},
      {"negative", value(number(-2)), "domain error", 0},
      {"fraction", value(number(2.5)), "must be integer", 0},
      {"below one", value(number(0.5)), "must be integer", 0},
      {"complex", value(number(2, 1)), "must be integer", 0},
      {"past the limit", value(number(4097)), "size too large", 0},
      {"huge", value(number(1e300)), "size too large", 0},
      {"nearly whole", value(number(2.99999999999)), nullptr, 2},
      {"largest", value(number(4096)), nullptr, 4096},
      {"string", value(text("3")), "non-scalar value", 0},
      {"matrix", value(matrix(1, 1, {3})), "non-scalar value", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Anyval* r = identity_entry(&ctx_, c.argument);
    if (c.key == nullptr) {
      ASSERT_EQ(r->type, Mat) << key_of(r);
      const aMatrix* m = as<aMatrix>(r);
      EXPECT_EQ(m->rows(), c.order);
      EXPECT_EQ(m->cols(), c.order);
      EXPECT_EQ(re_at(m, c.order - 1, c.order - 1), 1.0);
      EXPECT_EQ(re_at(m, c.order - 1, 0), 0.0);
    } else {
      const ErrorInfo e = error_of(r);
      EXPECT_EQ(e.key, c.key);
      EXPECT_EQ(e.argno, 1);
      EXPECT_EQ(e.location, 0);
    }
  }
}

TEST_F(Identity, TypedFormOnAnInt) {
  Anyval* r = identity(&ctx_, 2);
  ASSERT_EQ(r->type, Mat) << key_of(r);
  EXPECT_EQ(rows_of(as<aMatrix>(r)), (std::vector<double>{1, 0, 0, 1}));
  EXPECT_EQ(key_of(identity(&ctx_, 0)), "domain error");
}

}  // namespace
}  // namespace lu_test
