#include "finance_protocol.h"

#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/nan_operands.h"
#include "valuehelpers/value_casts.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"

namespace finance {

namespace {

constexpr double kIntMax = 2147483647.0;

Anyval* kind_error(XfnCallContext* ctx, const sAnyval* v, char kind, KindRule rule, int argno) {
  const bool callable = !is_pseudo_pointer(v) && (v->type == Fun || v->type == Rng);
  if (kind == 'n') {
    if (v->type == Num) return nullptr;
    if (rule == KindRule::DollarPrice) return error_value(ctx, keys::NON_SCALAR_VALUE, argno);
    return error_value(ctx, callable ? keys::ILLEGAL_CONTEXT : keys::NON_SCALAR_VALUE, argno);
  }
  if (v->type == Mat && reinterpret_cast<const sMatrix*>(v)->data.dims[1] == 1) return nullptr;
  if (rule == KindRule::Npv) return error_value(ctx, v->type == Fun ? keys::ILLEGAL_CONTEXT : keys::MUST_BE_VECTOR, argno);
  return error_value(ctx, callable ? keys::ILLEGAL_CONTEXT : keys::MUST_BE_VECTOR, argno);
}

// A NaN number, or a vector holding one, is refused as the elementary functions refuse it.
bool holds_nan(const sAnyval* v) {
  if (v->type == Num) {
    const scalar_val& z = reinterpret_cast<const sComplex*>(v)->data;
    return std::isnan(z.rp) || std::isnan(z.ip);
  }
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  return plane_holds_nan(m->data.rvp, m->data.dims[0], m->data.dims[1], m->data.dims[0]) ||
         plane_holds_nan(m->data.ivp, m->data.dims[0], m->data.dims[1], m->data.dims[0]);
}

Anyval* checked_call(XfnCallContext* ctx, int32_t count, Anyval* const* args, const EntrySpec& spec) {
  for (int i = 0; i < count; ++i) {
    const sAnyval* v = args[i];
    if (v == nullptr || is_pseudo_pointer(v)) return error_value(ctx, keys::NON_SCALAR_VALUE, i + 1);
    if (Anyval* e = kind_error(ctx, v, spec.kinds[i], spec.rule, i + 1)) return e;
    if (holds_nan(v)) return error_value(ctx, keys::FLOATING_POINT_ERROR, i + 1);
  }
  return spec.kernel(Operands{ctx, args, count, spec.defaults});
}

}  // namespace

scalar_val Operands::num(int argno) const {
  if (argno <= count) return as<sComplex>(values[argno - 1])->data;
  return {defaults.begin()[argno - 1], 0};
}

double Operands::real(int argno) const {
  const scalar_val z = num(argno);
  if (z.ip != 0) throw keys::MUST_BE_REAL_ARG[argno];
  return z.rp;
}

const sMatrix* Operands::vector(int argno) const { return as<sMatrix>(values[argno - 1]); }

Anyval* run_entry(XfnCallContext* ctx, int32_t count, Anyval* const* args, const EntrySpec& spec) {
  if (count < spec.min_count) return error_value(ctx, keys::TOO_FEW_ARGUMENTS, 0);
  if (count > spec.max_count) return error_value(ctx, keys::TOO_MANY_ARGUMENTS, 0);
  if (!spec.guarded) {
    // Only the value checks' keys are caught: the kernel runs in the caller's setting.
    try {
      return checked_call(ctx, count, args, spec);
    } catch (const char* key) {
      return value_of(mkError(ctx, key, 0, 0));
    }
  }
  return guarded_entry(ctx, [&] { return checked_call(ctx, count, args, spec); });
}

void count_of_periods(double x, int argno) {
  if (nonint(x) == 1 || !(x > 0)) throw keys::MUST_BE_POSITIVE_INTEGER_ARG[argno];
}

void period(double x, int argno) {
  if (nonint(x) == 1 || !(x >= 1) || x > kIntMax) throw keys::MUST_BE_POSITIVE_INTEGER_ARG[argno];
}

int payment_type(double t, int argno) {
  if (t == 0) return 0;
  if (t == 1) return 1;
  throw keys::MUST_BE_EITHER_0_OR_1_ARG[argno];
}

void plain_real_vector(const sMatrix* m, int argno) {
  if (m->data.ivp != nullptr) throw keys::MUST_BE_REAL_ARG[argno];
  if (m->_flags & MATRIX_HAS_EMBEDDED) throw keys::MAY_NOT_BE_NESTED_ARG[argno];
}

void has_both_signs(const sMatrix* m, int argno) {
  bool positive = false, negative = false;
  for (int i = 0; i < rows(m); ++i) {
    positive |= element(m, i) > 0;
    negative |= element(m, i) < 0;
  }
  if (!positive || !negative) throw keys::MUST_CONTAIN_POSITIVE_AND_NEGATIVE_ARG[argno];
}

Anyval* real_result(XfnCallContext* ctx, double v) { return value_of(mkComplex(ctx, v, 0)); }

}  // namespace finance
