// The rules of the answer-to-tree translation. Every node made is recorded, so that an
// aborted translation (too deep, out of memory) frees exactly what it made.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sheetmath/cell_to_tree.h"
#include "sheetmath/tree.h"
#include "values/views.h"

bool all_zero_unit(const sUnit* u);

// A big number's texts: the pair (real text, imaginary text) before its number; null when
// the value holds none.
inline const sPair* big_number_texts(const Anyval* v) {
  const sAnyval* texts = v != nullptr ? reinterpret_cast<const sPair*>(v)->_first : nullptr;
  return texts != nullptr && !is_pseudo_pointer(texts) && texts->type == APair ? reinterpret_cast<const sPair*>(texts)
                                                                                : nullptr;
}

struct AnswerRules {
  CellToTreeTranslator& tr;
  std::vector<tree*> made;

  tree* track(tree* t);
  tree* adopt(tree* t);  // records a whole subtree made elsewhere
  void free_made();
  // Frees what was made but hangs nowhere in the answer: the parts around an item that came
  // to nothing, which dropped the sequence or call holding it.
  void free_unused(const tree* result);

  tree* node(uint32_t word, tree* l, tree* r);
  tree* binary(uint32_t word, tree* l, tree* r, bool parenthesize);
  tree* parens(tree* x);
  tree* sequence(const std::vector<tree*>& items);
  tree* name_node(const std::string& text, bool function_name = false);
  tree* string_node(const std::string& text);
  tree* untranslatable();

  tree* number(double re, double im);
  tree* plain_number(double v);
  tree* fraction(double x);
  tree* exponent(double x);
  static int integer_of(const Anyval* v);

  tree* answer(const Anyval* v);
  tree* value(const Anyval* v, uint32_t parent_type);
  tree* list(const Anyval* v, uint32_t parent_type);
  tree* matrix_from_list(const Anyval* list, int depth);
  tree* matrix_from_value(const Anyval* m, int depth);
  // The parenthesised cells of a rows x cols matrix, column by column, `element(i, j)` in each.
  tree* matrix_cells(int64_t rows, int64_t cols, const std::function<tree*(int64_t, int64_t)>& element);
  tree* units(const sUnit* u, bool as_fraction);
  tree* unit_value(const sUnit* u);
  tree* united(const Anyval* v);
  tree* identifier(const char* name);
};
