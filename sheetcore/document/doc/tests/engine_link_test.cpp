#include <gtest/gtest.h>

#include <csignal>

#include <fstream>
#include <sstream>
#include <string>

#include "app/busy_section.h"
#include "engine_fixture.h"
#include "sheetcore/application_host.h"
#include "sheetcore/batch_interrupt.h"
#include "sheetcore/engine_builtins.h"
#include "sheetcore/function_manager_link.h"
#include "testsupport/scoped_home.h"
#include "sheetcore/tessary_doc.h"

namespace {

// A copy of the build's home folder whose class registry lacks one ProgID.
class HomeWithout {
 public:
  explicit HomeWithout(const std::string& prog_id) : home_(TS_BUILD_HOME) {
    const std::string hive = home_.path() + "/hkcr.reg";
    std::ifstream in(hive);
    std::stringstream kept;
    std::string line;
    bool skipping = false;
    while (std::getline(in, line)) {
      if (!line.empty() && line[0] == '[')
        skipping = line == "[" + prog_id + "]" || line.rfind("[" + prog_id + "\\", 0) == 0;
      if (!skipping) kept << line << '\n';
    }
    in.close();
    std::ofstream(hive, std::ios::trunc) << kept.str();
  }

 private:
  ts::testing::ScopedHome home_;
};

struct FailureCase {
  const char* prog_id;
  const char* text;
};

class LoadFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LoadFailure, ShowsItsTextLeavesNoEngineAndTheSheetUsable) {
  RecordingSink sink;
  ApplicationHost* old = attach_application_host(&sink);
  reset_function_manager();
  {
    HomeWithout home(GetParam().prog_id);
    CTessaryDoc framework;
    docDocument doc(true, &framework);
    EXPECT_EQ(doc.engine(), nullptr);
    EXPECT_EQ(sink.texts, std::vector<std::string>{GetParam().text});
    // Still usable: regions go in and out, walks run without an engine.
    auto* eq = RegionObj<RequestTextEq>::create();
    eq->set_request("(-DEFINE x 2)");
    doc.insert_region(eq, 1, true, false);
    doc.Recalculate();
    doc.force_recalc_all(true);
    doc.recalc_for_printing();
    EXPECT_EQ(eq->handle(), -3);
    doc.remove_region(eq);
  }
  reset_function_manager();
  attach_application_host(old);
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, LoadFailure,
    ::testing::Values(FailureCase{"Orvantis.FunctionManager11", "Failed to create function manager."},
                      FailureCase{"Orvantis.GarbageCollector11", "Failed to create garbage collector."},
                      FailureCase{"Orvantis.CalcFrontEnd11", "Failed to initialize compute engine."},
                      FailureCase{"VavodEredur.AdudaRedavo11", "Failed to create symbolics engine."}));

TEST(FunctionManagerLink, CreatedOnceAndTriedAgainAfterAFailure) {
  RecordingSink sink;
  ApplicationHost* old = attach_application_host(&sink);
  reset_function_manager();
  const int created = function_manager_creations();
  {
    HomeWithout home("Orvantis.FunctionManager11");
    EXPECT_EQ(get_function_manager(), nullptr);
    EXPECT_EQ(get_function_manager(), nullptr);
  }
  EXPECT_EQ(function_manager_creations(), created);
  IFunctionManager* first = get_function_manager();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(get_function_manager(), first);
  EXPECT_EQ(function_manager_creations(), created + 1);
  attach_application_host(old);
}

TEST(EngineMemoryProbe, ReservesReadWriteMemory) { EXPECT_TRUE(docDocument::engine_memory_available()); }

// Asks for an interruption after a number of polls, as a user would while the loop runs.
int g_polls_left = 0;
bool pump_then_interrupt() {
  if (g_polls_left > 0 && --g_polls_left == 0) request_interrupt();
  return false;
}

// The engine fixture's boxes, with an event pump and a tick counter of the test's own.
class PollingHost final : public HeadlessApplicationHost {
 public:
  explicit PollingHost(ApplicationHost& boxes) : boxes_(boxes) {}
  MessageAnswer show_message(const MessageBoxRequest& box) override { return boxes_.show_message(box); }
  bool pump_event() override { return pump(); }
  uint32_t tick_count() override { return ticks += 250; }
  bool (*pump)() = &pump_then_interrupt;
  uint32_t ticks = 0;

 private:
  ApplicationHost& boxes_;
};

class Interruption : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    old_host_ = attach_application_host(&host_);
  }
  void TearDown() override {
    attach_application_host(old_host_);
    reset_busy_state();
    AutomationFlag::m_lCallCount = 0;
    EngineDocTest::TearDown();
  }
  PollingHost host_{host};
  ApplicationHost* old_host_ = nullptr;
};

TEST_F(Interruption, AnEndlessLoopStopsWhenTheFlagIsSet) {
  eqRegion* loop = equation(
      0, "(-DEFINE spin (-lambda (n) (-sequence ((-localassign k 0) (-while (-GTEQ n 0) "
         "(-localassign k (-plus k 1))) k))))");
  eqRegion* call = equation(40, "(-EVAL (spin 1))", false);
  g_polls_left = 50;
  framework.hints().clear();
  doc->force_recalc_all(true);  // returns: the loop was stopped
  EXPECT_EQ(g_polls_left, 0);
  EXPECT_NE(std::find(framework.hints().begin(), framework.hints().end(), HINT_INTERRUPTED),
            framework.hints().end());
  EXPECT_NE(call->handle(), -3);
  (void)loop;
}

// A batch program's Ctrl+C: the signal arrives while the engine polls.
bool pump_then_sigint() {
  if (g_polls_left > 0 && --g_polls_left == 0) std::raise(SIGINT);
  return false;
}

TEST_F(Interruption, AnEndlessLoopStopsOnSigint) {
  ASSERT_TRUE(install_batch_interrupt_handler());
  host_.pump = &pump_then_sigint;
  equation(0, "(-DEFINE spin (-lambda (n) (-sequence ((-localassign k 0) (-while (-GTEQ n 0) "
              "(-localassign k (-plus k 1))) k))))");
  equation(40, "(-EVAL (spin 1))", false);
  g_polls_left = 50;
  framework.hints().clear();
  doc->force_recalc_all(true);
  EXPECT_EQ(g_polls_left, 0);
  EXPECT_NE(std::find(framework.hints().begin(), framework.hints().end(), HINT_INTERRUPTED),
            framework.hints().end());
  EXPECT_FALSE(take_batch_interrupt());  // taken by the poll
  remove_batch_interrupt_handler();
  // Without a busy section a signal only sets the flag; nothing else happens.
  ASSERT_TRUE(install_batch_interrupt_handler());
  std::raise(SIGINT);
  EXPECT_TRUE(take_batch_interrupt());
  EXPECT_FALSE(take_batch_interrupt());
  remove_batch_interrupt_handler();
}

TEST_F(Interruption, ComputingRegionsTurnPendingOthersStay) {
  eqRegion* a = equation(0, "(-DEFINE a 1)");
  eqRegion* b = equation(40, "(-DEFINE b 1)");
  a->set_status(eqRegion::PENDING);
  b->set_status(0);
  doc->interrupt();
  EXPECT_EQ(a->get_status(), uint32_t{eqRegion::ANSWER_DUE});
  EXPECT_EQ(b->get_status(), 0u);
  EXPECT_EQ(framework.hints(), std::vector<int>{HINT_INTERRUPTED});
}

TEST_F(Interruption, AutomationCallsAreNeverInterrupted) {
  begin_busy();
  request_interrupt();
  AutomationFlag::m_lCallCount = 1;
  EXPECT_EQ(doc->FContinue(), S_OK);
  EXPECT_EQ(interrupt_requested(), 1);  // not even looked at
  AutomationFlag::m_lCallCount = 0;
  EXPECT_EQ(doc->FContinue(), S_FALSE);
  end_busy();
}

// An equation whose answer fetch removes another region, as a message handled while the
// engine polls may.
class RemovingEq : public RequestTextEq {
 public:
  void GetAnswerFromComputeEngine(ICEngServer2* engine) override {
    if (victim != nullptr) document()->remove_region(std::exchange(victim, nullptr));
    eqRegion::GetAnswerFromComputeEngine(engine);
  }
  docRegion* victim = nullptr;
};

int g_victim_fetches = 0;
int g_victims_gone = 0;
class VictimEq : public RequestTextEq {
 public:
  ~VictimEq() override { ++g_victims_gone; }
  void GetAnswerFromComputeEngine(ICEngServer2* engine) override {
    ++g_victim_fetches;
    eqRegion::GetAnswerFromComputeEngine(engine);
  }
};

// The built-ins of a loaded engine, held and released with the pointer; none without an engine.
TEST_F(EngineDocTest, EngineBuiltinsOfALoadedEngineOnly) {
  EXPECT_FALSE(engine_builtins(nullptr));
  {
    const ts::ComPtr<IBuiltIn> b = engine_builtins(doc->engine());
    ASSERT_TRUE(b);
    ASSERT_EQ(b->put_ORIGIN(1), S_OK);
  }
  int32_t origin = 0;
  ASSERT_EQ(engine_builtins(doc->engine())->get_ORIGIN(&origin), S_OK);
  EXPECT_EQ(origin, 1);
  doc->unload_compute_engine(false);
  EXPECT_FALSE(engine_builtins(doc->engine()));
}

TEST_F(EngineDocTest, WalksPassOverRegionsRemovedMeanwhile) {
  for (bool with_engine : {true, false}) {
    if (!with_engine) doc->unload_compute_engine(false);
    g_victim_fetches = g_victims_gone = 0;
    auto* remover = RegionObj<RemovingEq>::create();
    remover->set_request("(-DEFINE p 1)");
    remover->setBox(shpBox(0, 0, 10, 10, 0, 0));
    doc->insert_region(remover, 1, true, false);
    auto* victim = RegionObj<VictimEq>::create();
    victim->set_request("(-DEFINE q 2)");
    victim->setBox(shpBox(0, 40, 10, 50, 0, 40));
    doc->insert_region(victim, 1, true, false);
    remover->victim = victim;
    doc->Recalculate();
    EXPECT_EQ(g_victim_fetches, 0);
    EXPECT_EQ(g_victims_gone, 1);  // freed once the walk let go
    EXPECT_EQ(reading_order(*doc), std::vector<docRegion*>{remover});
    doc->delete_regions();
  }
}

}  // namespace
