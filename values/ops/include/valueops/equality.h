// Equality of values: the value comparer with its three modes, the equality operators,
// deep structural equality and the truth test.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// Compares values under one equality mode. Built on the stack for one comparison.
class ValueComparer {
 public:
  // Two doubles are equal when they compare equal (EXACT), when their relative difference is
  // below 1e-12 (APPROXIMATE, newApproxEq) or when they differ by less than 1e-10 absolutely
  // or relatively to a positive sum (FUZZY).
  enum Mode : int32_t { EXACT = 1, APPROXIMATE = 2, FUZZY = 3 };

  explicit ValueComparer(int32_t mode) : mode_(mode) {}
  // EXACT when the engine's exact-equality option is on, else APPROXIMATE.
  explicit ValueComparer(XfnCallContext* ctx);

  int32_t mode() const { return mode_; }

  // 1 or 0.
  int ScalarsEqual(double a, double b) const;
  // Real and imaginary parts each by ScalarsEqual.
  int CompareComplex(const aComplex* a, const aComplex* b) const;
  // Byte-equal texts, whatever the mode.
  int CompareStrings(const aString* a, const aString* b) const;
  // The nine exponents pairwise by ScalarsEqual.
  int CompareUnits(const aUnit* a, const aUnit* b) const;
  // Same shape and every element equal; nested values through Compare. The shared 1 or 0,
  // or the error value of a nested comparison.
  Anyval* CompareMatrices(XfnCallContext* ctx, const aMatrix* a, const aMatrix* b) const;
  // The shared number 1 or 0; "illegal context" on a function, lambda or range (argument 1
  // tested first); values of different or other kinds are unequal. Arrays nested deeper than
  // MAX_NESTING levels (an array that holds itself) give the shared "stack overflow" error.
  Anyval* Compare(XfnCallContext* ctx, Anyval* a, Anyval* b) const;

  static constexpr int MAX_NESTING = 1000;

 private:
  Anyval* compare(XfnCallContext* ctx, Anyval* a, Anyval* b, int depth) const;
  Anyval* compare_matrices(XfnCallContext* ctx, const aMatrix* a, const aMatrix* b,
                           int depth) const;

  int32_t mode_;
};

// True when the engine's exact-equality option is on (false without an engine).
bool exact_equality_in_force(XfnCallContext* ctx);

// ---- Equality operators: guarded value entries ----------------------------------------
// The shared number 1 or 0 by the comparer of the engine's mode, or an error value.
Anyval* Equals(XfnCallContext* ctx, Anyval* a, Anyval* b);
// A new number: 1 where Equals gives 0 and 0 where it gives 1; "illegal context" for a
// function, lambda or range (argument 1 tested first); errors of Equals pass through.
Anyval* NotEquals(XfnCallContext* ctx, Anyval* a, Anyval* b);
// The shared number 1 or 0 from DeepEquals (the "-AnyEquals" operator).
Anyval* AnyEquals(XfnCallContext* ctx, Anyval* a, Anyval* b);

// Typed forms of Equals: always the approximate mode. Guarded like the entries: a
// floating-point fault of the comparison answers an error value in place of the number.
Anyval* Equals(XfnCallContext* ctx, aMatrix* a, aMatrix* b);
aComplex* Equals(XfnCallContext* ctx, aString* a, aString* b);
aComplex* Equals(XfnCallContext* ctx, aUnit* a, aUnit* b);
aComplex* Equals(XfnCallContext* ctx, aComplex* a, aComplex* b);

// ---- Whole-value equality of a fixed mode: guarded, typed forms included ---------------
// Exact mode.
Anyval* StrictEquals(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* StrictEquals(XfnCallContext* ctx, aMatrix* a, aMatrix* b);
aComplex* StrictEquals(XfnCallContext* ctx, aString* a, aString* b);
aComplex* StrictEquals(XfnCallContext* ctx, aUnit* a, aUnit* b);
aComplex* StrictEquals(XfnCallContext* ctx, aComplex* a, aComplex* b);
// Fuzzy mode.
Anyval* Fuzzy60Equals(XfnCallContext* ctx, Anyval* a, Anyval* b);
aComplex* Fuzzy60Equals(XfnCallContext* ctx, aString* a, aString* b);
aComplex* Fuzzy60Equals(XfnCallContext* ctx, aUnit* a, aUnit* b);
aComplex* Fuzzy60Equals(XfnCallContext* ctx, aComplex* a, aComplex* b);

// ---- Structural equality and truth ----------------------------------------------------
// Structural equality of two values of any kinds: numbers approximately (a big complex
// number through its number form), texts and names byte for byte, lists, pairs and arrays
// element by element (array numbers exactly), unit exponents exactly; two values of the
// same other kind are equal. Null equals only null. Values nested deeper than
// ValueComparer::MAX_NESTING levels (a value that holds itself) are unequal.
bool DeepEquals(const Anyval* a, const Anyval* b);
// Both parts within newApproxEq.
bool ComplexApproxEqual(const scalar_val& a, const scalar_val& b);
// Byte-equal texts; two missing texts are equal, one missing text is not.
bool StringsEqual(const sString* a, const sString* b);
// The real and imaginary texts of two big complex numbers pairwise by StringsEqual.
bool BigComplexTextsEqual(const sPair* a, const sPair* b);

// True for a number whose parts are both 0 and for the symbolic text "false" in any case.
bool IsFalse(const Anyval* v);
// The negation of IsFalse.
bool IsTrue(const Anyval* v);
