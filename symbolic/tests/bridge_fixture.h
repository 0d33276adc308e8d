// Fixtures of the symbolic bridge's tests: the test collector, values from S-expression
// templates, values shown as S-expression texts, and lambdas with named parameters.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/lambda_engine.h"
#include "testsupport/test_collector.h"
#include "values/allocator.h"
#include "values/views.h"
#include "valuetemplates/template_reader.h"

namespace symbridge::testing {

inline ItsAllocator* gc() { return ts::testing::test_collector(); }

// A value from an S-expression template (placeholders as anyval_format fills them).
template <class... Args>
Anyval* sx(const char* text, Args... args) {
  return anyval_format(gc(), text, args...);
}

// Numbers with their parts ("3", "1+2i"), big numbers as {re,im} texts ("#1.5", "#1.5+2i",
// "#+2i"), strings in double quotes, identifiers by name, lists "(a b)", symbolic
// expressions in single quotes, equations "(= a b)", ranges "(.. a b)", pairs "{a . b}",
// errors "<key>", matrices "[r x c]", null "null".
std::string show(const sAnyval* v);

// A lambda of the shared test engine with named parameters (the bridge reads their names),
// whose application gives the symbolic expression `pattern` with each "{i}" replaced by the
// text of argument i.
aLambda* symbolic_lambda(ts::testing::LambdaEngine& engine, const std::vector<const char*>& params,
                         const std::string& pattern);
// The same with any body.
aLambda* named_lambda(ts::testing::LambdaEngine& engine, const std::vector<const char*>& params,
                      ts::testing::LambdaEngine::Body body);

// A call context with the test collector and, when given, the engine.
inline XfnCallContext context(IXfnToCore* engine = nullptr) { return XfnCallContext{gc(), engine}; }

}  // namespace symbridge::testing
