// Worksheet names inside symbolic keywords mean the worksheet's names: the procedure
// library's parameters and locals never take their place. Each keyword is applied with every
// single-letter name and every name the library once used for its own, and with numbers put
// in for the name afterwards must answer what a name the library never used answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "platform/class_table.h"
#include "symbridge/symbolic_classes.h"
#include "testsupport/param_names.h"
#include "values/engine_callback.h"

namespace symbridge::testing {
namespace {

ITsxComponent* symbolic_engine() {
  static ITsxComponent* const engine = [] {
    void* object = nullptr;
    if (FAILED(ts::create_object(PROGID_ZedorEvoine, ITsxComponent::iid, &object))) return
        static_cast<ITsxComponent*>(nullptr);
    auto* e = static_cast<ITsxComponent*>(object);
    ItsAllocator* allocator = gc();
    e->Initialize(reinterpret_cast<IUnknown*>(&allocator));
    return e;
  }();
  return engine;
}

std::string answer(const std::string& request) {
  sAnyval* r = sx(request.c_str());
  sAnyval* out = nullptr;
  XfnCallContext ctx = context();
  symbolic_engine()->Eval(&ctx, 1, &r, &out);
  return show(out);
}

std::vector<std::string> worksheet_names() {
  std::vector<std::string> names;
  for (char c = 'a'; c <= 'z'; ++c)
    if (c != 'e') names.emplace_back(1, c);  // the worksheet's constant e
  for (char c = 'A'; c <= 'Z'; ++c)
    if (c != 'W') names.emplace_back(1, c);  // the worksheet's Lambert W function
  for (const char* former : {"ex", "eqs", "sols", "idx", "rest", "rr", "names", "condition", "kind",
                             "tag", "target", "conditions", "real_names", "Order"})
    names.emplace_back(former);
  return names;
}

std::string with_name(std::string text, const std::string& name) {
  for (size_t at = text.find("NAME"); at != std::string::npos; at = text.find("NAME", at + name.size()))
    text.replace(at, 4, name);
  return text;
}

struct KeywordCase {
  const char* request;           // NAME is the worksheet name
  const char* answer;            // the kernel's answer with a name the library never used
  std::vector<std::string> own;  // the keyword's own variables, left out
};

class KeywordNames : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(KeywordNames, NoNameIsTakenForOneOfTheLibrarys) {
  ASSERT_NE(symbolic_engine(), nullptr);
  const KeywordCase& c = GetParam();
  EXPECT_EQ(answer(with_name(c.request, "tsrycheck")), c.answer) << c.request;
  for (const std::string& name : worksheet_names()) {
    if (std::find(c.own.begin(), c.own.end(), name) != c.own.end()) continue;
    EXPECT_EQ(answer(with_name(c.request, name)), c.answer) << c.request << " with " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, KeywordNames,
    ::testing::Values(
        KeywordCase{"(KEYWORD_EXPR (-EQUALS (-mult NAME x) 2) (solve x substitute (-EQUALS NAME 4)))",
                    "'1/2'", {"x"}},
        KeywordCase{"(KEYWORD_EXPR (sin (-mult NAME t)) (laplace t substitute (-EQUALS NAME 2) "
                    "(-EQUALS s 1)))",
                    "'2/5'", {"s", "t"}},
        KeywordCase{"(KEYWORD_EXPR (-mult NAME (exp (-mult -1 (-POWER t 2)))) (fourier t substitute "
                    "(-EQUALS NAME 2) (-EQUALS omega 0)))",
                    "'2*Pi^(1/2)'", {"t", "omega"}},
        KeywordCase{"(KEYWORD_EXPR (-POWER NAME n) (ztrans n substitute (-EQUALS NAME 2) (-EQUALS z 3)))",
                    "'3'", {"n", "z"}},
        KeywordCase{"(KEYWORD_EXPR (exp (-mult NAME x)) (series (-EQUALS x 0) 2 substitute "
                    "(-EQUALS NAME 3) (-EQUALS x 1)))",
                    "'4'", {"x"}},
        KeywordCase{"(KEYWORD_EXPR (-mult NAME x) (substitute (-EQUALS x 3) (-EQUALS NAME 2)))", "'6'",
                    {"x"}},
        KeywordCase{"(KEYWORD_EXPR (-plus (-mult NAME x) (-mult 2 x)) (collect x substitute "
                    "(-EQUALS NAME 1)))",
                    "'3*x'", {"x"}}),
    [](const ::testing::TestParamInfo<KeywordCase>& info) {
      return ts::testing::param_name(std::string_view(info.param.request).substr(14));  // after "(KEYWORD_EXPR "
    });

}  // namespace
}  // namespace symbridge::testing
