// The rules of the tree-to-request translation, with access to the translator's state.
#pragma once

#include "sheetmath/tree.h"
#include "sheetmath/tree_to_cell.h"
#include "translator_support.h"
#include "values/views.h"

// The translation one symbolic level deeper while it lives.
struct SymbolicLevel {
  explicit SymbolicLevel(int& d) : depth(d) { ++depth; }
  ~SymbolicLevel() { --depth; }
  int& depth;
};

struct TranslatorAccess {
  TreeToCellTranslator& t;

  int32_t tag(const tree* n) const;
  ItsAllocator* gc() const;
  bool content() const;
  Anyval* T(tree* n);
  void set_error(Anyval* e);
  int& symbolic_depth();
  const TranslationSettings& settings() const;

  Anyval* translate(tree* n);
  // The translations of x's elements in written order (a PARENS counts as one argument when
  // parens_case is set).
  Cons* elements(tree* x, bool parens_case);
  Anyval* binary(const char* head, tree* n);
  Anyval* unary(const char* head, tree* n, tree* operand);
  Anyval* translate_name(tree* n);
  Anyval* translate_parens(tree* n);
  Anyval* relation_operand(tree* x);
  Anyval* relation(const char* head, tree* n);
  Anyval* generic(tree* n);
  Anyval* translate_matrix(tree* first);
  Anyval* translate_program(tree* n);
  static bool is_headed(Anyval* v, const char* head, int length);
  Anyval* anyval_format_text(const char* pattern, const char* text);

  // Definitions, evaluations and the special forms.
  Anyval* definition(const char* head, tree* d);
  Anyval* function_definition(const char* head, tree* d);
  Anyval* symbolic_switch(tree* x);
  Anyval* evaluation(tree* n);
  Anyval* symbolic_evaluation(tree* n);
  // numeric_only: the numeric form, whatever the engine version.
  Anyval* range(tree* n, bool numeric_only = false);
  Anyval* iterated(const char* head, tree* n);
  Anyval* application(tree* n);
  Anyval* root_finding(tree* pair, tree* args);
  Anyval* prefix(tree* n);
  Anyval* infix(tree* n);
  Anyval* integral(tree* n);
  // A 2-D plot (PLOT node): its request to the engine's plot evaluation.
  Anyval* plot(tree* n);
  // A component node: its item's evaluation, defining the outputs when they are assigned.
  Anyval* component(tree* k);
  // A GUI control leaf: its item's evaluator as a component value.
  Anyval* gui_control(tree* g);
  Anyval* component_list_element(tree* e);
  void component_inputs_into(tree* inputs, translate_detail::Chain& call);
};
