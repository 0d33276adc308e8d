// The answer of a 2-D plot region: the graph draws the value itself; the tree takes the names of
// the variables the engine chose for a plot left without x expressions, and the axis limits
// the engine chose for the limits left to it.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "sheetcore/document.h"
#include "sheetmath/cell_to_tree.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/plot_info.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/plot_sides.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "values/embedded.h"
#include "values/views.h"

namespace calc_plot_answer {

constexpr double kUnsetLimit = 1e307;

bool is_error(const sAnyval* v) { return v != nullptr && !is_pseudo_pointer(v) && v->type == Err; }

// A pair either of whose halves is an error.
bool is_error_pair(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v) || v->type != APair) return false;
  const auto* p = reinterpret_cast<const sPair*>(v);
  return is_error(p->_first) || is_error(p->_second);
}

// Row 0 of the info matrix: its columns as they are stored (embedded values included).
std::vector<double> info_row(const sAnyval* v) {
  if (v != nullptr && !is_pseudo_pointer(v) && v->type == APair) v = reinterpret_cast<const sPair*>(v)->_first;
  if (v != nullptr && !is_pseudo_pointer(v) && v->type == UnitedValue)
    v = reinterpret_cast<const sPair*>(v)->_second;
  auto matrix = [](const sAnyval* m) -> const sMatrix* {
    if (m == nullptr || is_pseudo_pointer(m) || (m->type != Mat && m->type != UMat)) return nullptr;
    const auto* x = reinterpret_cast<const sMatrix*>(m);
    return x->data.rvp != nullptr && x->data.dims[0] > 0 && x->data.dims[1] > 0 ? x : nullptr;
  };
  const sMatrix* column = matrix(v);
  if (column == nullptr) return {};
  const sMatrix* info = matrix(embedded_value(column->data.rvp[0]));
  if (info == nullptr) return {};
  std::vector<double> row;
  for (int c = 0; c < info->data.dims[1]; ++c)
    row.push_back(info->data.rvp[static_cast<size_t>(c) * static_cast<size_t>(info->data.dims[0])]);
  return row;
}

// The parts of one side of a PLOT node; none for an older side that is its expression list alone.
PlotSideParts side_nodes(tree* side) { return plot_side_bind(side) ? plot_side_read(side) : PlotSideParts{}; }

// The variable names the engine chose, as a list of name nodes joined in a SEQUENCE (null when
// the answer names none).
tree* variable_names(const std::vector<double>& info, ItsAllocator* gc, bool strip_value_prefix) {
  if (static_cast<int>(info.size()) <= INFO_VARIABLES || gc == nullptr) return nullptr;
  const sAnyval* names = embedded_value(info[INFO_VARIABLES]);
  if (names == nullptr || names->type != List) return nullptr;
  tree* joined = nullptr;
  for (const sCons* c = reinterpret_cast<const sList*>(names)->_list; c != nullptr; c = c->_tl) {
    const sAnyval* id = c->_hd;
    if (id == nullptr || is_pseudo_pointer(id) || id->type != Id) continue;
    const char* text = reinterpret_cast<const aIdentifier*>(id)->name();
    if (text == nullptr || *text == '\0') continue;
    if (strip_value_prefix && std::strncmp(text, "value_", 6) == 0 && text[6] != '\0') text += 6;
    CellToTreeTranslator* t =
        CellToTreeTranslator::make(reinterpret_cast<const Anyval*>(aIdentifier::mk(gc, text)), 0, gc, nullptr,
                                   nullptr);
    tree* name = t != nullptr ? t->GetTree(nullptr) : nullptr;
    if (t != nullptr) t->Release();
    if (name == nullptr) continue;
    if (joined == nullptr) {
      joined = name;
      continue;
    }
    tree* sequence = buynode(nw::SEQUENCE);
    if (sequence == nullptr) {
      selltree(name);
      break;
    }
    sequence->hangLeft(joined);
    sequence->hangRight(name);
    joined = sequence;
  }
  return joined;
}

bool usable_limit(double v) { return std::isfinite(v) && !is_embedded(v) && std::fabs(v) < kUnsetLimit; }

}  // namespace calc_plot_answer

void eqRegion::take_plot_answer(ICEngServer2* engine, tree* plot) {
  using namespace calc_plot_answer;
  // The answer stays in its cell: the graph draws it.
  sAnyval* value = cells_[kAnswer];
  or_status(DISPLAY_CHANGED);
  if (is_error_pair(value)) return;
  const PlotSideParts x = side_nodes(plot->right);
  const PlotSideParts y = side_nodes(plot->left);
  std::vector<double> info = info_row(value);
  if (x.list != nullptr && x.list->NTYPE() == nw::NULLO) {
    const bool newer = doc_ == nullptr || doc_->ce_version() > 9;
    if (tree* names = variable_names(info, allocator(), newer)) {
      tree* old = x.list;
      replaceNode(old, names);
      if (current_ == old) current_ = names->NTYPE() == nw::SEQUENCE ? names->right : names;
      selltree(old);
      // Sent again at once with the names; an answer still being computed arrives later.
      or_status(CHANGED);
      UpdateToComputeEngine(engine);
      if (request_sent_ == 0 || engine == nullptr) return;
      sAnyval* again = nullptr;
      AnswerState state = AnswerState::done;
      if (FAILED(engine->getAnswer(static_cast<int32_t>(engine_handle), &again, &state))) return;
      if (state == AnswerState::queued || state == AnswerState::computing) {
        or_status(PENDING);
        answer_state_ = AnswerState::queued;
        return;
      }
      answer_state_ = state;
      and_status(~uint32_t{ANSWER_DUE});
      if (is_error(again)) {
        HandleError(again);
        return;
      }
      cells_[kAnswer] = again;
      if (is_error_pair(again)) return;
      info = info_row(again);
    }
  }
  const NumericalFormat format = answer_format();
  const std::pair<tree*, int> limits[] = {
      {x.upper, INFO_USED_X_UPPER}, {x.lower, INFO_USED_X_LOWER}, {y.upper, INFO_USED_Y_UPPER}, {y.lower, INFO_USED_Y_LOWER}};
  for (const auto& [node, column] : limits) {
    if (node == nullptr || static_cast<int>(info.size()) <= column || !usable_limit(info[column])) continue;
    if (node->NTYPE() != nw::NULLO && !node->tstAttr(nattr::AUTO_FILLED)) continue;
    tree* fresh = number_to_tree(&format, info[column], 0.0);
    if (fresh == nullptr) continue;
    fresh->setAttr(nattr::AUTO_FILLED);
    replaceNode(node, fresh);
    if (current_ != nullptr && tree_contains(node, current_)) current_ = fresh;
    selltree(node);
  }
  if (const PlotGraphAccess& access = plot_graph_access(); access.answer_taken != nullptr) {
    // The y limits may be written again: the cursor leaves them for the PLOT node.
    const PlotSideParts y_now = side_nodes(plot->left);
    for (tree* node : {y_now.upper, y_now.lower})
      if (node != nullptr && current_ != nullptr && tree_contains(node, current_)) current_ = plot;
    access.answer_taken(*this, plot, cells_[kAnswer], format);
  }
  and_status(~uint32_t{ANSWER_DUE});
  pack_and_invalidate(0);
}
