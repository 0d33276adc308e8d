// Typed views of the look-up functions' arguments: each accepts a value or throws
// Xfn::bad_cast naming the view and carrying the value; keys and their matching.
#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

#include "values/allocator.h"
#include "values/views.h"

namespace Xfn {

// A value that a typed view refused. what() is the view's name.
class bad_cast : public std::bad_cast {
 public:
  bad_cast(const char* view, const Anyval* value) : view_(view), value_(value) {}
  const char* what() const noexcept override { return view_; }
  const Anyval* value() const { return value_; }

 private:
  const char* view_;
  const Anyval* value_;
};

}  // namespace Xfn

namespace lookup_views {

// Which part of a matrix a view tests: all of it, its first row, or its first column.
enum class Part { whole, first_row, first_column };

// "matrix[value]": any matrix.
aMatrix* matrix_value(Anyval* v);
// "matrix[string]": whole, a matrix marked as holding embedded values, with a real plane and
// no imaginary plane, every element an embedded string; first row (column), every element
// there an embedded string. A value that is not a matrix fails the row and column views as
// "matrix[value]".
aMatrix* string_matrix(Anyval* v, Part part);
// "matrix[complex]": whole, a matrix not marked as holding embedded values; first row
// (column), no embedded element there.
aMatrix* complex_matrix(Anyval* v, Part part);
// "int": a number within 1e-10 of a whole number in the 32-bit range, truncated.
int whole_number(Anyval* v);

// A search key: a string compared exactly, or a number compared within a tolerance.
class Key {
 public:
  // True when z can be a key: a string or a number.
  static bool accepts(const Anyval* z);
  Key(const Anyval* z, double tolerance);

  bool is_string() const { return text_ != nullptr; }
  // True when element (i, j) of m matches (a missing plane reads as 0).
  bool matches(const aMatrix* m, int64_t i, int64_t j) const;

 private:
  const char* text_ = nullptr;
  double re_ = 0.0;
  double im_ = 0.0;
  double tolerance_ = 0.0;
};

// The views that suit the key: string views for a string key, complex views for a number.
aMatrix* matrix_for_key(const Key& key, Anyval* v, Part part);

using Places = std::vector<std::pair<int, int>>;  // (row, column), in the order found

// The column vector of m's elements at the places (both planes, element words copied), share
// count 1, marked as holding embedded values when m is.
aMatrix* gather(ItsAllocator* gc, const aMatrix* m, const Places& places);

// A new packed matrix (zeroed real plane, imaginary plane when asked) with share count 1;
// raises the allocation failure when the allocator has nothing to give.
aMatrix* new_result(ItsAllocator* gc, int rows, int cols, bool imag);

}  // namespace lookup_views
