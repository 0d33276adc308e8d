// User functions through the protocol library: wrappers, status words, message bases, TOL and
// ORIGIN, function-typed arguments, results handed back to the engine.
#include <cmath>
#include <cstring>
#include <limits>

#include "loader_fixture.h"
#include "platform/module.h"
#include "values/identifier_tables.h"
#include "xfnabi/tessary_xfn.h"

namespace oldxfn_test {
namespace {

class ProtocolTest : public LoaderTest {
 protected:
  void SetUp() override {
    LoaderTest::SetUp();
    testing::internal::CaptureStderr();
    start_all();
    rejection_ = testing::internal::GetCapturedStderr();
  }
  std::string rejection_;
};

TEST_F(ProtocolTest, ArgumentsAndResultsOfEveryWrapper) {
  EXPECT_EQ(real(call("ldSum", {column({1, 2, 3.5})})), 6.5);
  EXPECT_EQ(real(call("ldInteger", {num(21)})), 42);
  EXPECT_EQ(error_of(call("ldInteger", {num(2147483647)})), (ErrorInfo{"integer too large", 1, 0}));
  EXPECT_EQ(error_of(call("ldInteger", {num(2.5)})), (ErrorInfo{"must be integer", 1, 0}));
  EXPECT_EQ(real(call("ldLength", {str("abcd")})), 4);
  // An empty text is refused without an error code of its own: the call never runs.
  EXPECT_EQ(error_of(call("ldLength", {str("")})).key, "invalid error code");
  // The output file's name, completed with the working folder ("/tmp/out.txt").
  EXPECT_EQ(real(call("ldOutFile", {str("out.txt"), num(7), str("/tmp/")})), 12007);
  struct Kind {
    Anyval* value;
    int kind;
  };
  const Kind kinds[] = {{column({1, 2, 3, 4, 5}), 6}, {matrix(1, 5, {1, 2, 3, 4, 5}), 5},
                        {num(3), 4}, {num(1, 2), 1}, {matrix(2, 2, {1, 2, 3, 4}, {1, 0, 0, 0}), 2}};
  for (const Kind& k : kinds) EXPECT_EQ(real(call("ldKind", {k.value})), k.kind);
}

TEST_F(ProtocolTest, StatusWordsAreDecodedOntoArgumentsWithTheGroupsTexts) {
  EXPECT_EQ(error_of(call("ldStatus", {num(1), num(2)})), (ErrorInfo{"ld error two", 1, 0}));
  EXPECT_EQ(error_of(call("ldStatus", {num(2), num(3)})), (ErrorInfo{"ld error three", 2, 0}));
  EXPECT_EQ(error_of(call("ldStatus", {num(5), num(1)})), (ErrorInfo{"ld error one", 0, 0}));
  EXPECT_EQ(error_of(call("ldStatus", {num(0), num(4)})).key, "unrecognized error");
  EXPECT_EQ(error_of(call("ldStatus", {num(1), num(0)})).key, "unrecognized error");
  // The second library has two texts of its own (its base follows the first's three).
  EXPECT_EQ(error_of(call("lbStatus", {num(0), num(2)})).key, "ld error two");
  EXPECT_EQ(error_of(call("lbStatus", {num(0), num(3)})).key, "unrecognized error");
  EXPECT_EQ(error_of(call("rcStatus", {num(1), num(2)})), (ErrorInfo{"rc error two", 1, 0}));
  EXPECT_EQ(error_of(call("ldUntyped", {column({1})})).key, "invalid dll function");
}

TEST_F(ProtocolTest, TolAndOriginReachTheUserFunction) {
  EXPECT_DOUBLE_EQ(real(call("ldTolOrigin", {num(5), num(0.002)})), 7);
  const double saved = array_origin;
  set_origin(1);
  EXPECT_DOUBLE_EQ(real(call("ldTolOrigin", {num(5), num(0.002)})), 100007);
  set_origin(saved);
}

TEST_F(ProtocolTest, AFaultInTheUserFunctionIsAFloatingPointError) {
  EXPECT_EQ(error_of(call("ldDivide", {num(1)})).key, "floating point error");
  EXPECT_EQ(real(call("ldSum", {column({1})})), 1);  // the next call runs clean
}

TEST_F(ProtocolTest, ArraysComeBackAsEngineMatricesAndNaNsAreCanonical) {
  const auto* m = reinterpret_cast<const sMatrix*>(call("rcTwice", {matrix(2, 2, {1, 2, 3, 4}, {0, 1, 0, 0})}));
  ASSERT_TRUE(m && m->type == Mat) << error_of(m);
  EXPECT_EQ(ts::testing::rows_of(m), (std::vector<double>{2, 4, 6, 8}));
  EXPECT_EQ(ts::testing::rows_of(m, true), (std::vector<double>{0, 2, 0, 0}));
  const auto* forged = reinterpret_cast<const sMatrix*>(call("ldForged", {num(1)}));
  ASSERT_TRUE(forged && forged->type == Mat) << error_of(forged);
  uint64_t bits = 0, quiet = 0;
  const double q = std::numeric_limits<double>::quiet_NaN();
  std::memcpy(&bits, forged->data.rvp, 8);
  std::memcpy(&quiet, &q, 8);
  EXPECT_EQ(bits, quiet);
}

TEST_F(ProtocolTest, FunctionTypedArgumentsAreEvaluatedThroughTessaryEvaluate) {
  aLambda* square = engine_.lambda(1, [](ItsAllocator* gc, ts::testing::LambdaEngine::Args a) {
    const double x = reinterpret_cast<sComplex*>(a[0])->data.rp;
    return ts::testing::num(gc, x * x);
  });
  EXPECT_EQ(real(call("rcApply", {reinterpret_cast<Anyval*>(square), num(2)})), 13);
  aLambda* pair = engine_.lambda(2, [](ItsAllocator* gc, ts::testing::LambdaEngine::Args) {
    return ts::testing::num(gc, 0);
  });
  EXPECT_EQ(error_of(call("rcApply", {reinterpret_cast<Anyval*>(pair), num(2)})),
            (ErrorInfo{"illegal context", 1, 0}));
}

// TessaryEvaluatePrealloc fills a record the user function holds: a vector of the result's
// length; a vector of another length, or a scalar record, is not filled.
TEST_F(ProtocolTest, FunctionTypedArgumentsAreEvaluatedIntoTheCallersRecord) {
  aLambda* four = engine_.lambda(1, [](ItsAllocator* gc, ts::testing::LambdaEngine::Args) {
    return reinterpret_cast<Anyval*>(ts::testing::make_column(gc, {1, 2, 3, 4}));
  });
  EXPECT_EQ(real(call("rcFill", {reinterpret_cast<Anyval*>(four), num(4)})), 10);
  EXPECT_EQ(error_of(call("rcFill", {reinterpret_cast<Anyval*>(four), num(3)})),
            (ErrorInfo{"incompatible array dimensions", 1, 0}));
  aLambda* scalar = engine_.lambda(1, [](ItsAllocator* gc, ts::testing::LambdaEngine::Args) {
    return ts::testing::num(gc, 5);
  });
  // No record is filled for a scalar result, and nothing is recorded: the function's own status.
  EXPECT_EQ(error_of(call("rcFillScalar", {reinterpret_cast<Anyval*>(scalar), num(1)})),
            (ErrorInfo{"rc error three", 1, 0}));
}

TEST_F(ProtocolTest, TheForwardTransformServiceFillsTheOutputRecord) {
  const auto* m = reinterpret_cast<const sMatrix*>(call("ldForward", {matrix(2, 2, {1, 2, 3, 4})}));
  ASSERT_TRUE(m && m->type == Mat) << error_of(m);
  // Exponent +1, no scaling: the sum, then the differences.
  EXPECT_NEAR(m->data.rvp[0], 10, 1e-12);
  EXPECT_NEAR(m->data.rvp[1], -4, 1e-12);  // rows: (1+2) - (3+4)
  EXPECT_NEAR(m->data.rvp[2], -2, 1e-12);  // columns: (1+3) - (2+4)
}

TEST_F(ProtocolTest, ALibraryWithTextsButNoFunctionIsRejectedWithTheMessage) {
  EXPECT_NE(rejection_.find("A user function library was not loaded: it defines no function."),
            std::string::npos)
      << rejection_;
}

// Registration straight through the protocol library: two LoadDLL libraries with 3 and 2
// texts get the bases 23 and 26 of a 28-entry table.
TEST_F(LoaderTest, MessageBasesOfTwoLibraries) {
  oldxfn::reset_for_tests();
  HMODULE adapter = LoadLibraryA("tsrydll.dll");
  ASSERT_NE(adapter, nullptr);
  auto version = ts::module_symbol<TsXfnVersionFn>(adapter, "xfn_version");
  auto prolog = ts::module_symbol<TsLoadFunctionPackPrologFn>(adapter, "LoadFunctionPackProlog");
  auto commit = ts::module_symbol<TsCommitFunctionPackFn>(adapter, "CommitFunctionPack");
  auto epilog = ts::module_symbol<TsLoadFunctionPackEpilogFn>(adapter, "LoadFunctionPackEpilog");
  float answer = 0;
  version(&answer, -7.0f);
  TsHostCallbackTable table{};
  int32_t ok = 0;
  prolog(adapter, nullptr, &table, &ok);
  ASSERT_EQ(ok, 1);
  HMODULE a = LoadLibraryA(fixture("fx_loaddll").c_str());
  HMODULE b = LoadLibraryA(fixture("fx_loaddll_b").c_str());
  int32_t accepted = 0;
  commit(a, 0, &accepted);
  EXPECT_EQ(accepted, 1);
  commit(b, 0, &accepted);
  EXPECT_EQ(accepted, 1);
  const HostFunctionDescriptor* d = nullptr;
  int32_t count = 0, total = 0;
  const char* const* messages = nullptr;
  const int32_t* extra = nullptr;
  void* translation = reinterpret_cast<void*>(1);
  epilog(&d, &count, &messages, &total, &extra, &translation, &ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(total, 28);
  EXPECT_EQ(translation, nullptr);
  EXPECT_STREQ(messages[0], "floating point error");
  EXPECT_STREQ(messages[20], "integer too small");
  EXPECT_STREQ(messages[23], "ld error one");
  EXPECT_STREQ(messages[26], "ld error one");
  EXPECT_STREQ(messages[27], "ld error two");
  ASSERT_EQ(count, 22);
  const int out_file = 7;  // "ldOutFile": registered with two arguments, the first an output file
  EXPECT_STREQ(d[out_file].name, "ldOutFile");
  EXPECT_EQ(d[out_file].arg_count, 1);
  EXPECT_EQ(d[out_file].checks[0], TS_CHECK_OUT_FILE);
  EXPECT_EQ(d[out_file].checks[1], TS_CHECK_REAL);
  FreeLibrary(a);
  FreeLibrary(b);
  FreeLibrary(adapter);
}

}  // namespace
}  // namespace oldxfn_test
