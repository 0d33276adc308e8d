#include "sheetdialogs/insert_matrix_model.h"

#include <list>

#include "sheetcore/document.h"
#include "sheetcore/key_entry.h"
#include "sheetdialogs/result_format_model.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

namespace insert_matrix_model_file {

int remembered_rows = 3;
int remembered_columns = 3;

eqRegion* current_equation(docDocument& doc) {
  docRegion* r = doc.current_region();
  return r != nullptr ? r->castToEq() : nullptr;
}

// The matrix at the cursor may be resized.
bool resizable(eqRegion* eq) { return eq != nullptr && eq->currently_in_matrix() != 0; }

// Resizes the matrix at the cursor; the cursor stays on its element, or goes to the first
// element when its own was deleted.
void resize_at_cursor(eqRegion& eq, int rows, int columns) {
  tree* at = eq.getCurrentNode();
  eq.resize_array(at, rows, columns);
  if (rows >= 0 && columns >= 0) {
    eq.setCurrentNode(at);
  } else if (tree* first = input_array_entry(eq.getCurrentNode())) {
    eq.setCurrentNode(first->right != nullptr ? first->right : first);
  }
}

// A new matrix can go in at the insertion point: free space that is not locked, or an
// equation that takes insertions where its cursor is not in a matrix.
bool creatable(docDocument& doc) {
  eqRegion* eq = current_equation(doc);
  if (doc.current_region() != nullptr && eq == nullptr) return false;
  return doc.satisfy_insert_function() && !resizable(eq);
}

}  // namespace insert_matrix_model_file

namespace imm = insert_matrix_model_file;

void InsertMatrixModel::reset_remembered_size() {
  imm::remembered_rows = 3;
  imm::remembered_columns = 3;
}

InsertMatrixModel::InsertMatrixModel() : rows(imm::remembered_rows), columns(imm::remembered_columns) {}

std::string InsertMatrixModel::validate() const {
  if (rows < 0 || rows > kMaxSize || columns < 0 || columns > kMaxSize) return integer_range_prompt(0, kMaxSize);
  return {};
}

bool InsertMatrixModel::buttons_enabled(docDocument* doc) {
  return doc != nullptr && (imm::creatable(*doc) || imm::resizable(imm::current_equation(*doc)));
}

std::optional<bool> InsertMatrixModel::begin_action(docDocument* doc) {
  status_.clear();
  beep_ = false;
  if (doc == nullptr) {
    acted_ = true;
    return true;
  }
  if (!validate().empty()) return false;
  acted_ = true;
  return std::nullopt;
}

bool InsertMatrixModel::insert(docDocument* doc) {
  if (const std::optional<bool> answer = begin_action(doc)) return *answer;
  eqRegion* eq = imm::current_equation(*doc);
  if (imm::creatable(*doc)) {
    const long elements = static_cast<long>(rows) * columns;
    if (elements < 2 || elements > kMaxSize) {
      status_ = elements < 2 ? "DlgZeroMat" : "DlgMatExceed";
      beep_ = true;
      return false;
    }
    imm::remembered_rows = rows;
    imm::remembered_columns = columns;
    if (eq == nullptr) {
      // No keys to replay: the worksheet only starts a new equation at the insertion point.
      std::list<int> none;
      doc->doKeystrokes(none);
      eq = imm::current_equation(*doc);
      if (eq == nullptr) return false;
      if (eq->getCurrentNode() == nullptr) eq->enter(0, 0, 0);
      eq->SetFlag(0, RF_REMOVE_AFTER_KEY);
    }
    if (eq != nullptr) eq->matrix_cmd(0, rows, columns);
    doc->UpdateAllViews(HINT_REDRAW);
  } else if (imm::resizable(eq)) {
    if (matrix_insert_allowed(eq->getCurrentNode(), rows, columns)) {
      imm::resize_at_cursor(*eq, rows, columns);
      doc->UpdateAllViews(HINT_REDRAW);
    } else {
      status_ = "DlgMatAdd";
    }
  }
  return true;
}

bool InsertMatrixModel::remove(docDocument* doc) {
  if (const std::optional<bool> answer = begin_action(doc)) return *answer;
  eqRegion* eq = imm::current_equation(*doc);
  if (!imm::resizable(eq)) return true;
  if (!matrix_delete_allowed(eq->getCurrentNode(), -rows, -columns)) {
    status_ = "DlgMatDelete";
    beep_ = true;
    return false;
  }
  imm::resize_at_cursor(*eq, -rows, -columns);
  doc->UpdateAllViews(HINT_REDRAW);
  return true;
}

std::string LineCountModel::validate() const {
  if (count < 1 || count > effective_maximum()) return integer_range_prompt(1, effective_maximum());
  return {};
}
