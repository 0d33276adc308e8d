#include "sheetcore/long_results.h"

#include <cstring>
#include <vector>

#include "gcext/gc_containers.h"
#include "values/embedded.h"
#include "values/records.h"

namespace {

bool too_long(const sString* text) {
  return text != nullptr && text->data.val != nullptr && std::strlen(text->data.val) > kLongestShownText;
}

// The walk may meet values nested deeper than the stack allows: it keeps its own.
class Walk {
 public:
  Walk(bool walk_matrices, SymbolicConversion convert, void* context)
      : matrices_(walk_matrices), convert_(convert), context_(context) {}

  const sAnyval* run(const sAnyval* answer) {
    push(answer);
    while (!pending_.empty()) {
      const sAnyval* v = pending_.back();
      pending_.pop_back();
      if (const sAnyval* found = visit(v); found != nullptr) return found;
    }
    return nullptr;
  }

 private:
  void push(const sAnyval* v) {
    if (v != nullptr) pending_.push_back(v);
  }
  // Pushes in reverse so that the first part is looked at first.
  void push_list(const sCons* cells) {
    ts::gc_vector<const sAnyval*> in_order;
    for (; cells != nullptr; cells = cells->_tl) in_order.push_back(cells->_hd);
    for (auto it = in_order.rbegin(); it != in_order.rend(); ++it) push(*it);
  }

  const sAnyval* visit(const sAnyval* v) {
    switch (v->type) {
      case List: push_list(reinterpret_cast<const sList*>(v)->_list); return nullptr;
      case Mat:
        if (matrices_) push_matrix(reinterpret_cast<const sMatrix*>(v));
        return nullptr;
      case APair: {
        const auto* pair = reinterpret_cast<const sPair*>(v);
        push(pair->_second);
        push(pair->_first);
        return nullptr;
      }
      case Let: push(reinterpret_cast<const sLet*>(v)->_expr); return nullptr;
      case SymExpr:
        if (convert_ != nullptr) push(convert_(v, context_));
        return nullptr;
      case Id: return too_long(reinterpret_cast<const sIdentifier*>(v)->_name) ? v : nullptr;
      case BigComplex: {
        const auto* pair = reinterpret_cast<const sPair*>(v);
        return too_long(reinterpret_cast<const sString*>(pair->_first)) ||
                       too_long(reinterpret_cast<const sString*>(pair->_second))
                   ? v
                   : nullptr;
      }
      default: return nullptr;
    }
  }

  void push_matrix(const sMatrix* m) {
    if (m->data.rvp == nullptr) return;
    const long count = static_cast<long>(m->data.dims[0]) * m->data.dims[1];
    for (long i = count - 1; i >= 0; --i) push(embedded_value(m->data.rvp[i]));
  }

  bool matrices_;
  SymbolicConversion convert_;
  void* context_;
  // Converted values live only here while later conversions allocate: the collector scans it.
  ts::gc_vector<const sAnyval*> pending_;
};

}  // namespace

const sAnyval* first_too_long_part(const sAnyval* answer, bool walk_matrices, SymbolicConversion convert,
                                   void* context) {
  return Walk(walk_matrices, convert, context).run(answer);
}
