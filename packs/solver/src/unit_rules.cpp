// The unit rules of solve blocks: "-DimsLikeSolveHack" (the rule of "-Solve") and the older
// "-DimsLikeSolve".
#include <cstring>

#include "gcext/gc_containers.h"
#include "solver/solver_entries.h"
#include "value_conversions.h"
#include "values/constants.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/units.h"
#include "valuetemplates/template_reader.h"

namespace {


constexpr int kMaxDepth = 1000;

bool has_message(const sAnyval* v, const char* text) {
  if (!is_kind(v, Err)) return false;
  const sString* d = as<sError>(v)->description;
  return d && d->data.val && std::strcmp(d->data.val, text) == 0;
}

Anyval* unit_error(XfnCallContext* ctx) {
  return reinterpret_cast<Anyval*>(aError::mk(ctx->gc, keys::SLV_UNIT_ERROR, 0, 0, nullptr, nullptr));
}

// An engine error met on the way: passed on when the caller wants the engine's own error
// (answer form 1) or the name is undefined, else the solve block's unit error.
Anyval* pass_or_unit_error(XfnCallContext* ctx, Anyval* error, int form) {
  if (form >= 1 || has_message(error, keys::UNDEFINED_VARIABLE)) return error;
  return unit_error(ctx);
}

Anyval* eval(XfnCallContext* ctx, Anyval* f, Cons* args, bool by_ref) {
  if (!is_kind(f, Lam)) throw keys::UNKNOWN_ERROR;
  sAnyval* out = nullptr;
  auto* lambda = as<sLambda>(f);
  const HRESULT hr = by_ref ? ctx->callback->EvalLambdaByRef(lambda, args, &out)
                            : ctx->callback->EvalLambda(lambda, args, &out);
  if (FAILED(hr) || out == nullptr) throw keys::UNKNOWN_ERROR;
  return static_cast<Anyval*>(out);
}

Cons* cells_of(Anyval* v) { return is_kind(v, List) ? static_cast<Cons*>(as<sList>(v)->_list) : nullptr; }

// The unit structure of a value: lists and pairs element by element, units of united values.
Anyval* unit_structure(ItsAllocator* gc, Anyval* v, int depth) {
  if (depth > kMaxDepth) throw keys::UNKNOWN_ERROR;
  if (is_kind(v, List)) {
    ts::gc_vector<Anyval*> parts;
    for (Cons* c = cells_of(v); c; c = c->tl()) parts.push_back(unit_structure(gc, c->hd(), depth + 1));
    Cons* cells = nullptr;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) cells = Cons::mk(gc, *it, cells);
    return reinterpret_cast<Anyval*>(aList::mk(gc, cells, as<sList>(v)->_error));
  }
  if (is_kind(v, APair)) {
    Anyval* first = unit_structure(gc, static_cast<Anyval*>(as<sPair>(v)->_first), depth + 1);
    Anyval* second = unit_structure(gc, static_cast<Anyval*>(as<sPair>(v)->_second), depth + 1);
    return reinterpret_cast<Anyval*>(aPair::mk(gc, first, second));
  }
  if (is_kind(v, UnitedValue)) return static_cast<Anyval*>(as<sPair>(v)->_second);
  if (is_kind(v, Unit)) return v;
  return reinterpret_cast<Anyval*>(sUnitZero);
}

Anyval* dims_like_solve_hack(XfnCallContext* ctx, int32_t count, Anyval** args) {
  auto arg = [&](int k) -> Anyval* { return k <= count && args ? args[k - 1] : nullptr; };
  if (count < 15 || !is_kind(arg(15), Lam)) throw keys::UNKNOWN_ERROR;
  const int form = solver_integer(unwrap(eval(ctx, arg(15), nullptr, false)));
  if (!is_kind(arg(9), Lam)) throw keys::UNKNOWN_ERROR;
  Anyval* guesses = eval(ctx, arg(9), nullptr, false);
  if (is_kind(guesses, Err)) return pass_or_unit_error(ctx, guesses, form);

  Cons* guess_args = cells_of(guesses);
  if (is_kind(arg(6), List)) {
    for (Cons* c = cells_of(arg(6)); c; c = c->tl()) {
      if (!is_kind(c->hd(), Lam)) throw keys::UNKNOWN_ERROR;
      Anyval* v = eval(ctx, c->hd(), guess_args, true);
      if (is_kind(v, Err)) return pass_or_unit_error(ctx, v, form);
    }
  }
  Anyval* answer = guesses;
  if (is_kind(guesses, List)) {
    Anyval* list = arg(10);
    if (!is_kind(list, List) || !cells_of(list) || !is_kind(cells_of(list)->hd(), Lam))
      throw keys::UNKNOWN_ERROR;
    Anyval* v = eval(ctx, cells_of(list)->hd(), guess_args, true);
    if (!is_kind(v, Err)) answer = v;
  }
  Anyval* structure = unwrap(unit_structure(ctx->gc, answer, 0));
  if (form >= 1) {
    const char* cursor = "(%a %a)";
    return read_template_value(ctx->gc, &cursor, structure, reinterpret_cast<Anyval*>(sUnitZero));
  }
  Cons* units = cells_of(structure);
  if (units && is_kind(units->hd(), Unit)) {
    Anyval* common = units->hd();
    for (Cons* c = units->tl(); c; c = c->tl()) {
      common = EqDims(ctx, common, c->hd());
      if (!is_kind(common, Unit)) return structure;
    }
    return common;
  }
  return structure;
}

Anyval* dims_like_solve(XfnCallContext* ctx, int32_t count, Anyval** args) {
  auto arg = [&](int k) -> Anyval* { return k <= count && args ? args[k - 1] : nullptr; };
  if (!is_kind(arg(10), Lam)) return reinterpret_cast<Anyval*>(sUnitZero);
  Anyval* unit = eval(ctx, arg(10), nullptr, false);
  if (is_kind(unit, List)) {
    ts::gc_vector<Anyval*> items;
    for (Cons* c = cells_of(unit); c; c = c->tl()) items.push_back(c->hd());
    unit = EqDims(ctx, static_cast<int32_t>(items.size()), items.data());
  }
  if (is_kind(unit, Err))
    return has_message(unit, keys::UNDEFINED_VARIABLE) ? unit : unit_error(ctx);
  Cons* lambdas = cells_of(arg(6));
  if (lambdas && is_kind(lambdas->hd(), Lam)) {
    Cons* values = cells_of(arg(8));
    const int missing = as<sLambda>(lambdas->hd())->_arity - list_length(values);
    for (int k = 0; k < missing; ++k) values = Cons::mk(ctx->gc, unit, values);
    for (Cons* c = lambdas; c; c = c->tl()) {
      Anyval* v = eval(ctx, c->hd(), values, false);
      if (is_kind(v, Err) && !has_message(v, keys::UNDEFINED_VARIABLE)) return unit_error(ctx);
    }
  }
  return unit;
}

}  // namespace

Anyval* DimsLikeSolveHack(XfnCallContext* ctx, int32_t count, Anyval** args) {
  try {
    return dims_like_solve_hack(ctx, count, args);
  } catch (const char*) {
    return unit_error(ctx);
  }
}

Anyval* DimsLikeSolve(XfnCallContext* ctx, int32_t count, Anyval** args) {
  try {
    return dims_like_solve(ctx, count, args);
  } catch (const char*) {
    return unit_error(ctx);
  }
}
