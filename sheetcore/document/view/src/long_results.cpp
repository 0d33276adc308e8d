#include "sheetcore/long_results.h"

#include <cstring>
#include <vector>

#include "gcext/gc_containers.h"
#include "values/embedded.h"
#include "values/records.h"

namespace {

bool too_long(const sAnyval* s) {
  if (s == nullptr || is_pseudo_pointer(s) || s->type != Str) return false;
  const char* text = reinterpret_cast<const sString*>(s)->data.val;
  return text != nullptr && std::strlen(text) > kLongestShownText;
}

// Conversions of symbolic expressions one walk makes at most.
constexpr size_t kMostConversions = 1000;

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
    if (v != nullptr && !is_pseudo_pointer(v)) pending_.push_back(v);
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
        // A conversion that answers another symbolic expression is not walked again.
        if (convert_ != nullptr && conversions_++ < kMostConversions) {
          const sAnyval* converted = convert_(v, context_);
          if (converted != nullptr && !is_pseudo_pointer(converted) && converted->type != SymExpr) push(converted);
        }
        return nullptr;
      case Id: {
        const sString* name = reinterpret_cast<const sIdentifier*>(v)->_name;
        return too_long(reinterpret_cast<const sAnyval*>(name)) ? v : nullptr;
      }
      case BigComplex: {
        // ((real text, imaginary text), number)
        const sAnyval* texts = reinterpret_cast<const sPair*>(v)->_first;
        if (texts == nullptr || is_pseudo_pointer(texts) || texts->type != APair) return nullptr;
        const auto* pair = reinterpret_cast<const sPair*>(texts);
        return too_long(pair->_first) || too_long(pair->_second) ? v : nullptr;
      }
      default: return nullptr;
    }
  }

  // Column by column, with the planes' column stride.
  void push_matrix(const sMatrix* m) {
    if (m->data.rvp == nullptr) return;
    for (long j = m->data.dims[1] - 1; j >= 0; --j)
      for (long i = m->data.dims[0] - 1; i >= 0; --i) push(embedded_value(m->data.rvp[j * m->_anr + i]));
  }

  bool matrices_;
  SymbolicConversion convert_;
  void* context_;
  size_t conversions_ = 0;
  // Converted values live only here while later conversions allocate: the collector scans it.
  ts::gc_vector<const sAnyval*> pending_;
};

}  // namespace

const sAnyval* first_too_long_part(const sAnyval* answer, bool walk_matrices, SymbolicConversion convert,
                                   void* context) {
  return Walk(walk_matrices, convert, context).run(answer);
}
