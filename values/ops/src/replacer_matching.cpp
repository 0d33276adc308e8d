// Pattern matching and list helpers of the replacer, built on the equality operations.
#include <cstdint>

#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "valueops/equality.h"
#include "valueops/parse_anyval.h"
#include "valueops/replacer.h"

namespace {

bool is_kind(const sAnyval* v, BaseType kind) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == kind;
}

class PatternMatcher {
 public:
  PatternMatcher(XfnCallContext* ctx, ItsAllocator* gc) : ctx_(ctx), gc_(gc) {}

  Anyval* match(Anyval* p, Anyval* v) {
    if (is_kind(p, List) && is_kind(v, List)) return boolean(lists_match(p, v));
    if (is_kind(p, Num) && is_kind(v, Num)) return Equals(ctx_, p, v);
    if (is_kind(p, Id)) {
      Anyval* name = name_of(p);
      if (IsTrue(Equals(ctx_, name, wildcard()))) return boolean(true);
      if (is_kind(v, Id)) return boolean(IsTrue(Equals(ctx_, name, name_of(v))));
    }
    return boolean(false);
  }

 private:
  bool lists_match(Anyval* p, Anyval* v) {
    const sCons* pc = as<sList>(p)->_list;
    const sCons* vc = as<sList>(v)->_list;
    if (list_length(pc) != list_length(vc)) return false;
    for (; pc != nullptr; pc = pc->_tl, vc = vc->_tl)
      if (!IsTrue(match(static_cast<Anyval*>(pc->_hd), static_cast<Anyval*>(vc->_hd))))
        return false;
    return true;
  }

  static Anyval* name_of(Anyval* id) { return value_of(as<sIdentifier>(id)->_name); }

  // The string "-replace", made once per match.
  Anyval* wildcard() {
    if (wildcard_ == nullptr) wildcard_ = value_of(aString::mk(gc_, "-replace"));
    return wildcard_;
  }

  static Anyval* boolean(bool b) { return value_of(b ? sComplexOne : sComplexZero); }

  XfnCallContext* ctx_;
  ItsAllocator* gc_;
  Anyval* wildcard_ = nullptr;
};

}  // namespace

Anyval* MatchesPattern(XfnCallContext* ctx, ItsAllocator* gc, const char* pattern,
                       Anyval* value) {
  return PatternMatcher(ctx, gc).match(parseAnyval(gc, pattern), value);
}

bool IsInList(Anyval* value, Cons* list) {
  for (const sCons* c = list; c != nullptr; c = c->_tl)
    if (DeepEquals(static_cast<const Anyval*>(c->_hd), value)) return true;
  return false;
}

Cons* UniqueifyList(ItsAllocator* gc, Cons* from, Cons* into) {
  for (const sCons* c = from; c != nullptr; c = c->_tl) {
    Anyval* element = static_cast<Anyval*>(c->_hd);
    if (!IsInList(element, into)) into = Cons::mk(gc, element, into);
  }
  return into;
}
