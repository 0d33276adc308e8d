#include "ode_values.h"

#include <cmath>
#include <cstring>

#include "valuehelpers/range_values.h"
#include "valuehelpers/text_parsing.h"
#include "values/errors.h"
#include "values/interruption.h"
#include "values/message_keys.h"

namespace odesolvers {

aError* make_error(XfnCallContext* ctx, const char* key, int argno) {
  return mkError(ctx->gc, key, argno, 0);
}

void fail(XfnCallContext* ctx, const char* key, int argno) { throw make_error(ctx, key, argno); }

aError* with_argno(XfnCallContext* ctx, const sAnyval* error, int argno) {
  const auto* e = reinterpret_cast<const sError*>(error);
  aError* copy = aError::mk(ctx->gc, static_cast<const aString*>(e->description), e->_error,
                            argno, static_cast<Anyval*>(e->_next_error));
  copy->extended_info = e->extended_info;
  return copy;
}

void fail_out_of_memory() { throw sError_OutOfMemory; }

void fp_poll() {
  const ts::FpFault raised = ts::fp_raised();
  if (ts::any_fault(raised)) throw_fp_fault(ts::fp_primary_fault(raised));
}

void poll_interrupt(XfnCallContext* ctx) {
  if (user_interrupted(ctx)) fail(ctx, keys::INTERRUPTED);
}

void check_doubles(int64_t count) {
  if (count < 0 || count > MAX_DOUBLES) fail_out_of_memory();
}

aMatrix* new_real_matrix(XfnCallContext* ctx, int64_t rows, int64_t cols) {
  if (rows < 0 || cols < 0 || (cols > 0 && rows > MAX_DOUBLES / cols)) fail_out_of_memory();
  return aMatrix::mk(ctx->gc, static_cast<int>(rows), static_cast<int>(cols), nullptr, nullptr);
}

double real_element(const sMatrix* m, int64_t i, int64_t j) {
  return m->data.rvp != nullptr ? m->data.rvp[i + static_cast<int64_t>(m->_anr) * j] : 0.0;
}

int whole_test(XfnCallContext* ctx, const void* number) {
  return nonint(ctx, static_cast<aComplex*>(const_cast<void*>(number)));
}

double require_whole(XfnCallContext* ctx, const void* number, int argno) {
  switch (whole_test(ctx, number)) {
    case 2: fail(ctx, keys::INTEGER_TOO_LARGE, argno);
    case 3: fail(ctx, keys::INTEGER_TOO_SMALL, argno);
    case 1: fail(ctx, keys::MUST_BE_INTEGER, argno);
    default: return std::floor(number_of(number).rp + 0.1);
  }
}

namespace {

constexpr double WHOLE_TOLERANCE = 1e-10;

bool whole_from(double x, int& out) {
  const double magnitude = std::fabs(x);
  if (!(magnitude == magnitude)) return false;
  if (magnitude > 2147483647.0) {
    out = 0;
    return true;
  }
  const double nearest = std::round(x);
  if (!(std::fabs(x - nearest) <= WHOLE_TOLERANCE)) return false;
  out = static_cast<int>(nearest);
  return true;
}

}  // namespace

bool take_reals(XfnCallContext* ctx, sAnyval* r, int n, double* out, int argno_complex) {
  if (is_kind(r, Err)) throw reinterpret_cast<aError*>(r);
  if (is_kind(r, Num)) {
    if (number_of(r).ip != 0) fail(ctx, keys::MUST_BE_REAL);
    if (n != 1) fail(ctx, keys::ARRAY_SIZE_MISMATCH);
    out[1] = number_of(r).rp;
    return true;
  }
  if (!is_kind(r, Mat)) return false;
  const auto* m = reinterpret_cast<const sMatrix*>(r);
  if (m->data.ivp != nullptr) fail(ctx, keys::MUST_BE_REAL, argno_complex);
  if (m->data.dims[0] != n) fail(ctx, keys::ARRAY_SIZE_MISMATCH);
  for (int i = 1; i <= n; ++i) out[i] = real_element(m, i - 1, 0);
  return true;
}

bool read_real(const sAnyval* v, double& out) {
  if (is_kind(v, Num)) {
    if (!(std::fabs(number_of(v).ip) < WHOLE_TOLERANCE)) return false;
    out = number_of(v).rp;
    return true;
  }
  // The number the text starts with, read as "%lf" reads it (C locale).
  return parse_real_prefix(real_number_text(v), out) > 0;
}

bool read_whole(const sAnyval* v, int& out) {
  double x = 0;
  if (is_kind(v, Num)) {
    if (!(std::fabs(number_of(v).ip) < WHOLE_TOLERANCE)) return false;
    return whole_from(number_of(v).rp, out);
  }
  // A string is not a whole number here.
  const char* text = is_kind(v, Str) ? nullptr : real_number_text(v);
  if (!plain_numeric_text(text) || parse_real_prefix(text, x) == 0) return false;
  return whole_from(x, out);
}

}  // namespace odesolvers
