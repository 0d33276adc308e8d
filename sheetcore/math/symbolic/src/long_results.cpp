#include "sheetmath/long_results.h"

#include <cstring>
#include "gcext/gc_containers.h"
#include "values/embedded.h"

namespace {

bool text_too_long(const sAnyval* s) {
  if (s == nullptr || is_pseudo_pointer(s) || s->type != Str) return false;
  const char* text = reinterpret_cast<const sString*>(s)->data.val;
  return text != nullptr && std::strlen(text) > kLongestShownText;
}

}  // namespace

bool has_too_long_part(sAnyval* answer, const SymbolicConversion& convert, bool walk_matrices) {
  // An explicit stack (answers may nest deeper than the thread's stack allows) that the
  // collector scans: converted values are held only here.
  ts::gc_vector<sAnyval*> pending;
  pending.push_back(answer);
  size_t conversions = 0;
  while (!pending.empty()) {
    sAnyval* v = pending.back();
    pending.pop_back();
    if (v == nullptr || is_pseudo_pointer(v)) continue;
    switch (v->type) {
      case List:
        for (sCons* c = reinterpret_cast<sList*>(v)->_list; c != nullptr; c = c->_tl) pending.push_back(c->_hd);
        break;
      case Mat: {
        if (!walk_matrices) break;
        const auto* m = reinterpret_cast<const sMatrix*>(v);
        if (m->data.rvp == nullptr) break;
        const long count = static_cast<long>(m->_anr) * m->data.dims[1];
        for (long i = 0; i < count; ++i)
          if (sAnyval* e = embedded_value(m->data.rvp[i])) pending.push_back(e);
        break;
      }
      case APair: {
        auto* p = reinterpret_cast<sPair*>(v);
        pending.push_back(p->_second);
        pending.push_back(p->_first);
        break;
      }
      case Let: pending.push_back(reinterpret_cast<sLet*>(v)->_expr); break;
      case SymExpr:
        // A conversion that answers another symbolic expression is not walked again.
        if (convert && conversions++ < 1000) {
          sAnyval* converted = convert(v);
          if (converted != nullptr && converted->type != SymExpr) pending.push_back(converted);
        }
        break;
      case Id: {
        const sString* name = reinterpret_cast<const sIdentifier*>(v)->_name;
        if (name != nullptr && text_too_long(reinterpret_cast<const sAnyval*>(name))) return true;
        break;
      }
      case BigComplex: {
        // (texts: (real text, imaginary text), number)
        const sAnyval* texts = reinterpret_cast<const sPair*>(v)->_first;
        if (texts == nullptr || is_pseudo_pointer(texts) || texts->type != APair) break;
        const auto* p = reinterpret_cast<const sPair*>(texts);
        if (text_too_long(p->_first) || text_too_long(p->_second)) return true;
        break;
      }
      default: break;
    }
  }
  return false;
}
