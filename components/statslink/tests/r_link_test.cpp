// The script component against the real statistics program: matrices that cross exactly,
// statistics equal to scipy's, outputs of every kind, values passed between two components
// without leaving the program, script errors and incomplete scripts, printed results, a lost
// program that is started again, and the program ended with the last component.
#include <signal.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "data_var.h"
#include "stats_fixture.h"

namespace {

using namespace statslink;
using namespace statslink::testing;

class RLink : public StatsTest {
 protected:
  void SetUp() override {
    StatsTest::SetUp();
    if (!have_r()) TS_SKIP_WITHOUT("Rscript");
  }

  // A component with the given names and script, its queues attached and started.
  // The component goes first: its ports hold the queues.
  struct Running {
    LogContainer container;
    std::vector<Slot> in, out;
    ts::ComPtr<CQmintScript> ctrl;
  };
  void start(Running& r, const std::vector<std::string>& inputs,
             const std::vector<std::string>& outputs, const std::string& script) {
    r.ctrl = make_script();
    r.ctrl->SetInputCount(static_cast<int32_t>(inputs.size()));
    r.ctrl->SetOutputCount(static_cast<int32_t>(outputs.size()));
    for (size_t i = 0; i < inputs.size(); ++i)
      r.ctrl->function().SetInputName(static_cast<int>(i), inputs[i]);
    for (size_t i = 0; i < outputs.size(); ++i)
      r.ctrl->function().SetOutputName(static_cast<int>(i), outputs[i]);
    r.ctrl->SetScript(script);
    r.in = std::vector<Slot>(inputs.size());
    r.out = std::vector<Slot>(outputs.size());
    for (size_t i = 0; i < inputs.size(); ++i)
      ASSERT_EQ(r.ctrl->SetInputQueue(static_cast<int32_t>(i), &r.in[i]), S_OK);
    for (size_t i = 0; i < outputs.size(); ++i) {
      r.out[i].output = true;
      ASSERT_EQ(r.ctrl->SetOutputQueue(static_cast<int32_t>(i), &r.out[i]), S_OK);
    }
    r.ctrl->SetExecContainer(&r.container);
    ASSERT_EQ(r.ctrl->SetState(0), S_OK);
  }
  static void finish(Running& r) { r.ctrl->SetExecContainer(nullptr); }
};

TEST_F(RLink, MatricesCrossExactlyAndAgreeWithNumpy) {
  // Straight through the connection: every bit comes back.
  CQmintScriptFunction f;
  const std::vector<double> tricky = {0.1, 1.0 / 3.0, -0.0, 1e-300, 4.9406564584124654e-324,
                                      std::numeric_limits<double>::max(), -2.5,
                                      std::numeric_limits<double>::infinity()};
  CLWDataValue sent;
  sent.Attach(matrix(4, 2, tricky).Get());
  ASSERT_TRUE(f.PutMatrix(f.GetFullName(".probe"), sent)) << app().last_error;
  CLWDataValue back;
  ASSERT_TRUE(f.GetMatrix(f.GetFullName(".probe"), back)) << app().last_error;
  const Reference got = read(back.Get());
  ASSERT_EQ(got.rows, 4);
  ASSERT_EQ(got.columns, 2);
  EXPECT_EQ(std::memcmp(got.values.data(), tricky.data(), tricky.size() * sizeof(double)), 0);
  // A vector from a two-dimensional object is its first column; a matrix from a plain vector
  // fails.
  CLWDataValue column;
  ASSERT_TRUE(f.GetVector(f.GetFullName(".probe"), column));
  EXPECT_EQ(read(column.Get()).values, std::vector<double>(tricky.begin(), tricky.begin() + 4));
  ASSERT_TRUE(f.Execute(f.GetFullName(".vec") + " <- c(2L, 5L)"));
  CLWDataValue ints, refused;
  ASSERT_TRUE(f.GetVector(f.GetFullName(".vec"), ints));
  EXPECT_EQ(read(ints.Get()).values, (std::vector<double>{2.0, 5.0}));
  EXPECT_FALSE(f.GetMatrix(f.GetFullName(".vec"), refused));

  // Through a component's ports, as numpy computes it.
  const auto want = scipy_reference();
  ASSERT_TRUE(want.count("crossprod")) << "python3 with numpy and scipy is needed";
  Running r;
  start(r, {"x"}, {"y"}, "y <- t(x) %*% x + 0.5");
  r.in[0].held = matrix(3, 2, {1, 3, 5, 2, 4, 6.5});
  EXPECT_EQ(r.ctrl->IsStepEnabled(), S_OK);
  ASSERT_EQ(r.ctrl->Step(7), S_OK) << (messages.empty() ? "" : messages.back());
  EXPECT_EQ(r.container.log, "complete:7;");
  const Reference y = read(r.out[0].held.Get());
  const Reference& ny = want.at("crossprod");
  EXPECT_EQ(y.rows, ny.rows);
  EXPECT_EQ(y.columns, ny.columns);
  EXPECT_EQ(y.values, ny.values);
  finish(r);
}

TEST_F(RLink, StatisticsEqualScipys) {
  const auto want = scipy_reference();
  ASSERT_TRUE(want.count("welch")) << "python3 with numpy and scipy is needed";
  Running r;
  start(r, {"a", "b"}, {"m", "s", "v", "co", "p1", "pw", "r"},
        "a <- as.vector(a); b <- as.vector(b)\n"
        "m <- mean(a); s <- sd(a); v <- var(a)\n"
        "co <- unname(coef(lm(a ~ b)))\n"
        "p1 <- t.test(a, mu = 3)$p.value\n"
        "pw <- t.test(a, b)$p.value\n"
        "r <- cor(a, b)");
  r.in[0].held = matrix(7, 1, {2.1, 3.4, 1.9, 5.6, 4.4, 3.3, 2.8});
  r.in[1].held = matrix(7, 1, {1.2, 2.2, 2.9, 3.1, 4.8, 5.0, 6.1});
  ASSERT_EQ(r.ctrl->Step(1), S_OK) << (messages.empty() ? "" : messages.back());
  struct Case {
    size_t port;
    const char* name;
    double tolerance;  // relative
  };
  const Case cases[] = {{0, "mean", 1e-14}, {1, "sd", 1e-13},    {2, "var", 1e-13},
                        {3, "lm", 1e-10},   {4, "ttest1", 1e-9}, {5, "welch", 1e-9},
                        {6, "cor", 1e-12}};
  for (const Case& c : cases) {
    const Reference got = read(r.out[c.port].held.Get());
    const Reference& ref = want.at(c.name);
    ASSERT_EQ(got.rows, ref.rows) << c.name;
    ASSERT_EQ(got.columns, ref.columns) << c.name;
    for (size_t k = 0; k < ref.values.size(); ++k)
      EXPECT_NEAR(got.values[k], ref.values[k], std::abs(ref.values[k]) * c.tolerance) << c.name;
  }
  finish(r);
}

TEST_F(RLink, OutputsOfEveryKindReadAsRealMatrices) {
  struct Case {
    const char* script;
    Reference want;
  };
  const Case cases[] = {
      {"y <- 1:3", {3, 1, {1, 2, 3}}},
      {"y <- matrix(c(TRUE, FALSE), 1, 2)", {1, 2, {1, 0}}},
      {"y <- \"3.5\"", {1, 1, {3.5}}},
      {"y <- 42", {1, 1, {42}}},
      // What cannot become numbers reads as 0.
      {"y <- list(1:2, \"x\")", {1, 1, {0}}},
      {"y <- function(z) z", {1, 1, {0}}},
  };
  for (const Case& c : cases) {
    Running r;
    start(r, {}, {"y"}, c.script);
    ASSERT_EQ(r.ctrl->Step(3), S_OK) << c.script;
    const Reference got = read(r.out[0].held.Get());
    EXPECT_EQ(got.rows, c.want.rows) << c.script;
    EXPECT_EQ(got.columns, c.want.columns) << c.script;
    EXPECT_EQ(got.values, c.want.values) << c.script;
    finish(r);
  }
}

TEST_F(RLink, ValuesBetweenTwoComponentsStayInTheProgram) {
  Running a, b;
  start(a, {}, {"y"}, "y <- matrix(1:6, 2, 3)");
  start(b, {"x"}, {"z"}, "z <- x * 10");
  ASSERT_EQ(a.ctrl->Step(1), S_OK);
  // b receives a's output as it is: a program variable, not yet fetched.
  b.in[0].held = a.out[0].held;
  std::string name;
  {
    CLWDataValue peek;
    peek.Attach(b.in[0].held.Get());
    ASSERT_TRUE(GetQmintVarName(peek, name));
  }
  EXPECT_EQ(name, a.ctrl->function().name() + ".out0");
  ts::ComPtr<IQmintVar> var;
  ASSERT_EQ(b.in[0].held->QueryInterface(IQmintVar::iid, reinterpret_cast<void**>(&var)), S_OK);
  ASSERT_EQ(b.ctrl->Step(2), S_OK) << (messages.empty() ? "" : messages.back());
  int32_t loaded = 1;
  var->IsLoaded(&loaded);
  EXPECT_EQ(loaded, 0);  // never fetched
  const Reference z = read(b.out[0].held.Get());
  EXPECT_EQ(z.rows, 2);
  EXPECT_EQ(z.columns, 3);
  EXPECT_EQ(z.values, (std::vector<double>{10, 20, 30, 40, 50, 60}));

  // Fetched, then its component gone: the data crosses as data.
  ts::ComPtr<ILWDataType> kept = a.out[0].held;
  EXPECT_EQ(read(kept.Get()).values, (std::vector<double>{1, 2, 3, 4, 5, 6}));
  finish(a);
  a.ctrl.Reset();
  b.in[0].held = kept;
  b.out[0].held.Reset();
  ASSERT_EQ(b.ctrl->Step(3), S_OK) << (messages.empty() ? "" : messages.back());
  EXPECT_EQ(read(b.out[0].held.Get()).values, (std::vector<double>{10, 20, 30, 40, 50, 60}));
  finish(b);
}

TEST_F(RLink, ScriptErrorsAskIncompleteScriptsStop) {
  Running r;
  start(r, {"x"}, {"y"}, "y <- x\nstop('custom failure')");
  std::vector<std::string> asked;
  bool answer_yes = false;
  r.ctrl->set_question([&](const std::string& text) {
    asked.push_back(text);
    return answer_yes;
  });
  // No: the step fails, not completed, nothing is stopped.
  r.in[0].held = matrix(1, 1, {1});
  EXPECT_EQ(r.ctrl->Step(1), E_FAIL);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("Q-MINT Script Error : custom failure"), std::string::npos) << asked[0];
  EXPECT_NE(asked[0].find(r.ctrl->function().name() + ".run"), std::string::npos);
  EXPECT_NE(asked[0].find("Press Yes to stop execution."), std::string::npos);
  EXPECT_EQ(r.container.log, "");
  // The failed body's outputs are not sent on.
  EXPECT_FALSE(r.out[0].held);
  // Yes: execution stops and the step completes.
  answer_yes = true;
  r.in[0].held = matrix(1, 1, {1});
  EXPECT_EQ(r.ctrl->Step(2), S_OK);
  EXPECT_EQ(r.container.log, "request:2;complete:2;");

  // A script that does not parse whole: a message, a stop, no question.
  r.container.log.clear();
  r.ctrl->SetScript("y <- (x +");
  r.in[0].held = matrix(1, 1, {1});
  EXPECT_EQ(r.ctrl->Step(3), E_FAIL);
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find(TEXT_INCOMPLETE), std::string::npos) << messages.back();
  EXPECT_EQ(r.container.log, "request:2;");
  EXPECT_EQ(asked.size(), 2u);
  // Quotes and backslashes in a good script do not make it incomplete.
  r.ctrl->SetScript("y <- nchar(\"a\\\\b\\\"c\")");
  r.in[0].held = matrix(1, 1, {1});
  ASSERT_EQ(r.ctrl->Step(4), S_OK) << messages.back();
  EXPECT_EQ(read(r.out[0].held.Get()).values, std::vector<double>{5});
  finish(r);
}

TEST_F(RLink, ShownResultIsThePrintedOutput) {
  Running r;
  start(r, {"x"}, {}, "#label:Doubled\\nvalue\ncat('hello\\n')\nas.vector(x) * 2");
  EXPECT_EQ(r.ctrl->FaceText(), "Doubled\nvalue");
  r.ctrl->OnCommand(kShowResult);
  r.in[0].held = matrix(1, 1, {21});
  ASSERT_EQ(r.ctrl->Step(1), S_OK) << (messages.empty() ? "" : messages.back());
  EXPECT_EQ(r.ctrl->function().GetResultText(), "hello\n[1] 42");
  EXPECT_EQ(r.ctrl->FaceText(), "Q-MINT Result:  \nhello\n[1] 42");
  r.ctrl->SetScript("as.vector(x) * 2");
  r.in[0].held = matrix(1, 1, {21});
  ASSERT_EQ(r.ctrl->Step(2), S_OK);
  EXPECT_EQ(r.ctrl->FaceText(), "Q-MINT Result:  \n42");
  finish(r);
}

TEST_F(RLink, StaticVariablesKeepTheirValuesBetweenCalls) {
  Running r;
  start(r, {}, {"y"}, "if (first.call) count <- 0\ncount <- count + 1\ny <- count");
  r.ctrl->function().SetStaticVars("count");
  for (uint32_t step = 1; step <= 3; ++step) {
    ASSERT_EQ(r.ctrl->Step(step), S_OK) << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(read(r.out[0].held.Get()).values, std::vector<double>{double(step)});
    r.out[0].held.Reset();
  }
  finish(r);
}

TEST_F(RLink, ALostProgramIsStartedAgainAndTheFunctionRedefined) {
  Running r;
  start(r, {}, {"y"}, "y <- if (first.call) 1 else 2");
  ASSERT_EQ(r.ctrl->Step(1), S_OK);
  EXPECT_EQ(read(r.out[0].held.Get()).values, std::vector<double>{1});
  r.out[0].held.Reset();
  ASSERT_EQ(r.ctrl->Step(2), S_OK);
  EXPECT_EQ(read(r.out[0].held.Get()).values, std::vector<double>{2});
  r.out[0].held.Reset();
  const pid_t first = app().session.pid();
  ASSERT_GT(first, 0);
  ::kill(first, SIGKILL);
  // The step that finds it gone fails with the transport message...
  EXPECT_EQ(r.ctrl->Step(3), E_FAIL);
  EXPECT_NE(messages.back().find(TEXT_TRANSPORT), std::string::npos) << messages.back();
  EXPECT_FALSE(r.out[0].held);
  // ...and the next starts a new program, defines the function again and calls it first.
  r.container.log.clear();
  ASSERT_EQ(r.ctrl->Step(4), S_OK) << messages.back();
  EXPECT_NE(app().session.pid(), first);
  EXPECT_EQ(read(r.out[0].held.Get()).values, std::vector<double>{1});
  finish(r);
}

TEST_F(RLink, TheProgramEndsWithTheLastComponent) {
  pid_t pid = -1;
  {
    Running a, b;
    start(a, {}, {"y"}, "y <- 1");
    start(b, {}, {"y"}, "y <- 2");
    ASSERT_EQ(a.ctrl->Step(1), S_OK);
    ASSERT_EQ(b.ctrl->Step(1), S_OK);
    pid = app().session.pid();
    ASSERT_GT(pid, 0);
    finish(a);
    const std::string a_name = a.ctrl->function().name();
    a.ctrl.Reset();
    // b still uses it; a's objects were removed from the program.
    EXPECT_EQ(::kill(pid, 0), 0);
    std::string left;
    ASSERT_TRUE(QmintExecute("paste(ls(pattern=\"^tsx\"), collapse=\" \")", &left));
    EXPECT_EQ(left.find(a_name + "."), std::string::npos) << left;
    EXPECT_NE(left.find(b.ctrl->function().name() + ".run"), std::string::npos) << left;
    EXPECT_EQ(left.find(".run", left.find(".run") + 1), std::string::npos) << left;
    finish(b);
  }
  EXPECT_FALSE(app().session.running());
  EXPECT_NE(::kill(pid, 0), 0);  // ended and reaped
}

}  // namespace
