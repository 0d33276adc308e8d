// The operations of the matrix benchmark, their inputs and the comparison of their results.
#include "matrix_bench_cases.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>

#include "collector/garbage_collector.h"
#include "gcext/gc_containers.h"
#include "matrix_bench_lapack.h"
#include "matrixkernels/eigen.h"
#include "matrixkernels/inverse.h"
#include "matrixkernels/matrix_values.h"
#include "matrixlib/svd.h"
#include "platform/unknown.h"
#include "values/views.h"
#include "valueops/arithmetic.h"
#include "xfn/determinant.h"

namespace matrix_bench {

namespace {

using cd = std::complex<double>;

Problem make_problem(int n) {
  Problem p;
  p.n = n;
  std::mt19937_64 random(20240501u + static_cast<unsigned>(n));
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  // Entries of variance s^2 / 3 give E[det^2] = n! (s^2 / 3)^n; this s makes that 1.
  const double s = std::sqrt(3.0) * std::exp(-std::lgamma(n + 1.0) / (2.0 * n));
  const size_t count = static_cast<size_t>(n) * n;
  p.general.resize(count);
  for (double& x : p.general) x = s * uniform(random);
  p.symmetric.resize(count);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      p.symmetric[i + static_cast<size_t>(j) * n] =
          0.5 * (p.general[i + static_cast<size_t>(j) * n] +
                 p.general[j + static_cast<size_t>(i) * n]);
  p.rhs.resize(static_cast<size_t>(n));
  for (double& x : p.rhs) x = uniform(random);
  return p;
}

// A root cell of the collector: the record it holds stays alive.
class Root {
 public:
  explicit Root(ItsAllocator* gc) {
    if (gc->QueryInterface(IGarbageCollector::iid, reinterpret_cast<void**>(&collector_)) != S_OK ||
        collector_->AllocHandle(&cell_) != S_OK)
      throw "no collector handle";
  }
  ~Root() { collector_->RemoveHandle(cell_); }
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;
  void hold(void* record) { *cell_ = static_cast<sAnyval*>(record); }

 private:
  ts::ComPtr<IGarbageCollector> collector_;
  sAnyval** cell_ = nullptr;
};

// A compact real matrix of the collector, rooted for the side's lifetime.
class RootedMatrix {
 public:
  RootedMatrix(ItsAllocator* gc, const std::vector<double>& source, int rows, int cols)
      : root_(gc), source_(source), m_(aMatrix::mk(gc, rows, cols, nullptr, nullptr)) {
    root_.hold(m_);
    load();
  }
  void load() { std::copy(source_.begin(), source_.end(), m_->data.rvp); }
  aMatrix* get() const { return m_; }

 private:
  Root root_;
  const std::vector<double>& source_;
  aMatrix* m_;
};

std::vector<cd> real_numbers(const double* x, int64_t count) {
  return std::vector<cd>(x, x + count);
}

std::vector<cd> complex_numbers(const double* re, const double* im, int64_t count) {
  std::vector<cd> out(static_cast<size_t>(count));
  for (int64_t k = 0; k < count; ++k) out[k] = {re[k], im ? im[k] : 0.0};
  return out;
}

// Divides v by its component of largest modulus (the first on ties).
void scale_to_largest(std::vector<cd>& v) {
  size_t at = 0;
  for (size_t i = 1; i < v.size(); ++i)
    if (std::norm(v[i]) > std::norm(v[at])) at = i;
  if (v.empty() || v[at] == cd{}) return;
  const cd d = v[at];
  for (cd& x : v) x /= d;
}

// ---- product sides: the library's cores on collector values ----

// Results live in the members, so the sides live in memory the collector scans.
class ProductSide : public Side, public ts::gc_scanned {
 protected:
  ProductSide(XfnCallContext* ctx, const std::vector<double>& source, int rows, int cols)
      : ctx_(ctx), input_(ctx->gc, source, rows, cols), output_(ctx->gc) {}
  aMatrix* input() const { return input_.get(); }

  XfnCallContext* ctx_;
  RootedMatrix input_;
  Root output_;
};

// The product operator on A times A.
class ProductMultiply final : public ProductSide {
 public:
  ProductMultiply(XfnCallContext* ctx, const Problem& p) : ProductSide(ctx, p.general, p.n, p.n) {}
  const char* run() override {
    result_ = nullptr;
    Anyval* a = reinterpret_cast<Anyval*>(input());
    Anyval* r = mult(ctx_, a, a);
    output_.hold(r);
    if (r == nullptr || is_pseudo_pointer(r) || r->type != Mat) return "product failed";
    result_ = reinterpret_cast<aMatrix*>(r);
    return nullptr;
  }
  Result result() const override {
    return {real_numbers(result_->data.rvp, int64_t{result_->rows()} * result_->cols()), {}};
  }

 private:
  aMatrix* result_ = nullptr;
};

class ProductLu final : public ProductSide {
 public:
  ProductLu(XfnCallContext* ctx, const Problem& p)
      : ProductSide(ctx, p.general, p.n, p.n), pivots_(static_cast<size_t>(p.n)) {}
  const char* run() override {
    input_.load();
    double parity = 1.0;
    return lu_decompose(input(), pivots_.data(), parity, false);
  }
  Result result() const override {
    return {real_numbers(input()->data.rvp, int64_t{input()->rows()} * input()->cols()), {}};
  }

 private:
  std::vector<double> pivots_;
};

class ProductInverse final : public ProductSide {
 public:
  ProductInverse(XfnCallContext* ctx, const Problem& p) : ProductSide(ctx, p.general, p.n, p.n) {}
  const char* run() override {
    result_ = nullptr;
    const char* key = inv(ctx_, input(), &result_, true);  // the argument stays as it is
    output_.hold(result_);
    return key;
  }
  Result result() const override {
    return {real_numbers(result_->data.rvp, int64_t{result_->rows()} * result_->cols()), {}};
  }

 private:
  aMatrix* result_ = nullptr;
};

class ProductSolve final : public ProductSide {
 public:
  ProductSolve(XfnCallContext* ctx, const Problem& p)
      : ProductSide(ctx, p.general, p.n, p.n), b_(ctx->gc, p.rhs, p.n, 1) {}
  const char* run() override {
    input_.load();
    b_.load();
    return solve_real(input(), b_.get());
  }
  Result result() const override {
    return {real_numbers(b_.get()->data.rvp, b_.get()->rows()), {}};
  }

 private:
  RootedMatrix b_;
};

class ProductDeterminant final : public ProductSide {
 public:
  ProductDeterminant(XfnCallContext* ctx, const Problem& p)
      : ProductSide(ctx, p.general, p.n, p.n) {}
  const char* run() override {
    try {
      value_ = det(ctx_, input());  // works on its own copy
      output_.hold(value_);
    } catch (const char* key) {
      return key;
    }
    return nullptr;
  }
  Result result() const override { return {{cd{value_->data.rp, value_->data.ip}}, {}}; }

 private:
  aComplex* value_ = nullptr;
};

class ProductSymmetricValues final : public ProductSide {
 public:
  ProductSymmetricValues(XfnCallContext* ctx, const Problem& p)
      : ProductSide(ctx, p.symmetric, p.n, p.n) {}
  const char* run() override {
    input_.load();
    values_ = nullptr;
    const char* key = symmetric_eigenvalues(ctx_, input(), &values_);
    output_.hold(values_);
    return key;
  }
  Result result() const override { return {real_numbers(values_->data.rvp, values_->rows()), {}}; }

 private:
  aMatrix* values_ = nullptr;
};

// The vectors of a symmetric matrix (the argument becomes them); the values for the comparison
// are their Rayleigh quotients, computed outside the timed call.
class ProductSymmetricVectors final : public ProductSide {
 public:
  ProductSymmetricVectors(XfnCallContext* ctx, const Problem& p)
      : ProductSide(ctx, p.symmetric, p.n, p.n), a_(p.symmetric) {}
  const char* run() override {
    input_.load();
    return symmetric_eigenvectors(ctx_, input());
  }
  Result result() const override {
    const aMatrix* v = input();
    const int n = v->rows();
    Result r;
    std::vector<double> av(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
      const double* x = v->data.rvp + int64_t{k} * v->_anr;
      std::fill(av.begin(), av.end(), 0.0);
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) av[i] += a_[i + static_cast<size_t>(j) * n] * x[j];
      double q = 0.0;
      for (int i = 0; i < n; ++i) q += x[i] * av[i];
      r.numbers.emplace_back(q);
      r.vectors.push_back(real_numbers(x, n));
      scale_to_largest(r.vectors.back());
    }
    return r;
  }

 private:
  const std::vector<double>& a_;
};

class ProductGeneralValues final : public ProductSide {
 public:
  ProductGeneralValues(XfnCallContext* ctx, const Problem& p)
      : ProductSide(ctx, p.general, p.n, p.n) {}
  const char* run() override {
    input_.load();
    values_ = nullptr;
    const char* key = eval(ctx_, static_cast<aRealMatrix*>(input()), &values_);
    output_.hold(values_);
    return key;
  }
  Result result() const override {
    return {complex_numbers(values_->data.rvp, values_->data.ivp, values_->rows()), {}};
  }

 private:
  aMatrix* values_ = nullptr;
};

// The built-in eigenvals as a worksheet calls it: the argument checks, its own scratch copy,
// the choice of core.
class ProductEigenvals final : public ProductSide {
 public:
  ProductEigenvals(XfnCallContext* ctx, const Problem& p)
      : ProductSide(ctx, p.general, p.n, p.n) {}
  const char* run() override {
    values_ = nullptr;
    Anyval* v = eigenvals(ctx_, input(), 0.0);  // the argument stays as it is
    output_.hold(v);
    if (!matrixlib_detail::is_kind(v, Mat)) return "eigenvals answered an error";
    values_ = reinterpret_cast<aMatrix*>(v);
    return nullptr;
  }
  Result result() const override {
    return {complex_numbers(values_->data.rvp, values_->data.ivp, values_->rows()), {}};
  }

 private:
  aMatrix* values_ = nullptr;
};

class ProductEigenvectors final : public ProductSide {
 public:
  ProductEigenvectors(XfnCallContext* ctx, const Problem& p)
      : ProductSide(ctx, p.general, p.n, p.n), vectors_root_(ctx->gc) {}
  const char* run() override {
    input_.load();
    values_ = nullptr;
    vectors_ = nullptr;
    const char* key = evec(ctx_, input(), &values_, &vectors_);
    output_.hold(values_);
    vectors_root_.hold(vectors_);
    return key;
  }
  Result result() const override {
    const int n = values_->rows();
    Result r{complex_numbers(values_->data.rvp, values_->data.ivp, n), {}};
    for (int k = 0; k < n; ++k) {
      const int64_t at = int64_t{k} * vectors_->_anr;
      r.vectors.push_back(complex_numbers(vectors_->data.rvp + at, vectors_->data.ivp + at, n));
      scale_to_largest(r.vectors.back());
    }
    return r;
  }

 private:
  Root vectors_root_;
  aMatrix* values_ = nullptr;
  aMatrix* vectors_ = nullptr;
};

class ProductSingularValues final : public ProductSide {
 public:
  ProductSingularValues(XfnCallContext* ctx, const Problem& p)
      : ProductSide(ctx, p.general, p.n, p.n) {}
  const char* run() override {
    input_.load();
    return svd_values(input());  // the values land on the diagonal
  }
  Result result() const override {
    const aMatrix* a = input();
    std::vector<cd> values;
    for (int k = 0; k < a->cols(); ++k) values.emplace_back(a->data.rvp[k + int64_t{k} * a->_anr]);
    return {values, {}};
  }
};

// ---- reference sides: a LAPACK (integers of type I) on plain arrays ----

template <class I>
class ReferenceSide : public Side {
 protected:
  ReferenceSide(const Lapack<I>& api, const std::vector<double>& source, int n)
      : api_(api), source_(source), n_(n), a_(source.size()) {}
  void load() { std::copy(source_.begin(), source_.end(), a_.begin()); }
  // The optimal workspace that a query (lwork = -1) reported.
  void size_work(double optimal) { work_.resize(static_cast<size_t>(std::max(1.0, optimal))); }
  I lwork() const { return static_cast<I>(work_.size()); }

  const Lapack<I>& api_;
  const std::vector<double>& source_;
  I n_;
  std::vector<double> a_;
  std::vector<double> work_;
};

template <class I>
class ReferenceMultiply final : public ReferenceSide<I> {
 public:
  ReferenceMultiply(const Lapack<I>& api, const Problem& p)
      : ReferenceSide<I>(api, p.general, p.n), c_(p.general.size()) {}
  const char* run() override {
    const double one = 1.0, zero = 0.0;
    this->api_.gemm("N", "N", &this->n_, &this->n_, &this->n_, &one, this->source_.data(),
                    &this->n_, this->source_.data(), &this->n_, &zero, c_.data(), &this->n_, 1,
                    1);
    return nullptr;
  }
  Result result() const override {
    return {real_numbers(c_.data(), int64_t{this->n_} * this->n_), {}};
  }

 private:
  std::vector<double> c_;
};

template <class I>
class ReferenceLu final : public ReferenceSide<I> {
 public:
  ReferenceLu(const Lapack<I>& api, const Problem& p)
      : ReferenceSide<I>(api, p.general, p.n), ipiv_(p.n) {}
  const char* run() override {
    this->load();
    I info = 0;
    this->api_.getrf(&this->n_, &this->n_, this->a_.data(), &this->n_, ipiv_.data(), &info);
    return info < 0 ? "dgetrf failed" : nullptr;
  }
  Result result() const override {
    return {real_numbers(this->a_.data(), int64_t{this->n_} * this->n_), {}};
  }

 private:
  std::vector<I> ipiv_;
};

template <class I>
class ReferenceInverse final : public ReferenceSide<I> {
 public:
  ReferenceInverse(const Lapack<I>& api, const Problem& p)
      : ReferenceSide<I>(api, p.general, p.n), ipiv_(p.n) {
    double optimal = 0;
    const I query = -1;
    I info = 0;
    api.getri(&this->n_, this->a_.data(), &this->n_, ipiv_.data(), &optimal, &query, &info);
    this->size_work(optimal);
  }
  const char* run() override {
    this->load();
    I info = 0;
    this->api_.getrf(&this->n_, &this->n_, this->a_.data(), &this->n_, ipiv_.data(), &info);
    if (info != 0) return "dgetrf failed";
    const I lw = this->lwork();
    this->api_.getri(&this->n_, this->a_.data(), &this->n_, ipiv_.data(), this->work_.data(), &lw,
                     &info);
    return info != 0 ? "dgetri failed" : nullptr;
  }
  Result result() const override {
    return {real_numbers(this->a_.data(), int64_t{this->n_} * this->n_), {}};
  }

 private:
  std::vector<I> ipiv_;
};

template <class I>
class ReferenceSolve final : public ReferenceSide<I> {
 public:
  ReferenceSolve(const Lapack<I>& api, const Problem& p)
      : ReferenceSide<I>(api, p.general, p.n), rhs_(p.rhs), b_(p.rhs.size()), ipiv_(p.n) {}
  const char* run() override {
    this->load();
    std::copy(rhs_.begin(), rhs_.end(), b_.begin());
    const I nrhs = 1;
    I info = 0;
    this->api_.gesv(&this->n_, &nrhs, this->a_.data(), &this->n_, ipiv_.data(), b_.data(),
                    &this->n_, &info);
    return info != 0 ? "dgesv failed" : nullptr;
  }
  Result result() const override { return {real_numbers(b_.data(), this->n_), {}}; }

 private:
  const std::vector<double>& rhs_;
  std::vector<double> b_;
  std::vector<I> ipiv_;
};

template <class I>
class ReferenceDeterminant final : public ReferenceSide<I> {
 public:
  ReferenceDeterminant(const Lapack<I>& api, const Problem& p)
      : ReferenceSide<I>(api, p.general, p.n), ipiv_(p.n) {}
  const char* run() override {
    this->load();
    I info = 0;
    this->api_.getrf(&this->n_, &this->n_, this->a_.data(), &this->n_, ipiv_.data(), &info);
    if (info < 0) return "dgetrf failed";  // info > 0: an exact zero pivot, the product is 0
    double d = 1.0;
    for (I i = 0; i < this->n_; ++i) {
      d *= this->a_[i + static_cast<size_t>(i) * this->n_];
      if (ipiv_[i] != i + 1) d = -d;
    }
    value_ = d;
    return nullptr;
  }
  Result result() const override { return {{cd{value_}}, {}}; }

 private:
  std::vector<I> ipiv_;
  double value_ = 0.0;
};

// The symmetric drivers: dsyev (QL/QR), dsyevd (divide and conquer), dsyevr (relatively robust
// representations).
enum class Driver { Syev, Syevd, Syevr };

// A symmetric driver, values only or with the eigenvectors (which overwrite the matrix, or for
// dsyevr go to a matrix of their own).
template <class I, bool Vectors, Driver D = Driver::Syev>
class ReferenceSymmetric final : public ReferenceSide<I> {
 public:
  ReferenceSymmetric(const Lapack<I>& api, const Problem& p)
      : ReferenceSide<I>(api, p.symmetric, p.n), w_(p.n) {
    if (D == Driver::Syevr) {
      z_.resize(Vectors ? p.symmetric.size() : 1);
      isuppz_.resize(2 * static_cast<size_t>(p.n));
    }
    double optimal = 0;
    I ioptimal = 0;
    call(&optimal, -1, &ioptimal, -1);
    this->size_work(optimal);
    iwork_.resize(static_cast<size_t>(std::max<I>(1, ioptimal)));
  }
  const char* run() override {
    this->load();
    const I info = call(this->work_.data(), this->lwork(), iwork_.data(),
                        static_cast<I>(iwork_.size()));
    return info != 0 ? kFailed : nullptr;
  }
  Result result() const override {
    const int n = static_cast<int>(this->n_);
    Result r{real_numbers(w_.data(), n), {}};
    if (!Vectors) return r;
    const double* vectors = D == Driver::Syevr ? z_.data() : this->a_.data();
    for (int k = 0; k < n; ++k) {
      r.vectors.push_back(real_numbers(vectors + static_cast<size_t>(k) * n, n));
      scale_to_largest(r.vectors.back());
    }
    return r;
  }

 private:
  static constexpr const char* kJob = Vectors ? "V" : "N";
  static constexpr const char* kFailed = D == Driver::Syev    ? "dsyev failed"
                                         : D == Driver::Syevd ? "dsyevd failed"
                                                              : "dsyevr failed";

  // One call (lwork = liwork = -1: a workspace query); answers info.
  I call(double* work, I lwork, I* iwork, I liwork) {
    I info = 0;
    I* n = &this->n_;
    double* a = this->a_.data();
    if constexpr (D == Driver::Syev) {
      (void)iwork;
      (void)liwork;
      this->api_.syev(kJob, "L", n, a, n, w_.data(), work, &lwork, &info, 1, 1);
    } else if constexpr (D == Driver::Syevd) {
      this->api_.syevd(kJob, "L", n, a, n, w_.data(), work, &lwork, iwork, &liwork, &info, 1, 1);
    } else {
      const double unused = 0.0, abstol = 0.0;
      const I none = 0;
      const I ldz = Vectors ? *n : 1;
      I found = 0;
      this->api_.syevr(kJob, "A", "L", n, a, n, &unused, &unused, &none, &none, &abstol, &found,
                       w_.data(), z_.data(), &ldz, isuppz_.data(), work, &lwork, iwork, &liwork,
                       &info, 1, 1, 1);
    }
    return info;
  }

  std::vector<double> w_;
  std::vector<double> z_;
  std::vector<I> isuppz_;
  std::vector<I> iwork_;
};

template <class I>
using ReferenceSymmetricValues = ReferenceSymmetric<I, false>;
template <class I>
using ReferenceSymmetricVectors = ReferenceSymmetric<I, true>;
template <class I>
using ReferenceSymmetricVectorsD = ReferenceSymmetric<I, true, Driver::Syevd>;
template <class I>
using ReferenceSymmetricVectorsR = ReferenceSymmetric<I, true, Driver::Syevr>;

// dgeev, values only or with the right eigenvectors.
template <class I>
class ReferenceGeneral final : public ReferenceSide<I> {
 public:
  ReferenceGeneral(const Lapack<I>& api, const Problem& p, bool vectors)
      : ReferenceSide<I>(api, p.general, p.n),
        job_(vectors ? "V" : "N"),
        wr_(p.n),
        wi_(p.n),
        vr_(vectors ? static_cast<size_t>(p.n) * p.n : 1) {
    double optimal = 0;
    call(&optimal, -1);
    this->size_work(optimal);
  }
  const char* run() override {
    this->load();
    return call(this->work_.data(), this->lwork()) != 0 ? "dgeev failed" : nullptr;
  }
  Result result() const override {
    const int n = static_cast<int>(this->n_);
    Result r{complex_numbers(wr_.data(), wi_.data(), n), {}};
    if (*job_ == 'N') return r;
    for (int k = 0; k < n; ++k) {
      const double* x = vr_.data() + static_cast<size_t>(k) * n;
      std::vector<cd> v(static_cast<size_t>(n));
      if (wi_[k] > 0.0 && k + 1 < n) {  // the pair's columns hold the real and imaginary parts
        for (int i = 0; i < n; ++i) v[i] = {x[i], x[i + n]};
      } else if (wi_[k] < 0.0 && k > 0) {
        for (int i = 0; i < n; ++i) v[i] = {x[i - n], -x[i]};
      } else {
        for (int i = 0; i < n; ++i) v[i] = x[i];
      }
      scale_to_largest(v);
      r.vectors.push_back(std::move(v));
    }
    return r;
  }

 private:
  I call(double* work, I lwork) {
    const I ldvr = *job_ == 'V' ? this->n_ : 1;
    const I ldvl = 1;
    double vl = 0;
    I info = 0;
    this->api_.geev("N", job_, &this->n_, this->a_.data(), &this->n_, wr_.data(), wi_.data(), &vl,
                    &ldvl, vr_.data(), &ldvr, work, &lwork, &info, 1, 1);
    return info;
  }

  const char* job_;
  std::vector<double> wr_;
  std::vector<double> wi_;
  std::vector<double> vr_;
};

template <class I>
class ReferenceSingularValues final : public ReferenceSide<I> {
 public:
  ReferenceSingularValues(const Lapack<I>& api, const Problem& p)
      : ReferenceSide<I>(api, p.general, p.n), s_(p.n) {
    double optimal = 0;
    call(&optimal, -1);
    this->size_work(optimal);
  }
  const char* run() override {
    this->load();
    return call(this->work_.data(), this->lwork()) != 0 ? "dgesvd failed" : nullptr;
  }
  Result result() const override { return {real_numbers(s_.data(), this->n_), {}}; }

 private:
  I call(double* work, I lwork) {
    const I one = 1;
    double unused = 0;
    I info = 0;
    this->api_.gesvd("N", "N", &this->n_, &this->n_, this->a_.data(), &this->n_, s_.data(),
                     &unused, &one, &unused, &one, work, &lwork, &info, 1, 1);
    return info;
  }

  std::vector<double> s_;
};

template <class T>
std::unique_ptr<Side> product(XfnCallContext* ctx, const Problem& p) {
  return std::make_unique<T>(ctx, p);
}

template <template <class> class T>
std::unique_ptr<Side> reference(const Problem& p) {
  return std::make_unique<T<int>>(reference_lapack(), p);
}
template <template <class> class T>
std::unique_ptr<Side> optimised(const Lapack<int64_t>& api, const Problem& p) {
  return std::make_unique<T<int64_t>>(api, p);
}
template <bool Vectors>
std::unique_ptr<Side> reference_general(const Problem& p) {
  return std::make_unique<ReferenceGeneral<int>>(reference_lapack(), p, Vectors);
}
template <bool Vectors>
std::unique_ptr<Side> optimised_general(const Lapack<int64_t>& api, const Problem& p) {
  return std::make_unique<ReferenceGeneral<int64_t>>(api, p, Vectors);
}

double largest_magnitude(const std::vector<cd>& x) {
  double m = 0.0;
  for (const cd& z : x) m = std::max(m, std::abs(z));
  return m;
}

// NaN-safe maximum: a NaN difference wins.
double worse(double a, double b) { return std::isnan(a) || a > b ? a : b; }

}  // namespace

const Problem& problem(int n) {
  static std::map<int, Problem> made;
  auto it = made.find(n);
  if (it == made.end()) it = made.emplace(n, make_problem(n)).first;
  return it->second;
}

const std::vector<Operation>& operations() {
  static const std::vector<Operation> table = {
      {"product", NAN, NAN, 1000, Compare::InOrder, product<ProductMultiply>,
       reference<ReferenceMultiply>, optimised<ReferenceMultiply>, {}},
      {"lu", 1.5, 1.6, 1000, Compare::Timing, product<ProductLu>, reference<ReferenceLu>,
       optimised<ReferenceLu>, {}},
      {"inverse", 1.5, 2.0, 1000, Compare::InOrder, product<ProductInverse>,
       reference<ReferenceInverse>, optimised<ReferenceInverse>, {}},
      {"solve", 1.5, 1.6, 1000, Compare::InOrder, product<ProductSolve>,
       reference<ReferenceSolve>, optimised<ReferenceSolve>, {}},
      {"determinant", 1.5, 1.6, 1000, Compare::InOrder, product<ProductDeterminant>,
       reference<ReferenceDeterminant>, optimised<ReferenceDeterminant>, {}},
      {"eigenvalues_symmetric", 3.0, 2.5, 1000, Compare::AsSet, product<ProductSymmetricValues>,
       reference<ReferenceSymmetricValues>, optimised<ReferenceSymmetricValues>, {}},
      {"eigenvectors_symmetric", 3.0, 2.5, 1000, Compare::AsSet,
       product<ProductSymmetricVectors>, reference<ReferenceSymmetricVectors>,
       optimised<ReferenceSymmetricVectors>,
       {{"dsyevd", reference<ReferenceSymmetricVectorsD>, optimised<ReferenceSymmetricVectorsD>},
        {"dsyevr", reference<ReferenceSymmetricVectorsR>, optimised<ReferenceSymmetricVectorsR>}}},
      {"eigenvalues_general", 3.0, 2.5, 500, Compare::AsSet, product<ProductGeneralValues>,
       reference_general<false>, optimised_general<false>, {}},
      {"eigenvals", 3.0, 2.5, 1000, Compare::AsSet, product<ProductEigenvals>,
       reference_general<false>, optimised_general<false>, {}},
      {"eigenvectors", 3.0, 2.5, 1000, Compare::AsSet, product<ProductEigenvectors>,
       reference_general<true>, optimised_general<true>, {}},
      {"singular_values", 3.0, 2.5, 500, Compare::AsSet, product<ProductSingularValues>,
       reference<ReferenceSingularValues>, optimised<ReferenceSingularValues>, {}},
  };
  return table;
}

double difference(const Operation& op, const Result& product, const Result& reference) {
  const std::vector<cd>& p = product.numbers;
  const std::vector<cd>& r = reference.numbers;
  if (p.size() != r.size()) return NAN;
  const double scale = largest_magnitude(r);
  double diff = 0.0;
  if (op.compare == Compare::InOrder) {
    for (size_t k = 0; k < p.size(); ++k) diff = worse(std::abs(p[k] - r[k]) / scale, diff);
    return diff;
  }
  std::vector<bool> used(r.size(), false);
  const bool vectors = product.vectors.size() == p.size() && reference.vectors.size() == r.size();
  for (size_t k = 0; k < p.size(); ++k) {
    size_t best = r.size();
    for (size_t j = 0; j < r.size(); ++j)
      if (!used[j] && (best == r.size() || std::abs(p[k] - r[j]) < std::abs(p[k] - r[best])))
        best = j;
    if (best == r.size()) return NAN;
    used[best] = true;
    diff = worse(std::abs(p[k] - r[best]) / scale, diff);
    if (!vectors) continue;
    const std::vector<cd>& u = product.vectors[k];
    const std::vector<cd>& v = reference.vectors[best];
    for (size_t i = 0; i < u.size() && i < v.size(); ++i) diff = worse(std::abs(u[i] - v[i]), diff);
  }
  return diff;
}

}  // namespace matrix_bench
