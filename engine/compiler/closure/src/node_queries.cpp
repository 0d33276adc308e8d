// The operations every closure node answers: equality, signatures, arity and the effect
// queries the passes ask.
#include <cmath>
#include <cstring>

#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/signatures.h"
#include "valuehelpers/value_kinds.h"
#include "values/pack_protocol.h"

namespace {

// Numbers are equal when both parts are equal with the same sign (0 and -0 differ: they give
// different results under atan2 and division).
bool same_double(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

bool same_text(const sString* a, const sString* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr || a->data.val == nullptr || b->data.val == nullptr)
    return false;
  return std::strcmp(a->data.val, b->data.val) == 0;
}

// Equality of literal values, exact and conservative: kinds whose content is not compared here
// are equal only to themselves.
bool same_value(const sAnyval* a, const sAnyval* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr || is_pseudo_pointer(a) || is_pseudo_pointer(b)) return false;
  if (a->type != b->type) return false;
  switch (a->type) {
    case Num: {
      const auto& x = as<sComplex>(a)->data;
      const auto& y = as<sComplex>(b)->data;
      return same_double(x.rp, y.rp) && same_double(x.ip, y.ip);
    }
    case Str: return same_text(as<sString>(a), as<sString>(b));
    case Id: return same_text(as<sIdentifier>(a)->_name, as<sIdentifier>(b)->_name);
    case Unit: {
      const auto* u = as<sUnit>(a);
      const auto* v = as<sUnit>(b);
      for (int k = 0; k < 9; ++k)
        if (!same_double(u->_powers.dims[k], v->_powers.dims[k])) return false;
      return same_value(u->_delayed, v->_delayed);
    }
    case UnitedValue:
    case APair:
      return same_value(as<sPair>(a)->_first, as<sPair>(b)->_first) &&
             same_value(as<sPair>(a)->_second, as<sPair>(b)->_second);
    case List: {
      const sCons* x = as<sList>(a)->_list;
      const sCons* y = as<sList>(b)->_list;
      for (; x != nullptr && y != nullptr; x = x->_tl, y = y->_tl)
        if (!same_value(x->_hd, y->_hd)) return false;
      return x == nullptr && y == nullptr;
    }
    default: return false;
  }
}

bool same_lists(asn_list* a, asn_list* b) {
  for (; a != nullptr && b != nullptr; a = a->tail, b = b->tail) {
    if (a->head == b->head) continue;
    if (a->head == nullptr || !a->head->equals(b->head)) return false;
  }
  return a == nullptr && b == nullptr;
}

}  // namespace

bool asn::equals(asn* other) {
  if (this == other) return true;
  if (other == nullptr) return false;
  switch (kind_) {
    case asn_kind::list:
    case asn_kind::varlist:
    case asn_kind::body:
      return other->as_list() != nullptr &&
             same_lists(static_cast<asn_list*>(this), other->as_list());
    case asn_kind::variable:
      return other->as_variable() != nullptr &&
             other->as_variable()->record->binding == as_variable()->record->binding;
    case asn_kind::anyval:
    case asn_kind::complex:
    case asn_kind::error:
    case asn_kind::unit:
    case asn_kind::united_value:
      return other->as_anyval() != nullptr &&
             same_value(as_anyval()->value, other->as_anyval()->value);
    case asn_kind::xfn_function:
      return other->as_xfn_function() != nullptr &&
             other->as_xfn_function()->name == as_xfn_function()->name;
    case asn_kind::apply: {
      asn_apply* a = as_apply();
      asn_apply* b = other->as_apply();
      return b != nullptr && a->callee->equals(b->callee) && same_lists(a->args, b->args);
    }
    case asn_kind::op: return other->as_operator() == this;
    default: return false;
  }
}

const asn_signature* asn::signature() {
  switch (kind_) {
    case asn_kind::lambda: return as_lambda()->signature;
    case asn_kind::xfn_function: return as_xfn_function()->signature;
    case asn_kind::apply: return as_apply()->callee->signature();
    case asn_kind::op: return signature_at(as_operator()->signature_position);
    default: return nullptr;
  }
}

void asn::set_signature(const asn_signature* signature) {
  switch (kind_) {
    case asn_kind::lambda: as_lambda()->signature = signature; break;
    case asn_kind::xfn_function: as_xfn_function()->signature = signature; break;
    case asn_kind::apply: as_apply()->callee->set_signature(signature); break;
    default: break;
  }
}

asn_list* asn::arguments() { return kind_ == asn_kind::apply ? as_apply()->args : nullptr; }

int32_t asn::arity() {
  switch (kind_) {
    case asn_kind::lambda: return as_lambda()->variadic ? 0 : as_lambda()->parameter_count;
    case asn_kind::xfn_function: {
      const aFunction* f = as_xfn_function()->function;
      return f != nullptr ? f->_arity : 0;
    }
    case asn_kind::op: {
      const sXfnFuncInfo* record = as_operator()->bound_record();
      return record != nullptr ? xfn_arity(*record) : 0;
    }
    case asn_kind::stdcall_function: {
      asn* vf = as_stdcall_function()->value_function;
      return vf != nullptr ? vf->arity() : 0;
    }
    default: return 0;
  }
}

bool asn::is_vectorized() { return kind_ == asn_kind::apply && as_apply()->vectorized != 0; }

bool asn::effect_free() {
  if (is_literal_kind(kind_) || kind_ == asn_kind::variable || kind_ == asn_kind::lambda)
    return true;
  switch (kind_) {
    case asn_kind::let: {
      asn_let* l = as_let();
      return (l->value() == nullptr || l->value()->effect_free()) &&
             (l->body == nullptr || l->body->effect_free());
    }
    case asn_kind::apply: return as_apply()->callee->pure_call();
    default: return false;
  }
}

bool asn::pure_call() {
  switch (kind_) {
    case asn_kind::xfn_function: {
      const asn_signature* s = as_xfn_function()->signature;
      if (s == nullptr) s = signature_at(SIG_BUILTIN_DEFAULT);
      return s->produces_unit();
    }
    case asn_kind::op: return (as_operator()->flags & OPF_PURE) != 0;
    default: return false;
  }
}

bool asn::reusable() {
  switch (kind_) {
    case asn_kind::lambda: return true;
    case asn_kind::apply: return as_apply()->callee->reusable_call();
    default: return effect_free();
  }
}

bool asn::reusable_call() {
  if (kind_ == asn_kind::op) return (as_operator()->flags & (OPF_PURE | OPF_MAY_FAIL)) != 0;
  return pure_call();
}

bool asn::updates_in_place() {
  return kind_ == asn_kind::apply && as_apply()->callee->call_updates_in_place();
}

bool asn::call_updates_in_place() {
  switch (kind_) {
    case asn_kind::op: return (as_operator()->flags & OPF_IN_PLACE) != 0;
    case asn_kind::stdcall_function: {
      asn* vf = as_stdcall_function()->value_function;
      return vf != nullptr && vf->call_updates_in_place();
    }
    default: return false;
  }
}

bool asn::check_call() {
  return kind_ == asn_kind::op && (as_operator()->flags & OPF_CHECK) != 0;
}
