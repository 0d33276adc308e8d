// What engine-side components write back into an equation region: the optimised form, a solve
// block's answer, an integral's method and an ODE function's options. Nodes are named by the
// numbers of the region's handle table; a number that names no live node of this tree, or a
// node of another kind, changes nothing.
#include <cstdint>

#include "display/numerical_format.h"
#include "sheetcore/document.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/cell_to_tree.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "values/views.h"

namespace {

enum Command : int { kShowOptimised = 1, kSolveAnswer = 2, kIntegralMethod = 3, kFunctionOptions = 4 };

const Anyval* as_value(const sAnyval* v) {
  return v != nullptr && !is_pseudo_pointer(v) ? reinterpret_cast<const Anyval*>(v) : nullptr;
}

// A slot that carries a plain integer in place of a value (the node number of a solve answer):
// its bits read as the number, never as an address; 0 outside the range of node numbers.
int32_t plain_integer(const sAnyval* v) {
  const auto n = static_cast<int64_t>(reinterpret_cast<intptr_t>(v));
  return n > 0 && n <= INT32_MAX ? static_cast<int32_t>(n) : 0;
}

bool numeric_kind(const sAnyval* v) {
  const Anyval* a = as_value(v);
  return a != nullptr && (a->type == Num || a->type == BigComplex || a->type == SymExpr);
}

}  // namespace

HRESULT eqRegion::component_eval(int32_t arity, sAnyval** inputs) {
  if (inputs == nullptr || arity < 1 || !numeric_kind(inputs[0])) return S_OK;
  const int command = answer_whole_number(as_value(inputs[0]));
  if (command == kShowOptimised && arity == 2) {
    put_in_popup(inputs[1]);
    return S_OK;
  }
  if (arity != 3) return S_OK;
  switch (command) {
    case kSolveAnswer: {
      tree* solve = handles_.node_for(plain_integer(inputs[1]), get_eqn());
      if (solve == nullptr || solve->NTYPE() != nw::SOLVE) return S_OK;
      if (solve->right != nullptr) {
        if (current_ != nullptr && tree_contains(solve, current_)) current_ = solve->parent;
        tree* old = solve->right;
        old->parent = nullptr;
        solve->right = nullptr;
        selltree(old);
      }
      ItsAllocator* gc = allocator();
      if (gc == nullptr) return S_OK;
      // The answer in the worksheet's result format and the engine's unit system.
      NumericalFormat format = answer_format();
      const AnswerDocument where{get_compute_engine(), gc, doc_ != nullptr ? &doc_->settings().dims : nullptr,
                                 nullptr};
      const bovStruct built = build_ovalue_answer(as_value(inputs[2]), where, &format);
      tree* shown = built.node;
      const char* failure = built.text;
      tree* ovalue = buynode(nw::OVALUE);
      tree* display = buynode(nw::ODISP);
      if (ovalue == nullptr || display == nullptr || shown == nullptr) {
        delete ovalue;
        delete display;
        selltree(shown);
        HandleError("untranslatable");
        return S_OK;
      }
      display->hangLeft(shown);
      ovalue->hangLeft(display);
      ovalue->hangRight(buynullo());
      solve->hangRight(ovalue);
      if (failure != nullptr) HandleError(failure);
      pack_and_invalidate(0);
      return S_OK;
    }
    case kIntegralMethod: {
      const Anyval* ref = as_value(inputs[1]);
      if (ref == nullptr || ref->type != Num) return S_OK;
      const double re = reinterpret_cast<const sComplex*>(ref)->data.rp;
      if (!(re > -2147483648.0 && re < 2147483648.0)) return S_OK;
      tree* node = handles_.node_for(static_cast<int32_t>(re), get_eqn());
      if (node == nullptr || node->kind() != nk::INTEGRAL) return S_OK;
      node->option_value = numeric_kind(inputs[2]) ? answer_whole_number(as_value(inputs[2])) : 0;
      return S_OK;
    }
    case kFunctionOptions: {
      tree* node = handles_.node_for(answer_whole_number(as_value(inputs[1])), get_eqn());
      if (node == nullptr || node->left == nullptr || !(node->left->is_ode() || node->left->is_solve()))
        return S_OK;
      const int value = numeric_kind(inputs[2]) ? answer_whole_number(as_value(inputs[2])) : 0;
      node->left->options = (node->left->options & ~uintptr_t{0xFF}) | (static_cast<uintptr_t>(value) & 0xFF);
      return S_OK;
    }
    default:
      return S_OK;
  }
}
