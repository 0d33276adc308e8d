// The pack's entries called from requests that the real engine compiles (translator and
// closure compiler) and evaluates, as a worksheet's requests are.
#include <cmath>
#include <string>

#include "cengxfn_fixture.h"
#include "collector/garbage_collector.h"
#include "platform/com_object.h"
#include "runtime/core_compute_eng.h"
#include "testsupport/scoped_home.h"

namespace cengxfn_test {
namespace {

// Never asks the calculation to stop.
class GoOn final : public IContinue {
 public:
  HRESULT QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  HRESULT FContinue() override { return S_OK; }
};

class EngineRequests : public CengxfnTest {
 protected:
  void SetUp() override {
    CengxfnTest::SetUp();
    ts::testing::ScopedHome home(TS_BUILD_HOME);
    void* collector = nullptr;
    ASSERT_EQ(gc()->QueryInterface(IGarbageCollector::iid, &collector), S_OK);
    static_cast<IUnknown*>(collector)->Release();  // the test collector lives for the program
    engine_ = ts::make_com<CCoreComputeEng>();
    ASSERT_EQ(engine_->Initialize(10, 1, static_cast<IGarbageCollector*>(collector), &go_on_,
                                  nullptr, nullptr),
              S_OK);
    engine_->put_ORIGIN(0);
  }
  void TearDown() override {
    if (engine_) engine_->Unload();
    CengxfnTest::TearDown();
  }
  // The value part of the engine's value of the evaluation request.
  Anyval* evaluate(const char* text) {
    int32_t handle = 0;
    engine_->addAfter(-1, ceComputeRequest::mk(gc(), _Eval, read(text), nullptr, nullptr, false),
                      &handle);
    sAnyval* v = nullptr;
    engine_->getValue(handle, &v);
    return ts::testing::is_kind(v, APair) ? static_cast<Anyval*>(as<sPair>(v)->_first)
                                          : static_cast<Anyval*>(v);
  }

  GoOn go_on_;
  ts::ComPtr<CCoreComputeEng> engine_;
};

TEST_F(EngineRequests, EntriesByNameFromCompiledRequests) {
  struct Row {
    const char* request;
    const char* result;  // as ts::testing::show shows it
  };
  const Row rows[] = {
      {"(-plus 2 3)", "5"},
      {"(-sub 2 3)", "-1"},
      {"(-mult 2 3)", "6"},
      {"(-POWER 2 3)", "8"},
      {"(-better_POWER 2 3)", "8"},
      {"(-IsDimless 5)", "1"},
      {"(-available 3)", "1"},
      {"(-ValueOf 3)", "3"},
      {"(-Idd 3)", "3"},
      {"(-EnsureNotRange 2)", "2"},
      {"(Evaluate 4)", "4"},
      {"(Compile 0 (-COMPILE_LITERAL (-plus 1 2)))", "3"},
      {"(-EvalBoolSequence (-COMPILE_LITERAL (-lthan)) 1 2)", "1"},
      {"(-EvalBoolSequence (-COMPILE_LITERAL (-LTEQ -lthan)) 1 3 2)", "0"},
      {"(-ts_if 0 2 3)", "3"},
      {"(until 1 5)", "<obsolete function>"},
      {"(-Spy 1 2)", "0"},
      {"(Sleep 0)", "1"},
      {"(Compile10 0 (-COMPILE_LITERAL (-plus 1 2)))", "3"},
      {"(UnitsOf 3)", "1"},
      {"(-IsDimless (-lambda (x) x))", "1"},
      {"((wrapFunction sin) 0)", "0"},
      {"((wrapAny 3 (-lambda (x) x)) 9)", "3"},
      {"(-stupid_idiot_untilcheck 5)", "5"},
      {"(-Get_the_stupid_until_global 0)", "0"},
      {"(TranslateSymbolicExpression 5)", "5"},
      {"(TranslateSymbolicExpressionRec 5)", "5"},
      {"(-DimsLikeOptimize 0 3)", "3"},
      {"(-DimsLikeIsOptimized 1 2 3 4)", "4"},
      {"(-DimsLikeCompile 0 7)", "7"},
      {"(-set_quill_bit 2)", "2"},
      {"(ReadMML \"x\")", "\"\""},
      {"(-mkListOptimizeHack 1 2 3)", "(1 2 3)"},
      {"(-INDEFINTEG 3)", "<integralFail>"},
      {"(-opholder_mult 2 3)", "6"},
      {"(-mult-times-in 2 3)", "6"},
      {"(-mult-times-out 2 3)", "6"},
      {"(-ExtractMatrixUnit 3)", "<Could not extract units>"},
      {"(NotifyIntermediate 0 1 5)", "5"},
      {"(-ExtendMatrix (-mkMatrix 1 1 5) 3)", "[4 x 1]"},
      {"(NumMatGC 0)", "0"},
  };
  for (const Row& row : rows) EXPECT_EQ(show(evaluate(row.request)), row.result) << row.request;
}

TEST_F(EngineRequests, SolveBlockRunTime) {
  // y' = -y, y(0) = 1 on [0, 1] in 10 steps of rkfixed.
  Anyval* decay = evaluate("(-de_solve (-COMPILE_LITERAL ((0 0 1))) 1 10 (-lambda (x y) (-mult -1 y)) 0)");
  ASSERT_TRUE(ts::testing::is_kind(decay, Mat)) << show(decay);
  EXPECT_NEAR(ts::testing::real_at(as<sMatrix>(decay), 10, 1), std::exp(-1.0), 1e-5);
  // y'' = -y, y(0) = 0, y(pi/2) = 1: sbval finds y'(0) = 1.
  Anyval* sine = evaluate(
      "(-de_solve (-COMPILE_LITERAL ((0 0 0) (0 1.5707963267948966 1))) 1.5707963267948966 40 "
      "(-lambda (x y) (-mkMatrix 2 1 (-SUBSCRIPT y (1)) (-NEG (-SUBSCRIPT y (0))))) 0)");
  ASSERT_TRUE(ts::testing::is_kind(sine, Mat)) << show(sine);
  EXPECT_NEAR(ts::testing::real_at(as<sMatrix>(sine), 0, 2), 1.0, 1e-6);
  EXPECT_NEAR(ts::testing::real_at(as<sMatrix>(sine), 40, 1), 1.0, 1e-6);
  EXPECT_EQ(show(evaluate("(-de_solve (-COMPILE_LITERAL ((0 0 1) (0 1 1) (0 2 1))) 1 10 (-lambda (x y) y) 0)")),
            "<ODETooManyPoints>");
}

}  // namespace
}  // namespace cengxfn_test
