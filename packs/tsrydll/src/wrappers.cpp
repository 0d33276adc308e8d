// The wrapper classes, one per user type code.
#include "wrappers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "host_link.h"
#include "temp_pool.h"

namespace tsrydll {

void cTSRYStackType::record(int32_t code, TsHostWord location) {
  if (recorded_) return;
  recorded_ = true;
  code_ = code;
  location_ = location ? location : default_location_;
}

cTSRYDataType::cTSRYDataType(cTSRYStackType* owner, TsHostWord location, int32_t index,
                             int32_t count)
    : owner_(owner), location_(location), position_(1) {
  if (count > 0) {
    location_ = host()->argument_location(index + 1, count, location);
    position_ = count - index;
  }
}

bool cTSRYDataType::take(const void*) { return false; }

bool cTSRYDataType::take_from_arg_list(va_list* ap) {
  const void* p = va_arg(*ap, const void*);
  if (!p) return fail(kNullPointer), false;
  return take(p);
}

namespace {

constexpr int32_t kReal = TS_HOST_REAL, kImag = TS_HOST_IMAGINARY, kArray = TS_HOST_ARRAY;
constexpr int32_t kScalarNonNumeric = 0x1604;
constexpr int32_t kArrayNonNumeric = TS_HOST_RANGE | TS_HOST_FUNCTION | TS_HOST_NONNUMERIC |
                                     TS_HOST_STRING;
constexpr uint32_t kMaxElements = 0x0FFFFFFE;

const TsHostCallbackTable& h() { return *host(); }

double* pool_doubles(uint64_t n) {
  if (n == 0 || n > kMaxElements) return nullptr;
  return static_cast<double*>(pool_allocate(static_cast<size_t>(n) * sizeof(double)));
}
double** pool_table(uint64_t n) {
  if (n == 0 || n > kMaxElements) return nullptr;
  return static_cast<double**>(pool_allocate(static_cast<size_t>(n) * sizeof(double*)));
}

// Column table over one plane: reference mode points into the plane (its column stride from
// the allocation size), copy mode copies into one contiguous pool block.
double** column_table(const double* plane, uint32_t rows, uint32_t cols, uint32_t alloc,
                      bool copy) {
  if (!plane || rows == 0 || cols == 0) return nullptr;
  const uint64_t stride = alloc / (uint64_t{cols} * 8);
  if (stride < rows) return nullptr;
  double** table = pool_table(cols);
  if (!table) return nullptr;
  if (!copy) {
    for (uint32_t c = 0; c < cols; ++c) table[c] = const_cast<double*>(plane) + c * stride;
    return table;
  }
  double* block = pool_doubles(uint64_t{rows} * cols);
  if (!block) return nullptr;
  for (uint32_t c = 0; c < cols; ++c) {
    table[c] = block + uint64_t{c} * rows;
    std::memcpy(table[c], plane + c * stride, rows * sizeof(double));
  }
  return table;
}

// One contiguous block of a column table, for handing a result to the host.
double* gather(double* const* table, uint32_t rows, uint32_t cols) {
  if (!table) return nullptr;
  double* block = pool_doubles(uint64_t{rows} * cols);
  if (!block) return nullptr;
  for (uint32_t c = 0; c < cols; ++c) {
    if (!table[c]) return nullptr;
    std::memcpy(block + uint64_t{c} * rows, table[c], rows * sizeof(double));
  }
  return block;
}

bool push_matrix(cTSRYDataType* w, double* re, double* im, uint32_t rows, uint32_t cols,
                 int32_t mode) {
  if (rows == 0 || cols == 0 || uint64_t{rows} * cols > kMaxElements) {
    w->fail(kIncompatibleDimensions);
    return false;
  }
  h().push_real(0.0);
  if (mode != 0 && mode != 1) return true;
  const int32_t kind = (re && im ? 7 : re ? 5 : 6) + (mode == 1 ? 2048 : 0);
  h().replace_top_by_matrix(kind, re, im, rows * cols * 8, static_cast<int32_t>(rows),
                            static_cast<int32_t>(cols));
  return true;
}

// ---- records ------------------------------------------------------------------------------

// Whether a record handed back holds an array to return.
bool returnable(const double&) { return true; }
bool returnable(const UserComplexScalar&) { return true; }
bool returnable(const int32_t&) { return true; }
bool returnable(const UserString&) { return true; }
bool returnable(const UserRealVector& r) { return r.length != 0 && r.elements; }
bool returnable(const UserComplexVector& r) { return r.length != 0 && (r.real || r.imag); }
bool returnable(const UserRealMatrix& r) { return r.rows != 0 && r.cols != 0 && r.columns; }
bool returnable(const UserComplexArray& r) { return r.rows != 0 && r.cols != 0 && (r.real || r.imag); }

// A wrapper over one record of type R under user type code Code.
template <class R, int32_t Code>
class cTSRYRecord : public cTSRYDataType {
 public:
  using cTSRYDataType::cTSRYDataType;
  int32_t type_code() const override { return Code; }
  void* record() override { return &value_; }
  bool take(const void* raw) override {
    const R& r = *static_cast<const R*>(raw);
    if (!returnable(r)) return fail(kNoReturnArray), false;
    value_ = r;
    return true;
  }

 protected:
  // The imaginary part of the scalar at this position, 0 when it has none.
  double scalar_imaginary(int32_t flags) const { return (flags & kImag) ? h().imaginary_part(position_) : 0; }
  // A scalar that is a real number.
  bool scalar_real(int32_t flags) const { return scalar_imaginary(flags) == 0 && (flags & kReal); }
  // The host array has the record's shape.
  bool same_shape(uint32_t rows, uint32_t cols) const {
    return static_cast<uint32_t>(h().rows(position_)) == rows && static_cast<uint32_t>(h().cols(position_)) == cols;
  }
  // Parts given (real, imaginary) fit the record's planes; else records the refusal.
  bool planes_fit(bool real_given, bool imaginary_given, bool has_real, bool has_imaginary) {
    if (imaginary_given && !has_imaginary) return fail(kMustBeReal), false;
    if (real_given && !has_real) return fail(kMustBeImaginary), false;
    return true;
  }
  // A scalar where an array is wanted: refused when it is no number at all.
  bool array_scalar_refused(int32_t flags) {
    if (flags & kArrayNonNumeric) return fail(kMustBeArray), true;
    return false;
  }

  R value_{};
};

// ---- scalars ------------------------------------------------------------------------------

bool scalar_refused(cTSRYDataType* w, int32_t flags, bool copy) {
  if ((copy && (flags & TS_HOST_RANGE)) || (flags & kScalarNonNumeric)) {
    w->fail(kMustBeScalar);
    return true;
  }
  return false;
}

class cTSRYRealScalar : public cTSRYRecord<double, USER_REAL_SCALAR> {
 public:
  using cTSRYRecord::cTSRYRecord;
  bool load_argument(bool copy) override {
    const int32_t flags = h().type_of(position_);
    if (scalar_refused(this, flags, copy)) return false;
    value_ = h().real_part(position_);
    if (scalar_imaginary(flags) != 0) return fail(kMustBeReal), false;
    return true;
  }
  bool store_result(int32_t) override {
    h().push_real(value_);
    return true;
  }
};

class cTSRYComplexScalar : public cTSRYRecord<UserComplexScalar, USER_COMPLEX_SCALAR> {
 public:
  using cTSRYRecord::cTSRYRecord;
  bool load_argument(bool copy) override {
    const int32_t flags = h().type_of(position_);
    if (scalar_refused(this, flags, copy)) return false;
    value_.real = h().real_part(position_);
    value_.imag = scalar_imaginary(flags);
    return true;
  }
  bool store_result(int32_t) override {
    if (value_.imag != 0) {
      if (value_.real != 0) h().push_complex(value_.real, value_.imag);
      else h().push_imaginary(value_.imag);
    } else {
      h().push_real(value_.real);
    }
    return true;
  }
};

class cTSRYSignedInteger : public cTSRYRecord<int32_t, USER_INTEGER> {
 public:
  using cTSRYRecord::cTSRYRecord;
  bool load_argument(bool copy) override {
    const int32_t flags = h().type_of(position_);
    if (scalar_refused(this, flags, copy)) return false;
    if (scalar_imaginary(flags) != 0) return fail(kMustBeReal), false;
    const double b = h().real_part(position_);
    const double rounded = std::floor(b + 0.5);
    if (!(std::fabs(rounded - b) <= std::fabs(b) * 1e-14)) return fail(kMustBeInteger), false;
    if (b >= 2147483647.0) return fail(kIntegerTooLarge), false;
    if (b <= -2147483648.0) return fail(kIntegerTooSmall), false;
    value_ = static_cast<int32_t>(rounded);
    return true;
  }
  bool store_result(int32_t) override {
    h().push_real(value_);
    return true;
  }
};

// ---- vectors ------------------------------------------------------------------------------

class cTSRYRealVector : public cTSRYRecord<UserRealVector, USER_REAL_VECTOR> {
 public:
  using cTSRYRecord::cTSRYRecord;
  bool load_argument(bool copy) override {
    if (value_.elements) return fail(kGeneralProtection), false;
    const int32_t flags = h().type_of(position_);
    if (!(flags & kArray)) {
      if (array_scalar_refused(flags)) return false;
      if (!scalar_real(flags)) return fail(kMustBeReal), false;
      value_.elements = pool_doubles(1);
      if (!value_.elements) return fail(kNotEnoughMemory), false;
      value_.elements[0] = h().real_part(position_);
      value_.length = 1;
      return true;
    }
    if (!real_column()) return false;
    const uint32_t n = static_cast<uint32_t>(h().rows(position_));
    double* plane = h().real_plane(position_);
    if (copy || (flags & TS_HOST_COPY)) {
      value_.elements = pool_doubles(n);
      if (!value_.elements) return fail(kNotEnoughMemory), false;
      std::memcpy(value_.elements, plane, n * sizeof(double));
    } else {
      value_.elements = plane;
    }
    value_.length = n;
    return true;
  }
  bool load_preallocated() override {
    if (!value_.elements || value_.length == 0) return fail(kNullPointer), false;
    const int32_t flags = h().type_of(position_);
    if (!(flags & kArray)) {
      if (array_scalar_refused(flags)) return false;
      if (value_.length != 1) return fail(kIncompatibleDimensions), false;
      if (!scalar_real(flags)) return fail(kMustBeReal), false;
      value_.elements[0] = h().real_part(position_);
      return true;
    }
    if (!real_column()) return false;
    if (static_cast<uint32_t>(h().rows(position_)) != value_.length)
      return fail(kIncompatibleDimensions), false;
    std::memcpy(value_.elements, h().real_plane(position_), value_.length * sizeof(double));
    return true;
  }
  bool store_result(int32_t mode) override {
    if (!value_.elements || value_.length == 0) return fail(kNullPointer), false;
    return push_matrix(this, value_.elements, nullptr, value_.length, 1, mode);
  }

 private:
  // The host array is one column of real numbers.
  bool real_column() {
    if (h().cols(position_) != 1) return fail(kMustBeVector), false;
    if (h().imaginary_plane(position_) || !h().real_plane(position_)) return fail(kMustBeReal), false;
    return true;
  }
};

class cTSRYComplexVector : public cTSRYRecord<UserComplexVector, USER_COMPLEX_VECTOR> {
 public:
  using cTSRYRecord::cTSRYRecord;
  bool load_argument(bool copy) override {
    if (value_.real || value_.imag) return fail(kGeneralProtection), false;
    const int32_t flags = h().type_of(position_);
    if (!(flags & kArray)) {
      if (array_scalar_refused(flags)) return false;
      value_.real = pool_doubles(1);
      if (!value_.real) return fail(kNotEnoughMemory), false;
      value_.real[0] = h().real_part(position_);
      const double im = scalar_imaginary(flags);
      if (im != 0) {
        value_.imag = pool_doubles(1);
        if (!value_.imag) return fail(kNotEnoughMemory), false;
        value_.imag[0] = im;
      }
      value_.length = 1;
      return true;
    }
    if (h().cols(position_) != 1) return fail(kMustBeVector), false;
    double* re = h().real_plane(position_);
    double* im = h().imaginary_plane(position_);
    if (!re && !im) return fail(kNullPointer), false;
    const uint32_t n = static_cast<uint32_t>(h().rows(position_));
    const bool copying = copy || (flags & TS_HOST_COPY);
    for (auto [from, to] : {std::pair{re, &value_.real}, std::pair{im, &value_.imag}}) {
      if (!from) continue;
      if (copying) {
        *to = pool_doubles(n);
        if (!*to) return fail(kNotEnoughMemory), false;
        std::memcpy(*to, from, n * sizeof(double));
      } else {
        *to = from;
      }
    }
    value_.length = n;
    return true;
  }
  bool load_preallocated() override {
    if (value_.length == 0 || (!value_.real && !value_.imag)) return fail(kNullPointer), false;
    const int32_t flags = h().type_of(position_);
    if (!(flags & kArray)) {
      if (array_scalar_refused(flags)) return false;
      if (value_.length != 1) return fail(kIncompatibleDimensions), false;
      const double re = h().real_part(position_);
      const double im = scalar_imaginary(flags);
      if (!planes_fit(re != 0, im != 0, value_.real, value_.imag)) return false;
      if (value_.imag) value_.imag[0] = im;
      if (value_.real) value_.real[0] = re;
      return true;
    }
    if (h().cols(position_) != 1) return fail(kMustBeVector), false;
    double* re = h().real_plane(position_);
    double* im = h().imaginary_plane(position_);
    if (!re && !im) return fail(kNullPointer), false;
    if (static_cast<uint32_t>(h().rows(position_)) != value_.length)
      return fail(kIncompatibleDimensions), false;
    if (!planes_fit(re, im, value_.real, value_.imag)) return false;
    const size_t bytes = value_.length * sizeof(double);
    if (value_.real) re ? (void)std::memcpy(value_.real, re, bytes) : (void)std::memset(value_.real, 0, bytes);
    if (value_.imag) im ? (void)std::memcpy(value_.imag, im, bytes) : (void)std::memset(value_.imag, 0, bytes);
    return true;
  }
  bool store_result(int32_t mode) override {
    if (value_.length == 0 || (!value_.real && !value_.imag)) return fail(kNullPointer), false;
    return push_matrix(this, value_.real, value_.imag, value_.length, 1, mode);
  }
};

// ---- matrices -----------------------------------------------------------------------------

// A column table of one cell holding v; null when memory runs out.
double** one_by_one(double v) {
  double** table = pool_table(1);
  double* cell = pool_doubles(1);
  if (!table || !cell) return nullptr;
  cell[0] = v;
  table[0] = cell;
  return table;
}

class cTSRYRealMatrix : public cTSRYRecord<UserRealMatrix, USER_REAL_MATRIX> {
 public:
  using cTSRYRecord::cTSRYRecord;
  bool load_argument(bool copy) override {
    if (value_.columns) return fail(kNullPointer), false;
    const int32_t flags = h().type_of(position_);
    if (!(flags & kArray)) {
      if (array_scalar_refused(flags)) return false;
      if (!scalar_real(flags)) return fail(kMustBeReal), false;
      value_.columns = one_by_one(h().real_part(position_));
      if (!value_.columns) return fail(kNotEnoughMemory), false;
      value_.rows = value_.cols = 1;
      return true;
    }
    if (h().imaginary_plane(position_) || !h().real_plane(position_)) return fail(kMustBeReal), false;
    const auto rows = static_cast<uint32_t>(h().rows(position_));
    const auto cols = static_cast<uint32_t>(h().cols(position_));
    value_.columns = column_table(h().real_plane(position_), rows, cols, h().alloc_size(position_),
                                  copy || (flags & TS_HOST_COPY));
    if (!value_.columns) return fail(kNotEnoughMemory), false;
    value_.rows = rows;
    value_.cols = cols;
    return true;
  }
  bool load_preallocated() override {
    if (value_.rows == 0 || !value_.columns || !value_.columns[0]) return fail(kNullPointer), false;
    const int32_t flags = h().type_of(position_);
    if (!(flags & kArray)) {
      if (array_scalar_refused(flags)) return false;
      if (value_.rows != 1 || value_.cols != 1) return fail(kIncompatibleDimensions), false;
      if (!scalar_real(flags)) return fail(kMustBeReal), false;
      value_.columns[0][0] = h().real_part(position_);
      return true;
    }
    if (h().imaginary_plane(position_) || !h().real_plane(position_)) return fail(kMustBeReal), false;
    if (!same_shape(value_.rows, value_.cols)) return fail(kIncompatibleDimensions), false;
    double** src = column_table(h().real_plane(position_), value_.rows, value_.cols,
                                h().alloc_size(position_), false);
    if (!src) return fail(kNotEnoughMemory), false;
    for (uint32_t c = 0; c < value_.cols; ++c) {
      if (!value_.columns[c]) return fail(kNullPointer), false;
      std::memcpy(value_.columns[c], src[c], value_.rows * sizeof(double));
    }
    return true;
  }
  bool store_result(int32_t mode) override {
    if (value_.rows == 0 || !value_.columns || !value_.columns[0]) return fail(kNullPointer), false;
    double* block = gather(value_.columns, value_.rows, value_.cols);
    if (!block) return fail(kNotEnoughMemory), false;
    return push_matrix(this, block, nullptr, value_.rows, value_.cols, mode);
  }
};

class cTSRYComplexMatrix : public cTSRYRecord<UserComplexArray, USER_COMPLEX_ARRAY> {
 public:
  using cTSRYRecord::cTSRYRecord;
  bool load_argument(bool copy) override {
    if (value_.real || value_.imag) return fail(kGeneralProtection), false;
    const int32_t flags = h().type_of(position_);
    if (!(flags & kArray)) {
      if (array_scalar_refused(flags)) return false;
      const double im = scalar_imaginary(flags);
      value_.real = one_by_one(h().real_part(position_));
      if (!value_.real) return fail(kNotEnoughMemory), false;
      if (im != 0 && !(value_.imag = one_by_one(im))) return fail(kNotEnoughMemory), false;
      value_.rows = value_.cols = 1;
      return true;
    }
    double* re = h().real_plane(position_);
    double* im = h().imaginary_plane(position_);
    if (!re && !im) return fail(kNullPointer), false;
    const auto rows = static_cast<uint32_t>(h().rows(position_));
    const auto cols = static_cast<uint32_t>(h().cols(position_));
    const uint32_t alloc = h().alloc_size(position_);
    const bool copying = copy || (flags & TS_HOST_COPY);
    if (re && !(value_.real = column_table(re, rows, cols, alloc, copying)))
      return fail(kNotEnoughMemory), false;
    if (im && !(value_.imag = column_table(im, rows, cols, alloc, copying)))
      return fail(kNotEnoughMemory), false;
    value_.rows = rows;
    value_.cols = cols;
    return true;
  }
  bool load_preallocated() override {
    if (value_.rows == 0 || (!value_.real && !value_.imag)) return fail(kNullPointer), false;
    const int32_t flags = h().type_of(position_);
    if (!(flags & kArray)) {
      if (array_scalar_refused(flags)) return false;
      if (value_.rows != 1 || value_.cols != 1) return fail(kIncompatibleDimensions), false;
      const double re = h().real_part(position_);
      const double im = scalar_imaginary(flags);
      if (!planes_fit(re != 0, im != 0, value_.real, value_.imag)) return false;
      if (value_.real) value_.real[0][0] = re;
      if (value_.imag) value_.imag[0][0] = im;
      return true;
    }
    double* re = h().real_plane(position_);
    double* im = h().imaginary_plane(position_);
    if (!re && !im) return fail(kNullPointer), false;
    if (!same_shape(value_.rows, value_.cols)) return fail(kIncompatibleDimensions), false;
    if (!planes_fit(re, im, value_.real, value_.imag)) return false;
    const uint32_t alloc = h().alloc_size(position_);
    for (auto [plane, table] : {std::pair{re, value_.real}, std::pair{im, value_.imag}}) {
      if (!table) continue;
      double** src = plane ? column_table(plane, value_.rows, value_.cols, alloc, false) : nullptr;
      if (plane && !src) return fail(kNotEnoughMemory), false;
      for (uint32_t c = 0; c < value_.cols; ++c) {
        if (!table[c]) return fail(kNullPointer), false;
        if (src) std::memcpy(table[c], src[c], value_.rows * sizeof(double));
        else std::memset(table[c], 0, value_.rows * sizeof(double));
      }
    }
    return true;
  }
  bool store_result(int32_t mode) override {
    if (value_.rows == 0 || (!value_.real && !value_.imag)) return fail(kNullPointer), false;
    double* re = value_.real ? gather(value_.real, value_.rows, value_.cols) : nullptr;
    double* im = value_.imag ? gather(value_.imag, value_.rows, value_.cols) : nullptr;
    if ((value_.real && !re) || (value_.imag && !im)) return fail(kNotEnoughMemory), false;
    return push_matrix(this, re, im, value_.rows, value_.cols, mode);
  }
  bool take(const void* raw) override {
    auto* p = static_cast<const UserComplexArray*>(raw);
    if (returnable(*p) && !p->real != !p->imag && !(p->real ? p->real : p->imag)[0])
      return fail(kNullPointer), false;
    return cTSRYRecord::take(raw);
  }
};

// ---- strings and files --------------------------------------------------------------------

class cTSRYString : public cTSRYRecord<UserString, USER_STRING> {
 public:
  using cTSRYRecord::cTSRYRecord;
  bool load_argument(bool) override {
    if (!(h().type_of(position_) & TS_HOST_STRING)) return fail(kStringRequired), false;
    h().file_name(&value_.text, position_, 0);
    return value_.text && *value_.text;
  }
  bool store_result(int32_t) override {
    h().push_string(value_.text ? value_.text : "");
    return true;
  }
};

template <int32_t Code, uint32_t Size>
class cTSRYFile : public cTSRYDataType {
 public:
  cTSRYFile(cTSRYStackType* owner, TsHostWord location, int32_t index, int32_t count,
            const char* folder)
      : cTSRYDataType(owner, location, index, count), folder_(folder) {}
  int32_t type_code() const override { return Code; }
  void* record() override { return path_; }
  bool load_argument(bool) override {
    if (!(h().type_of(position_) & TS_HOST_STRING)) return fail(kStringRequired), false;
    const TsHostWord handle = h().value_handle(position_);
    if (!h().file_name(path_, handle, Size)) return fail(kSubscriptTooLarge), false;
    return Code == USER_OUT_FILE || path_[0] != '\0';
  }
  bool store_result(int32_t) override { return false; }
  bool take(const void* raw) override {
    if (Code == USER_OUT_FILE) return false;
    auto* p = static_cast<const char*>(raw);
    const size_t n = std::strlen(p);
    if (n + 1 > Size) return fail(kSubscriptTooLarge), false;  // longer texts are refused
    std::memcpy(path_, p, n + 1);
    return true;
  }

 private:
  const char* folder_;
  char path_[Size] = {};
};
using cTSRYInFile = cTSRYFile<USER_IN_FILE, 1032>;
using cTSRYOutFile = cTSRYFile<USER_OUT_FILE, 1036>;

// ---- function-typed arguments -------------------------------------------------------------

class cTSRYArgumentFunction : public cTSRYDataType {
 public:
  cTSRYArgumentFunction(cTSRYStackType* owner, TsHostWord location, int32_t index, int32_t count,
                        const ArgumentSignature* signature)
      : cTSRYDataType(owner, location, index, count) {
    if (signature) signature_ = *signature;
  }
  ~cTSRYArgumentFunction() override { release_wrappers(); }
  int32_t type_code() const override { return USER_FUNCTION; }
  void* record() override { return this; }
  void* result_pointer() override { return nullptr; }
  bool load_argument(bool) override {
    if (!(h().type_of(position_) & TS_HOST_FUNCTION)) return fail(kMustBeFunction), false;
    h().function_ref(position_, &ref_);
    if (!valid_signature()) return fail(kInvalidPrototype), false;
    if (ref_.arity != signature_.count) return fail(kIllegalContext), false;
    return true;
  }
  bool store_result(int32_t) override {
    h().push_function(&ref_);
    return true;
  }

  void* evaluate(void* result, bool prealloc, va_list* ap, bool* ok);

 private:
  bool valid_signature() const {
    if (signature_.count < 0 || signature_.count > 10) return false;
    if (signature_.count > 0 && !signature_.types) return false;
    if (signature_.result_type < 0 || signature_.result_type > 7) return false;
    for (int32_t k = 0; k < signature_.count; ++k)
      if (signature_.types[k] < 0 || signature_.types[k] > 7) return false;
    return true;
  }
  void release_wrappers() {
    for (auto*& w : args_) {
      destroy_wrapper(w);
      w = nullptr;
    }
    destroy_wrapper(result_);
    result_ = nullptr;
  }

  ArgumentSignature signature_{};
  TsFunctionRef ref_{};
  cTSRYDataType* args_[10] = {};
  cTSRYDataType* result_ = nullptr;
};

// ---- untyped ------------------------------------------------------------------------------

class cTSRYAnyVal : public cTSRYDataType {
 public:
  using cTSRYDataType::cTSRYDataType;
  ~cTSRYAnyVal() override { destroy_wrapper(inner_); }
  int32_t type_code() const override { return USER_ANY; }
  void* record() override { return &value_; }
  void* value_pointer() override {
    if (!inner_) return nullptr;
    if (value_.kind < 1 || value_.kind > 6) return fail(kNullPointer), nullptr;
    std::memcpy(&value_.value, inner_->record(), record_size(value_.kind));
    return &value_;
  }
  bool load_argument(bool copy) override {
    const int32_t flags = h().type_of(position_);
    int32_t kind;
    if (!(flags & kArray)) {
      if (flags & kScalarNonNumeric) return fail(kMustBeArray), false;
      kind = (flags & kImag) ? USER_COMPLEX_SCALAR : USER_REAL_SCALAR;
    } else if (h().cols(position_) < 2) {
      kind = (flags & kImag) ? USER_COMPLEX_VECTOR : USER_REAL_VECTOR;
    } else {
      kind = (flags & kImag) ? USER_COMPLEX_ARRAY : USER_REAL_MATRIX;
    }
    return load_inner(kind, [&] { return inner_->load_argument(copy); });
  }
  bool load_preallocated() override {
    const int32_t flags = h().type_of(position_);
    int32_t kind;
    if (!(flags & kArray)) {
      if (flags & kScalarNonNumeric) return fail(kMustBeArray), false;
      kind = USER_COMPLEX_SCALAR;
    } else {
      kind = (flags & kImag) ? USER_COMPLEX_ARRAY : USER_REAL_MATRIX;
    }
    // The caller's storage goes to the inner wrapper first, so that it has room to fill.
    const UserAnyValue caller = value_;
    return load_inner(kind, [&] {
      if (caller.kind == kind) std::memcpy(inner_->record(), &caller.value, record_size(kind));
      const bool filled = inner_->load_preallocated();
      if (filled) std::memcpy(&value_.value, inner_->record(), record_size(kind));
      return filled;
    });
  }
  bool store_result(int32_t mode) override {
    const int32_t kind = value_.kind;
    if (kind < 1 || kind > 6) return fail(kNullPointer), false;
    destroy_wrapper(inner_);
    inner_ = make_wrapper(kind, owner_, location_, 0, 0, nullptr, nullptr);
    if (!inner_) return fail(kNotEnoughMemory), false;
    inner_->set_position(position_);
    std::memcpy(inner_->record(), &value_.value, record_size(kind));
    return inner_->store_result(mode);
  }
  bool take(const void* raw) override {
    if (inner_) return inner_->take(raw);
    auto* p = static_cast<const UserAnyValue*>(raw);
    if (p->kind == 16) return fail(kNoReturnArray), false;
    value_ = *p;
    return true;
  }

 private:
  static size_t record_size(int32_t kind) {
    switch (kind) {
      case USER_COMPLEX_SCALAR: return sizeof(UserComplexScalar);
      case USER_COMPLEX_ARRAY: return sizeof(UserComplexArray);
      case USER_COMPLEX_VECTOR: return sizeof(UserComplexVector);
      case USER_REAL_SCALAR: return sizeof(double);
      case USER_REAL_MATRIX: return sizeof(UserRealMatrix);
      case USER_REAL_VECTOR: return sizeof(UserRealVector);
      default: return 0;
    }
  }
  template <class F>
  bool load_inner(int32_t kind, F&& load) {
    destroy_wrapper(inner_);
    inner_ = make_wrapper(kind, owner_, location_, 0, 0, nullptr, nullptr);
    if (!inner_) return fail(kNotEnoughMemory), false;
    inner_->set_position(position_);
    value_.kind = kind;
    if (!load()) {
      destroy_wrapper(inner_);
      inner_ = nullptr;
      value_.kind = 16;
      return false;
    }
    return true;
  }

  cTSRYDataType* inner_ = nullptr;
  UserAnyValue value_{16, 0, {}};
};

// Wrapper storage: scanned by the collector (records may hold engine storage), released
// explicitly.
struct alignas(16) Header {
  bool collector;
};

template <class T, class... A>
cTSRYDataType* create(A&&... args) {
  const size_t bytes = sizeof(Header) + sizeof(T);
  void* raw = nullptr;
  bool collector = false;
  if (ItsAllocator* gc = engine_allocator()) {
    unsigned char* p = nullptr;
    if (SUCCEEDED(gc->gcAllocUncollectable(&p, static_cast<int32_t>(bytes))) && p) {
      raw = p;
      collector = true;
    }
  }
  if (!raw) raw = std::malloc(bytes);
  if (!raw) return nullptr;
  new (raw) Header{collector};
  return new (static_cast<char*>(raw) + sizeof(Header)) T(std::forward<A>(args)...);
}

}  // namespace

void destroy_wrapper(cTSRYDataType* w) {
  if (!w) return;
  w->~cTSRYDataType();
  auto* raw = reinterpret_cast<char*>(w) - sizeof(Header);
  if (reinterpret_cast<Header*>(raw)->collector) {
    if (ItsAllocator* gc = engine_allocator()) gc->gcFree(reinterpret_cast<unsigned char*>(raw));
  } else {
    std::free(raw);
  }
}

cTSRYDataType* make_wrapper(int32_t type, cTSRYStackType* owner, TsHostWord location,
                            int32_t index, int32_t count, const ArgumentSignature* signature,
                            const char* folder) {
  switch (type) {
    case USER_ANY: return create<cTSRYAnyVal>(owner, location, index, count);
    case USER_COMPLEX_SCALAR: return create<cTSRYComplexScalar>(owner, location, index, count);
    case USER_COMPLEX_ARRAY: return create<cTSRYComplexMatrix>(owner, location, index, count);
    case USER_COMPLEX_VECTOR: return create<cTSRYComplexVector>(owner, location, index, count);
    case USER_REAL_SCALAR: return create<cTSRYRealScalar>(owner, location, index, count);
    case USER_REAL_MATRIX: return create<cTSRYRealMatrix>(owner, location, index, count);
    case USER_REAL_VECTOR: return create<cTSRYRealVector>(owner, location, index, count);
    case USER_INTEGER: return create<cTSRYSignedInteger>(owner, location, index, count);
    case USER_STRING: return create<cTSRYString>(owner, location, index, count);
    case USER_IN_FILE: return create<cTSRYInFile>(owner, location, index, count, folder);
    case USER_OUT_FILE: return create<cTSRYOutFile>(owner, location, index, count, folder);
    case USER_FUNCTION:
      return create<cTSRYArgumentFunction>(owner, location, index, count, signature);
    default: return nullptr;
  }
}

// TessaryEvaluate: the records after the handle are the function's arguments; they go onto
// the host stack in copy mode, the function is evaluated through host slot 4, and the result
// is loaded into the result wrapper (or the caller's record).
void* cTSRYArgumentFunction::evaluate(void* result, bool prealloc, va_list* ap, bool* ok) {
  *ok = false;
  release_wrappers();
  const int32_t n = signature_.count;
  result_ = make_wrapper(signature_.result_type, owner_, location_, 0, 0, nullptr, nullptr);
  if (!result_) return fail(kNotEnoughMemory), nullptr;
  if (prealloc) {
    if (!result) return fail(kNullPointer), nullptr;
    if (!result_->take(result)) return nullptr;
  }
  for (int32_t k = 0; k < n; ++k) {
    args_[k] = make_wrapper(signature_.types[k], owner_, location_, 0, 0, nullptr, nullptr);
    if (!args_[k]) return fail(kNotEnoughMemory), nullptr;
    if (!args_[k]->take_from_arg_list(ap)) return nullptr;
  }
  for (int32_t k = 0; k < n; ++k)
    if (!args_[k]->store_result(0)) return nullptr;
  h().push_function(&ref_);
  const int32_t answer = h().evaluate(0);
  if (answer != -1) {
    if (answer > 0) owner_->record(-answer, location_);
    return nullptr;
  }
  result_->set_position(1);
  if (prealloc) {
    if (!result_->load_preallocated()) return nullptr;
    h().pop_or_push_zeros(1);
    *ok = true;
    return result_->record();
  }
  if (!result_->load_argument(false)) return nullptr;
  // The record may point into the value; the wrapper's scanned record keeps that storage
  // alive until the next evaluation or the end of the call.
  h().pop_or_push_zeros(1);
  *ok = true;
  return result_->value_pointer();
}

void* evaluate_argument_function(void* handle, void* result, bool prealloc, va_list* ap,
                                 bool* ok) {
  *ok = false;
  auto* w = static_cast<cTSRYDataType*>(handle);
  if (!w || w->type_code() != USER_FUNCTION) return nullptr;
  return static_cast<cTSRYArgumentFunction*>(w)->evaluate(result, prealloc, ap, ok);
}

}  // namespace tsrydll
