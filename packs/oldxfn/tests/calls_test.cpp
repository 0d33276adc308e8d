// Calls of old-style functions: the argument checks, results and failures from the stack,
// the host slots the fixture's ExecuteXFN uses.
#include <cfenv>
#include <cmath>
#include <cstring>

#include "loader_fixture.h"
#include "values/identifier_tables.h"

namespace oldxfn_test {
namespace {

class CallTest : public LoaderTest {
 protected:
  void SetUp() override {
    LoaderTest::SetUp();
    start_all();
  }
};

TEST_F(CallTest, ArgumentChecksNameTheFailingArgument) {
  EXPECT_EQ(error_of(call("fxAdd", {num(2.5), num(1)})), (ErrorInfo{"must be integer", 1, 0}));
  EXPECT_EQ(error_of(call("fxAdd", {num(2), num(1, 1)})), (ErrorInfo{"must be real", 2, 0}));
  EXPECT_EQ(error_of(call("fxAdd", {str("x"), num(1)})), (ErrorInfo{"non-scalar value", 1, 0}));
  EXPECT_EQ(real(call("fxAdd", {num(2), num(3)})), 5);
}

TEST_F(CallTest, TheCheckTableOfEveryCode) {
  struct Row {
    int code;
    Anyval* value;
    const char* message;  // null: passes
  };
  const Row rows[] = {
      {0, str("anything"), nullptr},
      {1, column({1}), "non-scalar value"},
      {1, num(1, 1), nullptr},
      {3, num(1, 1), "must be real"},
      {4, num(1e-307), "must be non-zero"},
      {4, num(-2), nullptr},
      {5, num(0), "must be non-zero"},
      {5, num(1, 1), "must be non-zero"},
      {15, num(-1), "must be positive"},
      {15, num(0), "must be positive"},
      {15, num(0.5), nullptr},
      {6, matrix(1, 3, {1, 2, 3}), "must be vector"},
      {6, column({1, 2}, {0, 1}), nullptr},
      {7, column({1, 2}, {0, 0}), nullptr},
      {7, column({1, 2}, {0, 1}), "must be real vector"},
      {8, column({1, 2}, {0, 0}), "must be real vector"},
      {8, column({1, 2, 2}), "must be increasing"},
      {8, column({1, 2, 3}), nullptr},
      {9, num(1), "must be array"},
      {10, num(1), "must be function"},
      {11, num(1), "must be filename"},
      {13, num(1), "must be string"},
      {13, str("s"), nullptr},
      {14, num(1), nullptr},
  };
  for (const Row& r : rows) {
    const std::string name = "fxCode" + std::to_string(r.code);
    SCOPED_TRACE(name);
    ts::gc_vector<Anyval*> args{r.value};
    const sXfnFuncInfo* f = find(name.c_str());
    ASSERT_NE(f, nullptr);
    if (r.code == 11) args.push_back(str("/w/"));  // the hidden working folder
    Anyval* out = xfn_invoke(*f, &ctx_, static_cast<int32_t>(args.size()), args.data());
    if (r.message) EXPECT_EQ(error_of(out), (ErrorInfo{r.message, 1, 0}));
    else EXPECT_EQ(real(out), r.code);
  }
}

TEST_F(CallTest, FileNamesAreCompletedWithTheWorkingFolderWithinTheDestination) {
  EXPECT_STREQ(reinterpret_cast<sString*>(call("fxFile", {str("data.prn"), num(1), str("C:\\work\\")}))->data.val,
               "C:\\work\\data.prn");
  for (const char* absolute : {"D:data.prn", "/abs/data.prn", "\\share\\x"})
    EXPECT_STREQ(reinterpret_cast<sString*>(call("fxFile", {str(absolute), num(1), str("C:\\work\\")}))->data.val,
                 absolute);
  const std::string longer(70, 'a');  // past the fixture's 64-byte destination: refused
  EXPECT_STREQ(reinterpret_cast<sString*>(call("fxFile", {str(longer.c_str()), num(1), str("/")}))->data.val,
               "(too long)");
}

TEST_F(CallTest, FaultsAndEmptyStacksBecomeErrorValues) {
  std::fenv_t before;
  std::fegetenv(&before);
  EXPECT_EQ(error_of(call("fxDiv", {num(0)})).key, "singularity");
  std::fenv_t after;
  std::fegetenv(&after);
  EXPECT_EQ(std::memcmp(&before.__control_word, &after.__control_word, sizeof before.__control_word), 0);
  EXPECT_EQ(before.__mxcsr & 0xFF80u, after.__mxcsr & 0xFF80u);
  EXPECT_EQ(error_of(call("fxNothing", {num(1)})).key, "invalid dll function");
  EXPECT_EQ(error_of(call("fxError", {num(1)})), (ErrorInfo{"fixture error two", 1, 0}));
}

TEST_F(CallTest, ANaNWrittenIntoAResultArrayIsTheDefaultQuietNaN) {
  const auto* m = reinterpret_cast<const sMatrix*>(call("fxNaN", {num(1)}));
  ASSERT_TRUE(m && m->type == Mat);
  uint64_t bits = 0;
  std::memcpy(&bits, &m->data.rvp[0], sizeof bits);
  const double quiet = std::numeric_limits<double>::quiet_NaN();
  uint64_t quiet_bits = 0;
  std::memcpy(&quiet_bits, &quiet, sizeof quiet_bits);
  EXPECT_EQ(bits, quiet_bits);
  EXPECT_EQ(m->data.rvp[1], 2);
}

TEST_F(CallTest, TolIsKeptNotPushedAndOriginIsTheEngines) {
  EXPECT_DOUBLE_EQ(real(call("fxTol", {num(5), num(0.002)})), 7);
  const double saved = array_origin;
  set_origin(1);
  EXPECT_EQ(real(call("fxOrigin", {num(0)})), 101);
  set_origin(saved);
  EXPECT_EQ(real(call("fxOrigin", {num(0)})), 100 + saved);
}

TEST_F(CallTest, FunctionArgumentsAreEvaluatedThroughTheEngine) {
  aLambda* square = engine_.lambda(1, [](ItsAllocator* gc, ts::testing::LambdaEngine::Args a) {
    const double x = reinterpret_cast<sComplex*>(a[0])->data.rp;
    return ts::testing::num(gc, x * x);
  });
  EXPECT_EQ(real(call("fxEval", {reinterpret_cast<Anyval*>(square), num(3)})), 10);
}

// A function argument that calls an old-style function itself: the inner call gets its own
// frame, and the outer one finds its stack as it left it.
TEST_F(CallTest, ANestedCallLeavesTheOuterCallIntact) {
  aLambda* inner = engine_.lambda(1, [this](ItsAllocator*, ts::testing::LambdaEngine::Args a) {
    return reinterpret_cast<sAnyval*>(call("fxAdd", {a[0], num(100)}));
  });
  EXPECT_EQ(real(call("fxEval", {reinterpret_cast<Anyval*>(inner), num(3)})), 104);
}

TEST_F(CallTest, TheTransformSlotCallsTheFourierPacksTransform) {
  Anyval* data = column({1, 2, 3, 4});
  const auto* m = reinterpret_cast<const sMatrix*>(call("fxFft", {data}));
  ASSERT_TRUE(m && m->type == Mat) << error_of(m);
  // Exponent +1, no scaling: X0 = 10, X1 = -2 - 2i.
  EXPECT_NEAR(m->data.rvp[0], 10, 1e-12);
  EXPECT_NEAR(m->data.rvp[1], -2, 1e-12);
  EXPECT_NEAR(m->data.ivp[1], -2, 1e-12);
}

}  // namespace
}  // namespace oldxfn_test
