// The uniform generator on the engine's seed, the context the samplers draw through, and the
// built-ins Seed and rnd.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/c_locale.h"
#include "platform/msvc_rand.h"
#include "statistical/random.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/embedded.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr double TWO_POW_MINUS_31 = 4.656612873077393e-10;

XfnCallContext* g_current_context = nullptr;

// The generator step of the C runtime compatible rand on a signed seed cell.
int step(int32_t& s) {
  ts::MsvcRand g(static_cast<uint32_t>(s));
  const int r = g.next();
  s = static_cast<int32_t>(g.state());
  return r;
}

}  // namespace

int seed_step_local(int32_t* s) { return step(*s); }

int uniform_step(XfnCallContext* ctx) {
  int32_t s = 0;
  ctx->callback->GetSeed(&s);
  const int r = step(s);
  ctx->callback->SetSeed(s);
  return r;
}

double deviate_of(int r1, int r2) {
  const int32_t joined = (r1 * 32768 + r2) * 2;  // at most 2^31 - 2
  return joined * TWO_POW_MINUS_31;
}

int32_t exchange_seed(XfnCallContext* ctx, int32_t n) {
  int32_t old = 0;
  ctx->callback->GetSeed(&old);
  ctx->callback->SetSeed(n);
  return old;
}

double rnd_deviate(XfnCallContext* ctx, double x) {
  int32_t s = 0;
  ctx->callback->GetSeed(&s);
  const int r1 = step(s);
  const int r2 = step(s);
  const double value = deviate_of(r1, r2) * x;
  ctx->callback->SetSeed(s);
  return value;
}

XfnCallContext* current_call_context() { return g_current_context; }

CallContextScope::CallContextScope(XfnCallContext* ctx) : previous_(g_current_context) {
  g_current_context = ctx;
}
CallContextScope::~CallContextScope() { g_current_context = previous_; }

double uniform_deviate() {
  if (g_current_context == nullptr) throw keys::UNKNOWN_ERROR;
  return runif(g_current_context);
}

namespace {

// The whole number a value stands for, with "1.must be integer" on failure; beyond the
// 32-bit range 0.
int32_t integer_from_double(double x, const char* key) {
  if (std::fabs(x) > 2147483647.0) return 0;
  const double c = std::trunc(std::fabs(x) + 1e-10);
  if (std::fabs(std::fabs(x) - c) < 1e-10) return static_cast<int32_t>(x < 0 ? -c : c);
  throw key;
}

int32_t integer_from_text(const char* text, const char* key) {
  if (text == nullptr || text[0] == '\0' ||
      std::strspn(text, "0123456789 -.") != std::strlen(text))
    throw key;
  double x = 0;
  {
    ts::ScopedCLocale c_locale;
    if (std::sscanf(text, "%lf", &x) != 1) throw key;
  }
  return integer_from_double(x, key);
}

int32_t seed_argument(Anyval* n) {
  const char* key = keys::MUST_BE_INTEGER_ARG[1];
  switch (kind_of(n)) {
    case Num: {
      const scalar_val& z = as<aComplex>(n)->data;
      if (std::fabs(z.ip) >= 1e-10) throw key;
      return integer_from_double(z.rp, key);
    }
    case BigComplex: {
      // {(real text . imaginary text or null), number}
      const sAnyval* texts = as<sPair>(n)->_first;
      if (kind_of(texts) != APair) throw key;
      const auto* parts = as<sPair>(texts);
      if (parts->_second != nullptr || kind_of(parts->_first) != Str) throw key;
      return integer_from_text(as<aString>(parts->_first)->text(), key);
    }
    case SymExpr:
      return integer_from_text(as<sSymbolicExpression>(n)->data.val, key);
    default:
      throw key;
  }
}

}  // namespace

}  // namespace statistical

using namespace statistical;

double runif(XfnCallContext* ctx) {
  const int r1 = uniform_step(ctx);
  const int r2 = uniform_step(ctx);
  return deviate_of(r1, r2);
}

Anyval* Seed(XfnCallContext* ctx, Anyval* n) {
  return entry(ctx, [&] {
    const int32_t k = seed_argument(n);
    const int32_t old = exchange_seed(ctx, k);
    return new_number(ctx, static_cast<double>(old));
  });
}

aPureReal* rnd(XfnCallContext* ctx, aPureReal* x) {
  return static_cast<aPureReal*>(new_number(ctx, rnd_deviate(ctx, x->data.rp)));
}

aRealVec* rnd(XfnCallContext* ctx, aRealVec* x) {
  const int rows = x->rows();
  aMatrix* result = new_real_matrix(ctx, rows);
  for (int i = 0; i < rows; ++i) {
    const double xi = x->data.rvp ? x->data.rvp[i] : 0.0;
    if (is_embedded(xi)) throw keys::MAY_NOT_BE_NESTED_ARG[1];
    if (std::isnan(xi)) throw keys::FLOATING_POINT_ERROR;
    result->data.rvp[i] = rnd_deviate(ctx, xi);
  }
  return static_cast<aRealVec*>(result);
}

Anyval* rnd(XfnCallContext* ctx, Anyval* x) {
  return entry(ctx, [&]() -> Anyval* {
    switch (kind_of(x)) {
      case Num:
        if (as<aComplex>(x)->data.ip != 0) return value_of(mkError(ctx, keys::MUST_BE_REAL, 1, 0));
        if (std::isnan(as<aComplex>(x)->data.rp)) throw keys::FLOATING_POINT_ERROR;
        return value_of(rnd(ctx, as<aPureReal>(x)));
      case Mat:
        if (as<aMatrix>(x)->cols() == 1 && is_real_matrix(as<sMatrix>(x)))
          return value_of(rnd(ctx, as<aRealVec>(x)));
        break;
      default:
        if (is_function_like(x)) return value_of(mkError(ctx, keys::ILLEGAL_CONTEXT, 1, 0));
        break;
    }
    return value_of(mkError(ctx, keys::XFN_MUST_BE_SCALAR_OR_REAL_VECTOR, 1, 0));
  });
}
