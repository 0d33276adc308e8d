// The protocol every finance entry follows: argument count, kinds, defaults, the guard, and
// the value checks its kernel runs (thrown as "N."-prefixed message keys).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "values/allocator.h"
#include "values/views.h"

namespace finance {

// The arguments of one call: `count` given values, the rest from the defaults.
struct Operands {
  XfnCallContext* ctx;
  Anyval* const* values;
  int count;
  std::initializer_list<double> defaults;  // of every argument, by position (0-based)

  // Argument argno (1-based) as a number: the given value or its default.
  scalar_val num(int argno) const;
  // Its real part; "argno.must be real" when its imaginary part is not 0.
  double real(int argno) const;
  // Argument argno as a vector (the kind test has passed).
  const sMatrix* vector(int argno) const;
  // The value itself (null when omitted).
  Anyval* value(int argno) const { return argno <= count ? values[argno - 1] : nullptr; }
};

// How an entry tests the kinds of its arguments.
enum class KindRule { Standard, DollarPrice, Npv };

using Kernel = Anyval* (*)(const Operands& a);

struct EntrySpec {
  int min_count, max_count;
  const char* kinds;  // one letter an argument: 'n' number, 'v' vector
  std::initializer_list<double> defaults;
  Kernel kernel;
  bool guarded = true;
  KindRule rule = KindRule::Standard;
};

// Runs one call: count, guard, kinds, kernel; failures as error values.
Anyval* run_entry(XfnCallContext* ctx, int32_t count, Anyval* const* args, const EntrySpec& spec);

// ---- Value checks (throw the key with the argument's number) -----------------------------
// nonint's whole test and x > 0 (nper); values nonint reports as too large count as whole.
void count_of_periods(double x, int argno);
// A period counter (per, start, end): whole, at least 1 and within the 32-bit range.
void period(double x, int argno);
// A payment type, exactly 0 or 1.
int payment_type(double t, int argno);
// A real vector without nested elements.
void plain_real_vector(const sMatrix* m, int argno);
// Element i (0-based) of a vector's real plane; 0 without one.
inline double element(const sMatrix* m, int i) { return m->data.rvp ? m->data.rvp[i] : 0.0; }
inline int rows(const sMatrix* m) { return m->data.dims[0]; }
// "argno.must contain at least one positive value and one negative value" unless it does.
void has_both_signs(const sMatrix* m, int argno);

// A new real number.
Anyval* real_result(XfnCallContext* ctx, double v);

}  // namespace finance
