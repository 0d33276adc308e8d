// Rule engines built from clause texts, and queries answered as short texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rules/anylog.h"
#include "rules/builtin_predicate.h"
#include "testsupport/scoped_home.h"
#include "testsupport/value_text.h"
#include "valuetemplates/template_reader.h"

namespace rules_test {

// An engine of the clauses (each creates its collector through the build registry).
inline std::unique_ptr<AnyLog> engine(const std::vector<const char*>& rules, int reverse = 0,
                                      const builtin_list* extra = nullptr) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  std::vector<const char*> table(rules);
  table.push_back(nullptr);
  return std::make_unique<AnyLog>(table.data(), reverse, extra);
}

// The MathML translators' predicates; their units object is created by ProgID from the build
// registry the first time.
inline const builtin_list& mathml_list() {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  return mathml_builtin_predicates();
}

// The goal text as a value of the engine's allocator.
inline Anyval* goal(AnyLog& e, const std::string& text) {
  return anyval_format(e.allocator(), text.c_str());
}

// "false", "true" (no variables), or the bindings in name order: "$n=3 $r=(a b)".
inline std::string answer(const QueryResult& r) {
  if (!r.success) return "false";
  if (r.bindings.empty()) return "true";
  std::string text;
  for (const auto& [name, value] : r.bindings) {
    if (!text.empty()) text += ' ';
    text += name + "=" + ts::testing::show(value);
  }
  return text;
}

inline std::string ask(AnyLog& e, const std::string& text) {
  return answer(e.query(goal(e, text)));
}

// "(1 2 ... n)"
inline std::string numbers_text(int from, int to) {
  std::string text = "(";
  for (int i = from; i <= to; ++i) text += (i > from ? " " : "") + std::to_string(i);
  return text + ")";
}

struct Case {
  const char* goal;
  const char* answer;
};

// Runs every case against the engine.
inline void expect_answers(AnyLog& e, const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(ask(e, c.goal), c.answer) << c.goal;
}

}  // namespace rules_test
