#include "mathml/translation_passes.h"

#include <memory>

#include "rules/anylog.h"
#include "rules/builtin_predicate.h"
#include "rule_programs.h"
#include "valuetemplates/template_reader.h"

namespace mathml {
namespace {

// The compiled programs, built on first use and kept for the process.
struct Programs {
  std::unique_ptr<AnyLog> content, content_reversed, units, compute, compute_reversed,
      expression_list;
};

Programs& programs() {
  static Programs p;
  return p;
}

// The program, compiled when it is not yet; a failed compilation leaves it empty so that the
// next call tries again.
AnyLog& compiled(std::unique_ptr<AnyLog>& slot, const char* const* clauses, int reverse) {
  if (!slot) slot = std::make_unique<AnyLog>(clauses, reverse, &mathml_builtin_predicates());
  return *slot;
}

// Both compilations of a program that runs in both directions.
AnyLog& two_way(std::unique_ptr<AnyLog>& written, std::unique_ptr<AnyLog>& reversed,
                const char* const* clauses, int direction) {
  compiled(written, clauses, 0);
  compiled(reversed, clauses, 1);
  return direction == 0 ? *written : *reversed;
}

}  // namespace

Anyval* run_translation_rules(ItsAllocator* gc, AnyLog& program, Anyval* value, int direction) {
  Anyval* goal = anyval_format(gc, direction == 0 ? "(trans %a $res)" : "(trans $res %a)", value);
  QueryResult answer = program.query(goal);
  if (!answer.success) return value;
  auto it = answer.bindings.find("$res");
  return it == answer.bindings.end() || it->second == nullptr ? value : it->second;
}

Anyval* content_pass(ItsAllocator* gc, Anyval* value, int direction) {
  Programs& p = programs();
  return run_translation_rules(
      gc, two_way(p.content, p.content_reversed, CONTENT_RULES, direction), value, direction);
}

Anyval* units_pass(ItsAllocator* gc, Anyval* value) {
  return run_translation_rules(gc, compiled(programs().units, UNITS_RULES, 0), value, 0);
}

Anyval* compute_pass(ItsAllocator* gc, Anyval* value, int direction) {
  Programs& p = programs();
  return run_translation_rules(
      gc, two_way(p.compute, p.compute_reversed, COMPUTE_RULES, direction), value, direction);
}

Anyval* expression_list_pass(ItsAllocator* gc, Anyval* value) {
  return run_translation_rules(gc, compiled(programs().expression_list, EXPRESSION_LIST_RULES, 0),
                               value, 1);
}

Anyval* mathml_tree_to_value(ItsAllocator* gc, Anyval* tree, int flags) {
  Anyval* v = content_pass(gc, tree, 1);
  if (flags & COMPUTE_FLAG) v = compute_pass(gc, v, 1);
  if (flags & EXPRESSION_LIST_FLAG) v = expression_list_pass(gc, v);
  return decode_literals(gc, v);
}

void reset_rule_programs() { programs() = Programs{}; }

}  // namespace mathml
