#include "legacytext/legacy_equation_check.h"

#include <string>
#include <vector>

#include "legacytext/legacy_file_references.h"
#include "legacytext/legacy_lines.h"
#include "legacytext/legacy_region_kinds.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/document.h"
#include "sheetcore/serial_faults.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/legacy_eq_form.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "treeserial/tree_serial.h"

namespace {

// A closed parenthesis around one operand changes no value: the writer adds such ones where
// typing would regroup, the reader takes some off. One around a list or a matrix, or an empty
// one, is part of what it holds.
bool transparent(const tree* t) {
  return t->kind() == nk::PARENS && t->type == CLOSED_PARENS && t->right != nullptr &&
         t->right->kind() != nk::SEQUENCE && t->right->kind() != nk::INARRAY;
}

// The tree as what its answers depend on, one line: kinds, leaves' texts and styles, option
// words; not error marks, answers shown, group bits or transparent parentheses.
std::string meaning(const tree* top) {
  std::string out;
  std::vector<const tree*> stack{top};
  while (!stack.empty()) {
    const tree* t = stack.back();
    stack.pop_back();
    while (t != nullptr && (t->kind() == nk::SERROR || t->kind() == nk::NERROR || transparent(t))) t = t->right;
    if (t == nullptr || t->kind() == nk::ODISP) {
      out += "- ";
      continue;
    }
    // The placeholder of an answer slot not calculated yet is an empty slot: calculating puts
    // one there.
    if (t->type == nw::NULLO && t->parent != nullptr && t->parent->right == t &&
        (t->parent->kind() == nk::COMPUTE || t->parent->kind() == nk::SOLVE))
      out += std::to_string(nk::OVALUE) + "n0 ";
    if (t->tstAttr(nattr::AUTO_FILLED)) {
      out += "_ ";
      continue;
    }
    const int k = t->kind();
    out += std::to_string(k);
    if (k == nk::PARENS) out += "#" + std::to_string(t->type & STICKY_MASK);
    if (k == nk::NAME || k == nk::STRING) out += "'" + std::string(t->text_or_empty()) + "'";
    if (k == nk::NAME) out += "/" + std::to_string(t->font_style);
    if (k == nk::NAME && carries_option_word(*t)) out += "o" + std::to_string(static_cast<uint32_t>(t->options));
    if (k == nk::COMPUTE || k == nk::OVALUE) out += "n" + std::to_string(t->option_value);
    if (k == nk::INARRAY && (t->parent == nullptr || t->parent->kind() != nk::INARRAY)) {
      // A matrix's size, kept by the first node of its element chain that knows it.
      const tree* sized = t;
      for (const tree* e = t; e != nullptr && e->kind() == nk::INARRAY; e = e->left) {
        sized = e;
        if (e->count > 0 && matrix_columns(e) > 0) break;
      }
      out += "[" + std::to_string(sized->count) + "," + std::to_string(matrix_columns(sized)) + "]";
    }
    out += ' ';
    // An answer slot's left operand is the answer shown; a matrix's element chain ends in
    // nothing or in a placeholder alike.
    stack.push_back(t->right);
    if (k == nk::INARRAY && t->left != nullptr && t->left->type == nw::NULLO) stack.push_back(nullptr);
    else if (k != nk::OVALUE) stack.push_back(t->left);
  }
  return out;
}

// What no save keeps as it was read: a name the binary generations cannot hold, an evaluation
// (numeric or symbolic) whose right side is neither an answer slot nor the placeholder of one
// not calculated yet (calculating it puts a slot there).
int32_t shape_fault(const tree* root) {
  const tree* top = root != nullptr ? root->right : nullptr;
  while (top != nullptr && (top->kind() == nk::SERROR || top->kind() == nk::NERROR)) top = top->right;
  if (top != nullptr && (top->kind() == nk::COMPUTE || top->kind() == nk::SOLVE) && top->right != nullptr &&
      top->right->kind() != nk::OVALUE && top->right->type != nw::NULLO)
    return LEGACY_TEXT_NOT_KEPT;
  std::vector<const tree*> stack{root};
  while (!stack.empty()) {
    const tree* t = stack.back();
    stack.pop_back();
    if (t == nullptr) continue;
    if (t->kind() == nk::NAME)
      if (const int32_t fault = name_text_fault(t->text_or_empty())) return fault;
    if (t->kind() != nk::SERROR && t->kind() != nk::NERROR) stack.push_back(t->left);
    stack.push_back(t->right);
  }
  return 0;
}

}  // namespace

int32_t legacy_tree_fault(const tree* root) { return shape_fault(root); }

bool holds_data_node(const tree* root) {
  std::vector<const tree*> stack{root};
  while (!stack.empty()) {
    const tree* t = stack.back();
    stack.pop_back();
    if (t == nullptr) continue;
    switch (t->kind()) {
      case nk::IMPORT_BITMAP: case nk::IMPORT_TS_BITMAP: case nk::METAFILE: case nk::GUI:
      case nk::VEXO: case nk::SURFACE: case nk::SKETCH:
        return true;
      default:
        break;
    }
    if (t->kind() != nk::SERROR && t->kind() != nk::NERROR) stack.push_back(t->left);
    stack.push_back(t->right);
  }
  return false;
}

int32_t legacy_text_fault(docDocument& doc, eqRegion& equation) {
  // The check is of the text form itself; a form a test puts in its place answers for itself.
  if (legacy_equation_form_replaced()) return 0;
  if (const int32_t fault = shape_fault(equation.get_eqn())) return fault;
  // Read back as a save's body is.
  const LegacyBodyVersionScope version(kLegacyWriteVersion);
  RecordFilePtr file = begun_memory_record_file();
  if (!file || write_region_body(doc, equation, file.get()) != 1) return LEGACY_TEXT_NOT_KEPT;
  file->close();
  file->position = 0;
  file->status = 0;
  docRegion* copy = create_typed_region(doc, "EQN", file.get());
  eqRegion* read = copy != nullptr ? copy->castToEq() : nullptr;
  if (read == nullptr) {
    if (copy != nullptr) copy->Release();
    return LEGACY_TEXT_NOT_KEPT;
  }
  read->Attach(&doc);
  const bool same = read_region_body(doc, *read, file.get()) == 1 &&
                    (convert_file_references(read->expression(), doc.file_table()), true) &&
                    meaning(read->get_eqn()) == meaning(equation.get_eqn()) &&
                    (read->get_inhibit() != 0) == (equation.get_inhibit() != 0);
  read->Release();
  return same ? 0 : LEGACY_TEXT_NOT_KEPT;
}
