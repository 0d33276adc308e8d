#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine_fixture.h"
#include "testsupport/calculator_answers.h"

namespace {

std::map<int, std::string> calculator_answers(const std::vector<std::string>& requests) {
  return ts::testing::calculator_answers(TSRYCALC_PROGRAM, requests);
}

const std::vector<std::string> kSheet = {
    "(-DEFINE x 2)",
    "(-DEFINE y (-POWER x 2))",
    "(-EVAL y)",
    "(-DEFINE f (-lambda (t) (-plus t 1)))",
    "(-EVAL (f 3))",
    "(-EVAL (-mult 3 (-div km hr)))",
    "(-EVAL (-plus (-mult 2 m) (-mult 3 s)))",
};

class EndToEnd : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    if (HasFatalFailure()) return;
    for (size_t i = 0; i < kSheet.size(); ++i)
      regions.push_back(equation(40 + static_cast<int>(i) * 40, kSheet[i]));
  }
  std::vector<eqRegion*> regions;
};

TEST_F(EndToEnd, AnswersEqualTheCalculators) {
  doc->Recalculate();
  const std::map<int, std::string> expected = calculator_answers(kSheet);
  ASSERT_FALSE(expected.empty());
  for (const auto& [k, text] : expected) {
    SCOPED_TRACE(kSheet[k - 1]);
    const std::string mine = text_of(regions[k - 1]);
    // The calculator names the place of an error after its text.
    EXPECT_EQ(text.substr(0, mine.size()), mine);
    EXPECT_FALSE(mine.empty());
  }
  EXPECT_EQ(text_of(regions[2]), "4");
  EXPECT_EQ(text_of(regions[4]), "4");
  EXPECT_TRUE(regions[6]->erron());
}

TEST_F(EndToEnd, ChangingXNotifiesOnlyItsDependants) {
  doc->Recalculate();
  std::vector<int> before;
  for (eqRegion* r : regions) before.push_back(r->notifications());
  static_cast<RequestTextEq*>(regions[0])->set_request("(-DEFINE x 3)");
  regions[0]->UpdateToComputeEngine(doc->engine());
  doc->Recalculate();
  EXPECT_EQ(text_of(regions[2]), "9");
  EXPECT_GT(regions[2]->notifications(), before[2]);
  EXPECT_EQ(regions[3]->notifications(), before[3]);
  EXPECT_EQ(regions[4]->notifications(), before[4]);
  EXPECT_EQ(regions[5]->notifications(), before[5]);
}

TEST_F(EndToEnd, ReadingOrderDecidesDefinitions) {
  doc->Recalculate();
  // y := x^2 above x := 2.
  ASSERT_EQ(doc->move_region({0, -60}, regions[1], true), 1);
  EXPECT_EQ(reading_order(*doc).front(), regions[1]);
  doc->Recalculate();
  EXPECT_TRUE(regions[2]->erron()) << text_of(regions[2]);
  // And back below it.
  ASSERT_EQ(doc->move_region({0, 60}, regions[1], true), 1);
  EXPECT_EQ(reading_order(*doc)[1], regions[1]);
  doc->Recalculate();
  EXPECT_EQ(text_of(regions[2]), "4");
}

TEST_F(EngineDocTest, SavedStateComesBackWithANewEngine) {
  void* made = nullptr;
  ASSERT_EQ(doc->engine()->QueryInterface(IBuiltIn::iid, &made), S_OK);
  auto* b = static_cast<IBuiltIn*>(made);
  b->put_TOL(0.25);
  b->put_CTOL(0.5);
  b->put_ORIGIN(1);
  b->put_PRNCOLWIDTH(11);
  b->put_PRNPRECISION(7);
  b->put_Seed(99);
  b->put_CWD("c:\\data\\");
  int32_t unit_system = 0;
  b->get_UnitSystem(&unit_system);
  b->Release();
  doc->unload_compute_engine(true);
  EXPECT_EQ(doc->engine(), nullptr);
  ASSERT_TRUE(doc->load_compute_engine());
  ASSERT_EQ(doc->engine()->QueryInterface(IBuiltIn::iid, &made), S_OK);
  b = static_cast<IBuiltIn*>(made);
  double tol = 0, ctol = 0;
  int32_t origin = 0, width = 0, precision = 0, seed = 0, system = -1;
  b->get_TOL(&tol);
  b->get_CTOL(&ctol);
  b->get_ORIGIN(&origin);
  b->get_PRNCOLWIDTH(&width);
  b->get_PRNPRECISION(&precision);
  b->get_Seed(&seed);
  b->get_UnitSystem(&system);
  b->Release();
  EXPECT_EQ(tol, 0.25);
  EXPECT_EQ(ctol, 0.5);
  EXPECT_EQ(origin, 1);
  EXPECT_EQ(width, 11);
  EXPECT_EQ(precision, 7);
  EXPECT_EQ(seed, 99);
  EXPECT_EQ(system, unit_system);
  EXPECT_EQ(doc->saved_engine_state().folder, "c:\\data\\");
}

double number_of(sAnyval* v) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == Num ? as<sComplex>(v)->data.rp : -1;
}

TEST_F(EngineDocTest, OutputPortsAndOrdinaryNames) {
  equation(0, "(-DEFINE out1 5)");
  equation(40, "(-DEFINE out12 6)");
  equation(80, "(-DEFINE out123 7)");
  equation(120, "(-DEFINE outa 8)");
  equation(160, "(-DEFINE out 9)");
  doc->Recalculate();
  struct Case {
    const char* name;
    double value;
  };
  for (const Case& c : {Case{"out1", 5}, Case{"out12", 6}, Case{"out123", 7}, Case{"outa", 8},
                        Case{"out", 9}}) {
    sAnyval* v = nullptr;
    EXPECT_EQ(doc->get_LW_output_variable(c.name, &v), 1) << c.name;
    EXPECT_EQ(number_of(v), c.value) << c.name;
  }
  sAnyval* v = nullptr;
  EXPECT_EQ(doc->get_LW_output_variable("out7", &v), 0);
  EXPECT_EQ(doc->get_LW_output_variable("nothing_here", &v), 0);
}

TEST_F(EngineDocTest, InputVariablesReachTheEngine) {
  sComplex* number = nullptr;
  ASSERT_EQ(doc->allocator()->mkComplex(&number), S_OK);
  number->type = Num;
  number->data = {42, 0};
  doc->set_LW_input_variable("in3", reinterpret_cast<sAnyval*>(number));
  eqRegion* eq = equation(0, "(-EVAL (-plus in3 1))");
  doc->Recalculate();
  EXPECT_EQ(text_of(eq), "43");
  EXPECT_FALSE(doc->compute_messages_off());
}

TEST_F(EngineDocTest, ADeletedRegionsHandleIsAnsweredZero) {
  eqRegion* eq = equation(0, "(-DEFINE z 1)");
  const long handle = eq->handle();
  ASSERT_NE(handle, -3);
  EXPECT_EQ(doc->region_from_handle(handle), eq);
  doc->remove_region(eq);
  EXPECT_EQ(doc->region_from_handle(handle), nullptr);
  EXPECT_EQ(doc->NotifyChanged(static_cast<int32_t>(handle), 3), 0);
}

}  // namespace
