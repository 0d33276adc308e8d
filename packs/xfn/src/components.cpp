// Evaluation of embedded components through their engine interfaces.
#include "xfn/components.h"

#include <cmath>
#include <cstdint>

#include "gcext/gc_containers.h"
#include "platform/dispatch.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"
#include "xfn/lists.h"

namespace {


bool is_kind(const sAnyval* v, BaseType kind) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == kind;
}

IUnknown* object_of(const Anyval* v) {
  return is_kind(v, Component) ? as<sComponent>(v)->data : nullptr;
}

// Elements of a list input that are themselves lists become vectors, in place.
void vectorize_nested_lists(XfnCallContext* ctx, Anyval* input) {
  if (!is_kind(input, List)) return;
  for (sCons* cell = as<sList>(input)->_list; cell != nullptr; cell = cell->_tl)
    if (is_kind(cell->_hd, List))
      cell->_hd = reinterpret_cast<sAnyval*>(list2vec(ctx, as<aList>(cell->_hd)));
}

// Sets the host's "Origin" property; any failure leaves it as it was.
void set_host_origin(Anyval* host, const Anyval* origin) {
  IUnknown* object = object_of(host);
  if (object == nullptr || !is_kind(origin, Num)) return;
  const double value = std::trunc(as<sComplex>(origin)->data.rp);
  if (!(value >= INT32_MIN && value <= INT32_MAX)) return;  // no 32-bit value to send
  ts::ComPtr<IDispatch> dispatch;
  if (FAILED(object->QueryInterface(IDispatch::iid,
                                    reinterpret_cast<void**>(dispatch.ReleaseAndGetAddressOf()))) ||
      !dispatch)
    return;
  OLECHAR name[] = u"Origin";
  OLECHAR* names[] = {name};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return;
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_I4;
  argument.lVal = static_cast<int32_t>(value);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&argument, &named, 1, 1};
  dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                   nullptr, nullptr);
}

// The info list's cells from position `skip` on (null past its end or without a list).
const sCons* cells_from(const Anyval* info, int skip) {
  if (!is_kind(info, List)) return nullptr;
  const sCons* cell = as<sList>(info)->_list;
  for (; cell != nullptr && skip > 0; --skip) cell = cell->_tl;
  return cell;
}

// (info list, [origin], host, component, inputs ...).
Anyval* evaluate(XfnCallContext* ctx, int32_t count, Anyval** args, bool with_origin) {
  const int32_t fixed = with_origin ? 4 : 3;
  if (count < fixed) return error_value(ctx, keys::TOO_FEW_ARGUMENTS);
  Anyval* info = args[0];
  Anyval* host = args[fixed - 2];
  IUnknown* object = object_of(args[fixed - 1]);
  Anyval** inputs = args + fixed;
  const int32_t n = count - fixed;
  if (object == nullptr) return error_value(ctx, keys::COULD_NOT_EVAL_COMPONENT);
  for (int32_t i = 0; i < n; ++i) vectorize_nested_lists(ctx, inputs[i]);

  ts::ComPtr<ITsxComponent2> paired;
  if (FAILED(object->QueryInterface(ITsxComponent2::iid,
                                    reinterpret_cast<void**>(paired.ReleaseAndGetAddressOf()))))
    paired.Reset();
  if (with_origin) set_host_origin(host, args[1]);

  sAnyval* result = nullptr;
  if (paired) {
    ts::gc_vector<sAnyval*> pairs(static_cast<size_t>(n));
    const sCons* cell = cells_from(info, fixed - 1);
    for (int32_t i = 0; i < n; ++i) {
      pairs[i] = reinterpret_cast<sAnyval*>(aPair::mk(
          ctx->gc, inputs[i], cell != nullptr ? static_cast<Anyval*>(cell->_hd) : nullptr));
      if (cell != nullptr) cell = cell->_tl;
    }
    paired->EvalUnwrapped(ctx, n, pairs.data(), &result);
  } else {
    ts::ComPtr<ITsxComponent> bare;
    if (FAILED(object->QueryInterface(ITsxComponent::iid,
                                      reinterpret_cast<void**>(bare.ReleaseAndGetAddressOf()))) ||
        !bare)
      return error_value(ctx, keys::COULD_NOT_EVAL_COMPONENT);
    bare->Eval(ctx, n, reinterpret_cast<sAnyval**>(inputs), &result);
  }
  if (result == nullptr) return value_of(mkComplex(ctx, 0, 0));
  return static_cast<Anyval*>(result);
}

// A pair (value . unit) as a value with units.
void retag_united(sAnyval* pair) { pair->type = UnitedValue; }

Anyval* united_result(Anyval* result) {
  if (is_kind(result, APair)) {
    const sPair* outer = as<sPair>(result);
    if (is_kind(outer->_first, APair) && outer->_second == nullptr) {
      retag_united(outer->_first);
      return static_cast<Anyval*>(outer->_first);
    }
    return result;
  }
  if (!is_kind(result, Mat)) return result;
  const sMatrix* m = as<sMatrix>(result);
  const int32_t n = m->data.dims[0];
  if (m->data.dims[1] != 1 || n < 2 || m->data.rvp == nullptr) return result;
  for (int32_t i = 0; i < n; ++i)
    if (!is_kind(embedded_value(m->data.rvp[i]), APair)) return result;
  for (int32_t i = 0; i < n; ++i) retag_united(embedded_value(m->data.rvp[i]));
  return result;
}

// The unit-aware forms: units into the info list, bare values as the arguments.
Anyval* evaluate_with_units(XfnCallContext* ctx, int32_t count, Anyval** args, bool with_origin) {
  ts::gc_vector<Anyval*> call(static_cast<size_t>(count) + 1);
  Cons* units = nullptr;
  for (int32_t k = count - 1; k >= 0; --k) {
    Anyval* value = args[k];
    Anyval* unit = value_of(sUnitZero);
    if (is_kind(value, UnitedValue)) {
      unit = static_cast<Anyval*>(as<sPair>(value)->_second);
      value = static_cast<Anyval*>(as<sPair>(value)->_first);
    }
    units = Cons::mk(ctx->gc, unit, units);
    call[static_cast<size_t>(k) + 1] = value;
  }
  call[0] = value_of(aList::mk(ctx->gc, units, 0));
  return united_result(evaluate(ctx, count + 1, call.data(), with_origin));
}

}  // namespace

Anyval* evalComponentS(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return evaluate(ctx, count, args, false);
}

Anyval* evalComponentS_with_origin(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return evaluate(ctx, count, args, true);
}

Anyval* evalComponentS_uv(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return evaluate_with_units(ctx, count, args, false);
}

Anyval* evalComponentS_with_origin_uv(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return evaluate_with_units(ctx, count, args, true);
}

Anyval* evalComponentM(XfnCallContext* ctx, int32_t, Anyval**) {
  return error_value(ctx, keys::NOT_IMPLEMENTED);
}
