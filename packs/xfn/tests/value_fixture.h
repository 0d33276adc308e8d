// Values for the pack's tests, made by the real collector (created once per test program
// from the build's registry), and readers of results and error values.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "testsupport/test_collector.h"
#include "testsupport/thrown.h"
#include "values/allocator.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/views.h"

namespace xfn_test {

// The process's collector, made on first use.
inline ItsAllocator* collector() {
  ItsAllocator* gc = ts::testing::test_collector();
  if (gc == nullptr) ADD_FAILURE() << "collector not created";
  return gc;
}

template <class R>
Anyval* any(R* record) {
  return reinterpret_cast<Anyval*>(record);
}

// The message key of an error value, or "(not an error)".
inline std::string key_of(const void* v) {
  const auto* e = static_cast<const sError*>(v);
  if (e == nullptr || is_pseudo_pointer(e) || e->type != Err) return "(not an error)";
  return e->description->data.val;
}
inline int argno_of(const void* v) { return static_cast<const sError*>(v)->param_no; }

// The message key thrown by f, or "(nothing thrown)".
template <class F>
std::string thrown_key(F&& f) {
  return ts::testing::thrown_key(f, "(nothing thrown)");
}

class ValueTest : public ::testing::Test, public ts::gc_scanned {
 protected:
  // Unit rules run unguarded, so NaN data may leave flags raised; later tests start clean.
  void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }

  ItsAllocator* gc() const { return collector(); }
  XfnCallContext* ctx() { return &ctx_; }

  Anyval* number(double re, double im = 0) {
    sComplex* z = nullptr;
    EXPECT_EQ(gc()->mkComplex(&z), S_OK);
    z->type = Num;
    z->data = {re, im};
    return any(z);
  }
  Anyval* text(const char* s) { return any(aString::mk(gc(), s)); }

  // A unit of the given exponents (the rest 0).
  aUnit* unit(std::initializer_list<double> powers) {
    UnitPowers p{};
    int k = 0;
    for (double e : powers) p.dims[k++] = e;
    return aUnit::mk(gc(), p);
  }
  aUnit* metre() { return unit({1}); }
  aUnit* second() { return unit({0, 0, 1}); }

  aList* list(std::initializer_list<Anyval*> items, int flags = 0) {
    ts::gc_vector<Anyval*> v(items);
    Cons* chain = nullptr;
    for (auto it = v.rbegin(); it != v.rend(); ++it) chain = Cons::mk(gc(), *it, chain);
    return aList::mk(gc(), chain, flags);
  }

  // A matrix given row by row; an empty imaginary part leaves that plane absent, an empty
  // real part (with an imaginary one) the real plane.
  aMatrix* matrix(const std::vector<std::vector<double>>& re,
                  const std::vector<std::vector<double>>& im = {}) {
    const auto& shape = re.empty() ? im : re;
    const int rows = static_cast<int>(shape.size());
    const int cols = rows == 0 ? 0 : static_cast<int>(shape[0].size());
    sMatrix* m = nullptr;
    EXPECT_EQ(gc()->mkMatrix(&m, plane(re, rows, cols), plane(im, rows, cols), rows, cols,
                             rows * cols * 8),
              S_OK);
    return static_cast<aMatrix*>(m);
  }
  aMatrix* column(const std::vector<double>& values) {
    std::vector<std::vector<double>> rows;
    for (double x : values) rows.push_back({x});
    return matrix(rows);
  }
  // Stores a value embedded at (i, j) and flags the matrix.
  static void embed(aMatrix* m, int i, int j, Anyval* v) {
    m->data.rvp[i + j * m->_anr] = make_embedded(v);
    m->_flags |= MATRIX_HAS_EMBEDDED;
  }

  Anyval* lambda() {
    sLambda* l = nullptr;
    EXPECT_EQ(gc()->mkLambda(&l), S_OK);
    l->type = Lam;
    return any(l);
  }
  Anyval* function() {
    sFunction* f = nullptr;
    EXPECT_EQ(gc()->mkFunction(&f), S_OK);
    f->type = Fun;
    return any(f);
  }
  Anyval* range(double first, double second, double last) {
    return any(aRange::mk(gc(), number(first), number(second), number(last)));
  }

  // Element (i, j) of a matrix result as a number, (NaN, NaN) when it is not a matrix.
  static scalar_val at(const Anyval* v, int i, int j) {
    if (v == nullptr || v->type != Mat) return {NAN, NAN};
    const auto* m = reinterpret_cast<const sMatrix*>(v);
    const int64_t k = i + static_cast<int64_t>(j) * m->_anr;
    return {m->data.rvp ? m->data.rvp[k] : 0.0, m->data.ivp ? m->data.ivp[k] : 0.0};
  }
  static std::vector<double> real_column(const Anyval* v, int j = 0) {
    std::vector<double> out;
    const auto* m = reinterpret_cast<const sMatrix*>(v);
    if (v == nullptr || v->type != Mat) return out;
    for (int i = 0; i < m->data.dims[0]; ++i) out.push_back(at(v, i, j).rp);
    return out;
  }
  static std::vector<std::string> texts(const aList* l) {
    std::vector<std::string> out;
    for (const sCons* c = l->_list; c != nullptr; c = c->_tl)
      out.push_back(c->_hd->type == Str ? reinterpret_cast<const sString*>(c->_hd)->data.val : "?");
    return out;
  }

 private:
  double* plane(const std::vector<std::vector<double>>& rows_of, int rows, int cols) {
    if (rows_of.empty() || rows * cols == 0) return nullptr;
    double* p = nullptr;
    EXPECT_EQ(gc()->mkDblVec(&p, rows * cols), S_OK);
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) p[i + j * rows] = rows_of[i][j];
    return p;
  }

  XfnCallContext ctx_{collector(), nullptr};
};

}  // namespace xfn_test
