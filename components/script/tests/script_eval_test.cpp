// Worksheet evaluation of a scripted control: consent, the order of its events, its outputs
// as engine values, script errors, and scripts that loop or allocate without bound, each
// stopped and reported while the next evaluation works again.
#include <string>

#include "script_fixture.h"
#include "testsupport/value_makers.h"
#include "testsupport/value_text.h"
#include "values/embedded.h"

namespace {

using ts::testing::num;
using ts::testing::show;
using ts::testing::str;

class ScriptEval : public ScriptFixture {
 protected:
  // Input i as the engine hands it: (value . unit), no unit.
  sAnyval* eval(ITsxComponent2* c, const ts::gc_vector<Anyval*>& inputs) {
    ts::gc_vector<sAnyval*> pairs(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i)
      pairs[i] = reinterpret_cast<sAnyval*>(aPair::mk(gc, inputs[i], nullptr));
    sAnyval* out = nullptr;
    EXPECT_EQ(c->EvalUnwrapped(&ctx, static_cast<int32_t>(inputs.size()), pairs.data(), &out), S_OK);
    return out;
  }
  static std::string error_text(const sAnyval* v) {
    return v != nullptr && v->type == Err ? reinterpret_cast<const sError*>(v)->description->data.val : "";
  }
};

TEST_F(ScriptEval, NothingRunsWithoutConsent) {
  allow(false);
  auto c = make("alert('ran'); function ObjEvent_Exec(i, o) { alert('exec'); o.Item(0).Value = 1; }", 1, 1);
  const sAnyval* out = eval(c.Get(), {num(gc, 2)});
  EXPECT_NE(error_text(out).find("AllowScripts"), std::string::npos) << show(out);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("AllowScripts"), std::string::npos);
  // Consent given: the same control runs at the next evaluation.
  allow(true);
  messages.clear();
  out = eval(c.Get(), {num(gc, 2)});
  EXPECT_EQ(show(out), "1");
  EXPECT_EQ(messages, (std::vector<std::string>{"ran", "exec"}));
}

TEST_F(ScriptEval, EachEvaluationFiresStartExecAndStopAndKeepsScriptVariables) {
  auto c = make(
      "var runs = 0;\n"
      "function ObjEvent_Start() { alert('start'); }\n"
      "function ObjEvent_Exec(inputs, outputs) {\n"
      "  runs++; alert('exec ' + inputs.Count + ' ' + outputs.Count);\n"
      "  outputs.Item(0).Value = inputs.Item(0).Value * 2 + inputs.Item(1).Value + runs;\n"
      "}\n"
      "function ObjEvent_Stop() { alert('stop'); }\n",
      2, 1);
  EXPECT_EQ(show(eval(c.Get(), {num(gc, 3), num(gc, 0.5)})), "7.5");
  EXPECT_EQ(messages, (std::vector<std::string>{"start", "exec 2 1", "stop"}));
  EXPECT_EQ(show(eval(c.Get(), {num(gc, 3), num(gc, 0.5)})), "8.5");
}

TEST_F(ScriptEval, ExecExIsFiredFirstAndExecOnlyWithoutIt) {
  auto both = make(
      "function ObjEvent_ExecEx(i, o, env) { o.Item(0).Value = env; }\n"
      "function ObjEvent_Exec(i, o) { o.Item(0).Value = -1; }\n",
      0, 1);
  EXPECT_EQ(show(eval(both.Get(), {})), "3.1415926536");
  auto plain = make("function ObjEvent_Exec(i, o) { o.Item(0).Value = -1; }", 0, 1);
  EXPECT_EQ(show(eval(plain.Get(), {})), "-1");
}

TEST_F(ScriptEval, SeveralOutputsMakeAColumnWithEmbeddedValues) {
  auto c = make(
      "function ObjEvent_Exec(i, o) {\n"
      "  o.Item(0).Value = 4; o.Item(1).Value = 'text'; o.Item(2).Value = [[1, 2], [3, 4]];\n"
      "  o.Item(3).IValue = 2;\n"
      "}\n",
      0, 4);
  const sAnyval* out = eval(c.Get(), {});
  ASSERT_EQ(show(out), "[4 x 1]");
  const auto* m = reinterpret_cast<const sMatrix*>(out);
  EXPECT_EQ(m->data.rvp[0], 4);
  EXPECT_EQ(show(embedded_value(m->data.rvp[1])), "\"text\"");
  const sAnyval* inner = embedded_value(m->data.rvp[2]);
  ASSERT_EQ(show(inner), "[2 x 2]");
  EXPECT_EQ(ts::testing::rows_of(reinterpret_cast<const sMatrix*>(inner)), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_NE(m->_flags & MATRIX_HAS_EMBEDDED, 0);
  ASSERT_NE(m->data.ivp, nullptr);
  EXPECT_EQ(m->data.ivp[3], 2);
  EXPECT_EQ(m->data.ivp[0], 0);
}

// Writes into an empty output, one script line each, and the value the output then holds.
TEST_F(ScriptEval, OutputWritesMakeTheValuesOfTheTable) {
  struct Case {
    const char* write;
    const char* shown;
    std::vector<double> re, im;
  };
  const Case cases[] = {
      {"v.SetValueAt(0, 2, 5)", "[1 x 3]", {0, 0, 5}, {}},
      {"v.Value = 'abc'", "\"abc\"", {}, {}},
      {"v.SetIValueAt(0, 0, 2)", "[1 x 1]", {0}, {2}},
      {"v.Value = [1, 2, 3]", "[3 x 1]", {1, 2, 3}, {}},
      {"v.Value = 2; v.IValue = 3", "2+3i", {}, {}},
      {"v.Value = 7; v.SetValueAt(1, 1, 1)", "[2 x 2]", {7, 0, 0, 1}, {}},
      {"v.Value = [[1, 2], [3, 4]]; v.SetValueAt(2, 0, 9)", "[3 x 2]", {1, 2, 3, 4, 9, 0}, {}},
      {"v.SetValueAt(-1, 0, 9)", "null", {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.write);
    auto c = make(std::string("function ObjEvent_Exec(i, o) { var v = o.Item(0); ") + k.write + "; }", 0, 1);
    const sAnyval* out = eval(c.Get(), {});
    EXPECT_EQ(show(out), k.shown);
    if (!k.re.empty()) {
      ASSERT_EQ(out->type, Mat);
      EXPECT_EQ(ts::testing::rows_of(reinterpret_cast<const sMatrix*>(out)), k.re);
    }
    if (!k.im.empty()) EXPECT_EQ(ts::testing::rows_of(reinterpret_cast<const sMatrix*>(out), true), k.im);
  }
}

TEST_F(ScriptEval, AStringWrittenAtAnElementIsEmbedded) {
  auto c = make("function ObjEvent_Exec(i, o) { o.Item(0).SetValueAt(1, 0, 'x'); }", 0, 1);
  const sAnyval* out = eval(c.Get(), {});
  ASSERT_EQ(show(out), "[2 x 1]");
  EXPECT_EQ(show(embedded_value(reinterpret_cast<const sMatrix*>(out)->data.rvp[1])), "\"x\"");
}

TEST_F(ScriptEval, InputsReadAsNumbersArraysAndTexts) {
  auto c = make(
      "function ObjEvent_Exec(i, o) {\n"
      "  var m = i.Item(0), z = i.Item(1), s = i.Item(2);\n"
      "  o.Item(0).Value = [m.Rows, m.Cols, m.Value[1][2], m.ValueAt(1, 0), m.ValueAt(5, 5) === undefined ? 1 : 0,\n"
      "                     z.IsComplex ? 1 : 0, z.IValue, s.IsString ? 1 : 0, s.Value.length, i.Item(9) === null ? 1 : 0,\n"
      "                     m.IsComplex ? 1 : 0, m.ValueAt(1.5, 2) ];\n"
      "}\n",
      3, 1);
  Anyval* m = reinterpret_cast<Anyval*>(ts::testing::make_matrix(gc, 2, 3, {1, 2, 3, 4, 5, 6}));
  const sAnyval* out = eval(c.Get(), {m, num(gc, 1, -4), str(gc, "four")});
  ASSERT_EQ(show(out), "[12 x 1]");
  EXPECT_EQ(ts::testing::rows_of(reinterpret_cast<const sMatrix*>(out)),
            (std::vector<double>{2, 3, 6, 4, 1, 1, -4, 1, 4, 1, 0, 3}));
}

TEST_F(ScriptEval, AScriptErrorIsReportedAsTheComponentsErrorAndTheNextRunStartsAfresh) {
  auto c = make(
      "var runs = 0;\n"
      "function ObjEvent_Exec(i, o) {\n"
      "  runs++;\n"
      "  if (i.Item(0).Value > 0) undefinedThing();\n"
      "  o.Item(0).Value = runs;\n"
      "}\n",
      1, 1);
  EXPECT_EQ(show(eval(c.Get(), {num(gc, -1)})), "1");
  const std::string error = error_text(eval(c.Get(), {num(gc, 1)}));
  EXPECT_EQ(error.rfind("ReferenceError\nLine:5  Error:0\n", 0), 0u) << error;
  EXPECT_NE(error.find("'  if (i.Item(0).Value > 0) undefinedThing();'"), std::string::npos) << error;
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), error);
  // A fresh engine: the script's variables start again.
  EXPECT_EQ(show(eval(c.Get(), {num(gc, -1)})), "1");
}

TEST_F(ScriptEval, ErrmsgRaisesAnErrorWithItsSource) {
  struct Case {
    const char* call;
    const char* first_line;
  };
  for (const Case& k : {Case{"errmsg('bad input', 'My Source')", "My Source"},
                        Case{"errmsg('bad input', 3)", "Script Error"}}) {
    auto c = make(std::string("function ObjEvent_Exec(i, o) { ") + k.call + "; }", 0, 1);
    const std::string error = error_text(eval(c.Get(), {}));
    EXPECT_EQ(error.substr(0, error.find('\n')), k.first_line);
    EXPECT_NE(error.find("bad input"), std::string::npos);
  }
}

TEST_F(ScriptEval, ASyntaxErrorIsReportedAtStart) {
  auto c = make("function ObjEvent_Exec(i, o) { o.Item(0).Value = ; }", 0, 1);
  EXPECT_EQ(error_text(eval(c.Get(), {})).rfind("SyntaxError", 0), 0u);
}

TEST_F(ScriptEval, ThrowingLoopingAndAllocatingScriptsAreStoppedAndTheNextRunWorks) {
  setting("ScriptMegabytes", 64);
  struct Case {
    const char* body;
    int seconds;  // the time limit: long enough for the allocating case to reach its bound
    const char* report;
  };
  const Case cases[] = {
      {"throw new Error('thrown on purpose');", 1, "thrown on purpose"},
      {"while (true) {}", 1, "ran longer than 1 seconds"},
      {"var keep = []; while (true) keep.push(new ArrayBuffer(1 << 20));", 30, "used more than 64 MB"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.body);
    setting("ScriptSeconds", k.seconds);
    auto c = make(std::string("function ObjEvent_Exec(i, o) { if (i.Item(0).Value) { ") + k.body +
                      " } o.Item(0).Value = 11; }",
                  1, 1);
    const std::string error = error_text(eval(c.Get(), {num(gc, 1)}));
    EXPECT_NE(error.find(k.report), std::string::npos) << error;
    EXPECT_EQ(show(eval(c.Get(), {num(gc, 0)})), "11");
  }
}

TEST_F(ScriptEval, ACheckedScriptReportsItsSyntaxErrorAndStartsAgain) {
  tsscript::CTSScriptCtrl* ctrl = nullptr;
  auto c = make("function ObjEvent_Exec(i, o) { o.Item(0).Value = 1; }", 0, 1, &ctrl);
  EXPECT_EQ(show(eval(c.Get(), {})), "1");
  EXPECT_FALSE(ctrl->instance().CheckScript("function ("));
  EXPECT_NE(messages.back().find("SyntaxError"), std::string::npos);
  EXPECT_TRUE(ctrl->instance().CheckScript("function f() { return 1; }"));
  ctrl->ApplyScript("function ObjEvent_Exec(i, o) { o.Item(0).Value = 2; }");
  EXPECT_EQ(show(eval(c.Get(), {})), "2");
}

}  // namespace

namespace {

TEST_F(ScriptEval, AValueKeptFromAnEarlierEvaluationIsGoneNotDangling) {
  auto c = make(
      "var kept = null;\n"
      "function ObjEvent_Exec(i, o) {\n"
      "  var before = kept === null ? 0 : (kept.Rows === undefined ? 1 : 2);\n"
      "  kept = i.Item(0);\n"
      "  o.Item(0).Value = before;\n"
      "}\n",
      1, 1);
  EXPECT_EQ(show(eval(c.Get(), {num(gc, 5)})), "0");
  const std::string second = show(eval(c.Get(), {num(gc, 6)}));
  // The kept object's value is not read after its evaluation ended.
  EXPECT_EQ(second, "1");
}

}  // namespace
