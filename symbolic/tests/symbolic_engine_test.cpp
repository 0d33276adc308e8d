// The symbolic engine through ITsxComponent::Eval with the real kernel: symbolic requests
// evaluate to the expected answers and value trees, failures come back as error values,
// the engine can stop the kernel, and worksheet text cannot reach the file system.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bridge_fixture.h"
#include "kernel_link.h"
#include "kernel_names.h"
#include "keyword_set.h"
#include "name_pairs.h"
#include "symbridge/keywords.h"
#include "platform/class_table.h"
#include "symbridge/symbolic_classes.h"
#include "testsupport/param_names.h"
#include "values/engine_callback.h"

namespace symbridge::testing {
namespace {

// The symbolic engine and the translator, made and initialised once for the program.
struct Components {
  ITsxComponent* engine = nullptr;
  ITsxComponent* translator = nullptr;
  HRESULT initialised = E_FAIL;
};

Components& components() {
  static Components c = [] {
    Components made;
    void* object = nullptr;
    if (SUCCEEDED(ts::create_object(PROGID_ZedorEvoine, ITsxComponent::iid, &object)))
      made.engine = static_cast<ITsxComponent*>(object);
    if (SUCCEEDED(ts::create_object(PROGID_MapleToAnyvalTranslator, ITsxComponent::iid, &object)))
      made.translator = static_cast<ITsxComponent*>(object);
    ItsAllocator* allocator = gc();
    if (made.engine) made.initialised = made.engine->Initialize(reinterpret_cast<IUnknown*>(&allocator));
    return made;
  }();
  return c;
}

struct Answer {
  HRESULT status = E_FAIL;
  sAnyval* value = nullptr;
};

Answer evaluate(sAnyval* request, IXfnToCore* engine = nullptr) {
  XfnCallContext ctx = context(engine);
  Answer a;
  a.status = components().engine->Eval(&ctx, 1, &request, &a.value);
  return a;
}

std::string tree(sAnyval* answer) {
  XfnCallContext ctx = context();
  sAnyval* out = nullptr;
  components().translator->Eval(&ctx, 1, &answer, &out);
  return show(out);
}

class SymbolicEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(components().engine, nullptr);
    ASSERT_NE(components().translator, nullptr);
    ASSERT_EQ(components().initialised, 0);
    // Other tests may have emptied the process's keyword set; initialising loads it again.
    ItsAllocator* allocator = gc();
    ASSERT_EQ(components().engine->Initialize(reinterpret_cast<IUnknown*>(&allocator)), 0);
  }
};

struct RequestCase {
  const char* request;
  const char* answer;
  const char* value;
};

class SymbolicRequests : public SymbolicEngine, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SymbolicRequests, EvaluateToTheExpectedTree) {
  const Answer a = evaluate(sx(GetParam().request));
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(show(a.value), GetParam().answer) << GetParam().request;
  EXPECT_EQ(tree(a.value), GetParam().value) << GetParam().request;
}

INSTANTIATE_TEST_SUITE_P(
    Kernel, SymbolicRequests,
    ::testing::Values(
        RequestCase{"(KEYWORD_EXPR (-POWER (-plus x 1) 2) (expand))", "'x^2+2*x+1'",
                    "(-plus (-plus (-POWER x #2) (-mult #2 x)) #1)"},
        RequestCase{"(-DERIVATIVE (-lambda (x) (sin x)) x)", "'cos(x)'", "(cos x)"},
        RequestCase{"(-INDEFINTEG (-lambda (x) (-POWER x 2)))", "'x^3/3'", "(-div (-POWER x #3) #3)"},
        RequestCase{"(KEYWORD_EXPR (-EQUALS (-POWER x 2) 4) (solve x))", "'MATRIX([[-2], [2]])'",
                    "(-mkMatrix 2 1 (-NEG #2) #2)"},
        RequestCase{"(KEYWORD_EXPR (-sub (-POWER x 2) 1) (factor))", "'(x-1)*(x+1)'",
                    "(-mult (-sub x #1) (-plus x #1))"},
        RequestCase{"(KEYWORD_EXPR (-plus (-POWER (sin x) 2) (-POWER (cos x) 2)) (simplify))", "'1'", "#1"},
        RequestCase{"(KEYWORD_EXPR (exp x) (series (-EQUALS x 0) 4))", "'1+x+x^2/2+x^3/6'",
                    "(-plus (-plus (-plus #1 x) (-div (-POWER x #2) #2)) (-div (-POWER x #3) #6))"},
        RequestCase{"(-LIMIT (-lambda (x) (-div (sin x) x)) 0)", "'1'", "#1"},
        RequestCase{"(-POWER (-mkMatrix 2 2 a b c d) (-NEG 1))",
                    "'MATRIX([[d/(a*d-b*c), -b/(a*d-b*c)], [-c/(a*d-b*c), a/(a*d-b*c)]])'",
                    "(-mkMatrix 2 2 (-div d (-sub (-mult a d) (-mult b c))) (-div (-NEG b) (-sub (-mult a d) "
                    "(-mult b c))) (-div (-NEG c) (-sub (-mult a d) (-mult b c))) (-div a (-sub (-mult a d) "
                    "(-mult b c))))"},
        RequestCase{"(KEYWORD_EXPR (-sqrt 2) (float 20))", "'1.4142135623730950488'", "#1.4142135623730950488"},
        RequestCase{"(KEYWORD_EXPR (-div 1 (-sub (-POWER x 2) 1)) (convert parfrac x))",
                    "'1/2/(x-1)-1/2/(x+1)'", "(-sub (-div #1 (-mult #2 (-sub x #1))) (-div #1 (-mult #2 (-plus x #1))))"},
        RequestCase{"(KEYWORD_EXPR (exp (-mult -1 (-mult a t))) (laplace t))", "'1/(a+s)'", "(-div #1 (-plus a s))"},
        RequestCase{"(KEYWORD_EXPR (-sqrt (-POWER x 2)) (assume (-gthan x 0)))", "'x'", "x"},
        // Names the kernel would read as typed variables by their ending stay plain unknowns.
        RequestCase{"(-DERIVATIVE (-lambda (a_i) (-POWER a_i 3)) a_i)", "'3*`%-a_i%-`^2'",
                    "(-mult #3 (-POWER a_i #2))"},
        RequestCase{"(KEYWORD_EXPR (-plus (-plus a_d (-mult 2 a_d)) b_s) (simplify))", "'3*`%-a_d%-`+`%-b_s%-`'",
                    "(-plus (-mult #3 a_d) b_s)"},
        RequestCase{"(f \"x.1\" @\"a`;b\")", "'f(`%-x.1`, __STRING__(`%--a-b%;b`))'", "(f x.1 \"a`;b\")"}),
    ts::testing::ParamNameOf<&RequestCase::request>());

TEST_F(SymbolicEngine, FlagsTravelWithTheAnswer) {
  const Answer a = evaluate(sx("(-sqrt 2)"));
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(a.value->type, SymExpr);
  EXPECT_EQ(as<sSymbolicExpression>(a.value)->_flags, kRootFlag);
  EXPECT_EQ(show(a.value), "'2^(1/2)'");
}

TEST_F(SymbolicEngine, QuotedTextIsTheAnswerWithoutTheKernel) {
  // Sent to the kernel, ls would answer an error.
  const Answer a = evaluate(sx("(-maple_quote_r (ls x))"));
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(show(a.value), "'ls(x)'");
  EXPECT_EQ(as<sSymbolicExpression>(a.value)->_flags, 0);
}

TEST_F(SymbolicEngine, KeywordQueries) {
  EXPECT_EQ(show(evaluate(sx("(-is_keyword simplify)")).value), "1");
  EXPECT_EQ(show(evaluate(sx("(-is_keyword _FONT_2_series)")).value), "1");
  EXPECT_EQ(show(evaluate(sx("(-is_keyword parfrac)")).value), "0");
  EXPECT_EQ(show(evaluate(sx("(-is_keyword 3)")).value), "0");
}

// Failures of the text writer answer 1; what the kernel refuses is the request's answer (0).
TEST_F(SymbolicEngine, FailuresAreErrorValues) {
  struct Case {
    const char* request;
    HRESULT status;
    const char* error;
  };
  const Case cases[] = {
      {"(-mkMatrix 0 2)", 1, "<InvalMatrix>"},
      {"(KEYWORD_EXPR x (nokeyword))", 1, "<InvalKeyword>"},
      {"(f -PLACEHOLDER)", 1, "<MapleIncomplete>"},
      {"(KEYWORD_EXPR x (expand y))", 0, "<MapleFail>"},  // a modifier giac cannot honour
      {"(iquo x y)", 0, "<MapleFail>"},                   // a kernel error that is no key
      {"(writergb @/tmp/tsry-x (-mkMatrix 1 1 1))", 0, "<MapleFail>"},
  };
  for (const Case& c : cases) {
    const Answer a = evaluate(sx(c.request));
    EXPECT_EQ(a.status, c.status) << c.request;
    EXPECT_EQ(show(a.value), c.error) << c.request;
  }
  EXPECT_FALSE(std::filesystem::exists("/tmp/tsry-x"));
  sAnyval* request = sx("x");
  XfnCallContext ctx = context();
  EXPECT_EQ(components().engine->Eval(&ctx, 1, &request, nullptr), E_POINTER);
  sAnyval* out = nullptr;
  EXPECT_EQ(components().engine->Eval(nullptr, 1, &request, &out), E_INVALIDARG);
}

TEST_F(SymbolicEngine, TheEngineStopsAnEndlessComputation) {
  ts::testing::LambdaEngine engine(gc());
  engine.stop_after = 2;
  // A symbolic expression that holds ":=" is sent as it stands.
  sAnyval* request = reinterpret_cast<sAnyval*>(aSymbolicExpression::mk(
      gc(), "tsry_test_spin := proc() while true do tsry_test_x := 1 od end proc: tsry_test_spin()", 0));
  const auto start = std::chrono::steady_clock::now();
  const Answer a = evaluate(request, &engine);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(show(a.value), "<interrupted>");
  EXPECT_EQ(engine.continuation_queries, 3);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(show(evaluate(sx("(-plus 1 1)")).value), "'2'");
}

// An answer longer than the engine's process takes is an error, never values of its size.
TEST_F(SymbolicEngine, AnAnswerOverTheLimitIsAnError) {
  sAnyval* request = reinterpret_cast<sAnyval*>(aSymbolicExpression::mk(gc(), "[seq(100000+i, i = 1 .. 800000)]", 0));
  const Answer a = evaluate(request);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(show(a.value), "<AnswerTooLarge>");
  EXPECT_EQ(show(evaluate(sx("(-plus 1 1)")).value), "'2'");
}

TEST_F(SymbolicEngine, InitializeNeedsAnAllocator) {
  EXPECT_EQ(components().engine->Initialize(nullptr), 1);
  ItsAllocator* none = nullptr;
  EXPECT_EQ(components().engine->Initialize(reinterpret_cast<IUnknown*>(&none)), 1);
  ItsAllocator* allocator = gc();
  EXPECT_EQ(components().engine->Initialize(reinterpret_cast<IUnknown*>(&allocator)), 0);
  // The kernel and its keywords come with the first request.
  evaluate(sx("(-plus 1 1)"));
  EXPECT_STREQ(keyword_name(sx("laplace")), "laplace");
}

TEST_F(SymbolicEngine, TheTranslatorPassesOtherValuesAndReportsUnreadableText) {
  EXPECT_EQ(tree(sx("(f 3)")), "(f 3)");
  EXPECT_EQ(tree(reinterpret_cast<sAnyval*>(aSymbolicExpression::mk(gc(), "a<>b", 0))), "<CouldNotParse>");
  EXPECT_EQ(tree(reinterpret_cast<sAnyval*>(aError::mk(gc(), "k", 0, 0, nullptr, nullptr))), "<k>");
}

TEST_F(SymbolicEngine, CallContextsArePutBack) {
  XfnCallContext outer = context();
  set_kernel_context(&outer);
  evaluate(sx("(-plus 1 1)"));
  EXPECT_EQ(set_kernel_context(nullptr), &outer);
}

// Every name the kernel gives a meaning, used as a worksheet name, stays the worksheet's name:
// name + 1 comes back as name + 1. Names go in batches, one column of sums a request.
TEST_F(SymbolicEngine, EveryKernelNameIsAWorksheetName) {
  std::vector<std::string> names;
  for (std::string_view name : kernel_names())
    // e is the worksheet's constant; the worksheet's names of the pair table are written as
    // the kernel's names of its built-ins; the menu's procedures are called by name.
    if (name != "e" && !kernel_name_of(std::string(name)) && !is_library_procedure_name(std::string(name)))
      names.emplace_back(name);
  ASSERT_GT(names.size(), 2000u);
  constexpr size_t kBatch = 250;
  for (size_t from = 0; from < names.size(); from += kBatch) {
    const size_t count = std::min(kBatch, names.size() - from);
    std::string request = "(-mkMatrix " + std::to_string(count) + " 1";
    std::string expected = request;
    for (size_t k = from; k < from + count; ++k) {
      request += " (-plus " + names[k] + " 1)";
      expected += " (-plus " + names[k] + " #1)";
    }
    const Answer a = evaluate(sx((request + ")").c_str()));
    ASSERT_EQ(a.status, 0) << show(a.value) << "\n" << request;
    const std::string answer = tree(a.value);
    if (answer == expected + ")") continue;
    // The names whose sum differs, for the message.
    for (size_t k = from; k < from + count; ++k) {
      const Answer one = evaluate(sx(("(-plus " + names[k] + " 1)").c_str()));
      EXPECT_EQ(tree(one.value), "(-plus " + names[k] + " #1)") << names[k];
    }
  }
}

}  // namespace
}  // namespace symbridge::testing
