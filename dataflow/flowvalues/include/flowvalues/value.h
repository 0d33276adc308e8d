// The values of the data-flow script language: reference-counted scalars, vectors (1 x n),
// matrices and index lists. Elements are stored row by row: element i of an r x c value is
// (i / c, i % c). Operators, indexing and built-in functions answer an error code and, on
// success, a new value with one reference held by nobody yet (the caller references it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace flowvalues {

enum class Shape { Scalar, Vector, Matrix, IndexList };

}  // namespace flowvalues

class CValue {
 public:
  virtual ~CValue();
  CValue(const CValue&) = delete;
  CValue& operator=(const CValue&) = delete;

  // Holders: a new value has none; the last unreference frees it.
  void reference() { ++refs_; }
  void unreference();
  int referenceCount() const { return refs_; }

  long getRows() const { return rows_; }
  long getCols() const { return cols_; }
  long getLength() const { return rows_ * cols_; }
  flowvalues::Shape shape() const { return shape_; }

  bool isReal() const { return !complex_; }
  bool isComplex() const { return complex_; }
  bool isScalar() const { return shape_ == flowvalues::Shape::Scalar; }
  bool isRealScalar() const { return isScalar() && isReal(); }
  bool isVector() const { return shape_ == flowvalues::Shape::Vector; }
  bool isRealVector() const { return isVector() && isReal(); }
  bool isMatrix() const { return shape_ == flowvalues::Shape::Matrix; }
  bool isIndexList() const { return shape_ == flowvalues::Shape::IndexList; }
  // Every element is zero / some element is not zero (an empty value is zero).
  bool isZero() const;
  bool isNonZero() const { return !isZero(); }

  // Element i (row by row); 0 outside the value and for the imaginary part of a real value.
  double getReElement(long i) const;
  double getImElement(long i) const;
  // Writes element i in place (the loop counter and loop variable); ignored outside.
  void setReElement(long i, double v);
  void setImElement(long i, double v);

  const double* re() const { return re_; }
  const double* im() const { return im_; }
  double* re() { return re_; }
  double* im() { return im_; }

  // Operators (flowvalues::kOp*): codes 1-24 take 1 or 2 operands, 26 (array, index list)
  // and 27 (array, index list, value). Answers 0 with *result set, or an error code.
  static int execOP(int op, CValue** result, int count, CValue** operands);
  // Built-in functions: id >= 0 for a known name, else -1.
  static int queryFunction(const char* name);
  static int queryNumFuncParams(int id);
  static int execMathFunc(int id, CValue** result, int count, CValue** args);

  // A new zero value of the shape its size gives (1 x 1 scalar, 1 x n vector, else matrix);
  // null when the size is negative or too large or memory runs out.
  static CValue* create(long long rows, long long cols, bool complex);

 protected:
  CValue(flowvalues::Shape shape, long rows, long cols, bool complex);

 private:
  friend class CIndexList;
  flowvalues::Shape shape_;
  long rows_;
  long cols_;
  bool complex_;
  int refs_ = 0;
  size_t count_;
  double small_[2] = {0.0, 0.0};  // a scalar's parts, without a heap block
  std::unique_ptr<double[]> heap_;
  double* re_;
  double* im_ = nullptr;
};

class CRealScalar : public CValue {
 public:
  explicit CRealScalar(double v = 0.0);
};

class CComplexScalar : public CValue {
 public:
  CComplexScalar(double re = 0.0, double im = 0.0);
};

class CRealVector : public CValue {
 public:
  explicit CRealVector(long length);
  // start:step:end; 0 with a new vector (possibly empty) or an error code.
  static int colonVector(CValue** result, const CValue* start, const CValue* step,
                         const CValue* end);
};

class CComplexVector : public CValue {
 public:
  explicit CComplexVector(long length);
};

class CRealMatrix : public CValue {
 public:
  CRealMatrix(long rows, long cols);
};

class CComplexMatrix : public CValue {
 public:
  CComplexMatrix(long rows, long cols);
};

// Up to two dimensions (rows, columns), each open, whole or a list of 0-based positions.
class CIndexList : public CValue {
 public:
  CIndexList();
  // The whole dimension: positions start .. start + count - 1.
  void setIndex(int dimension, long start, long count);
  // Positions from a real scalar or real vector of 1-based indices; 0 or kIndexNotRealVector.
  int setIndex(int dimension, const CValue* index);
  bool isOpen(int dimension) const;
  const std::vector<long>& positions(int dimension) const;
  bool pendingWildcard() const { return pending_; }
  void setPendingWildcard(bool on) { pending_ = on; }

 private:
  bool set_[2] = {false, false};
  std::vector<long> pos_[2];
  bool pending_ = false;
};
