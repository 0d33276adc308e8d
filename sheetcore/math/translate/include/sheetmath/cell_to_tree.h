// An engine answer as a display tree: numbers in the result format (fractions and mixed
// numbers too), units in the unit system's names, matrices, lists in the request vocabulary
// turned back into node kinds, the kernel's symbolic answers read back into values first.
// Values it cannot show become the string "untranslatable".
#pragma once

#include <cstdint>

#include "sheetmath/symbolic_answers.h"
#include "values/allocator.h"
#include "values/views.h"

class tree;
class NumericalFormat;
class dim_format;
class ChemVarTable;

// The display tree of a number under the result format: a leaf, UMINUS of a leaf, or
// PLUS/MINUS of a real and an imaginary part; a part with a power of ten is the product of its
// mantissa and the power (1.5 x 10^3), unless `exponent_leaf` puts the exponent into the leaf
// ("1.5E+003", as a typed number reads back). Leaves carry the formatter's attribute 0x40.
tree* number_to_tree(const NumericalFormat* format, double re, double im, bool exponent_leaf = false);

// A value as a whole number under the translators' rule (a number within 1e-10 of a whole
// number up to 2147483647 in magnitude, or a text of one); 0 for anything else.
int answer_whole_number(const Anyval* v);

// Whether the editor, typing the operator and then the operand without parentheses, would
// group them otherwise than `op` holds them: a right operand of a sum, difference, product or
// quotient with the same or a looser precedence, a left one with a looser precedence.
bool editor_regroups_operand(const tree* op, const tree* operand, bool right);
// Puts closed parentheses around every operand the editor would regroup, so that a tree
// built by a translation is the tree its typed form gives (a*(b*c), a-(b-c)). Answers how
// many were added (0 also when a parenthesis could not be made).
int parenthesize_for_editor(tree* top);

class CellToTreeTranslator {
 public:
  // The value and the settings must outlive the translator. Null when memory is exhausted.
  static CellToTreeTranslator* make(const Anyval* value, int32_t unit_system, ItsAllocator* gc,
                                    const dim_format* dims, const ChemVarTable* chemistry);
  CellToTreeTranslator(const CellToTreeTranslator&) = delete;
  CellToTreeTranslator& operator=(const CellToTreeTranslator&) = delete;

  // The display tree (the caller owns it), or null when a part could not be built.
  tree* GetTree(NumericalFormat* format);
  // "MapleFail" after a symbolic answer that could not be turned into a value; else null.
  const char* GetErrorText() const { return error_text_; }
  int GetLeafCount() const { return leaf_count_; }
  // Numbers as typed input: an exponent inside the number's leaf (see number_to_tree).
  void set_exponent_leaves(bool on) { exponent_leaves_ = on; }
  // With exponent leaves: each leaf the shortest text that reads back as its number, whatever
  // the format's digits (a typed number that calculates as the value does).
  void set_exact_leaves(bool on) { exact_leaves_ = on; }
  void Release();

 private:
  CellToTreeTranslator() = default;
  ~CellToTreeTranslator() = default;
  friend struct AnswerRules;

  const dim_format* dims_ = nullptr;
  const Anyval* value_ = nullptr;
  NumericalFormat* format_ = nullptr;
  int32_t unit_system_ = 0;
  const ChemVarTable* chemistry_ = nullptr;
  ItsAllocator* gc_ = nullptr;
  int leaf_count_ = 0;
  bool exponent_leaves_ = false;
  bool exact_leaves_ = false;
  const char* error_text_ = nullptr;
  SymbolicAnswerReader symbolic_;
};
