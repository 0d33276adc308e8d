// The graphics tests: the real collector, a fake engine whose user functions are C++
// callables, and readers of mesh values and error values.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "graphics/graphics.h"
#include "gcext/gc_containers.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/embedded.h"
#include "values/views.h"

namespace graphics_test {

using ts::testing::error_of;
using ts::testing::ErrorInfo;
using ts::testing::is_kind;
using Args = ts::testing::LambdaEngine::Args;

struct Mesh {
  int rows = 0;
  int cols = 0;
  std::vector<std::array<double, 3>> points;  // column order (v outer, u inner)
};

class GraphicsTest : public ::testing::Test {
 protected:
  Anyval* number(double re, double im = 0) { return ts::testing::num(gc_, re, im); }
  Anyval* error(const char* key) { return reinterpret_cast<Anyval*>(aError::mk(gc_, key, 0, 0, nullptr, nullptr)); }
  Anyval* column(const std::vector<double>& re, const std::vector<double>& im = {}) {
    return reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, static_cast<int>(re.size()), 1, re, im));
  }
  // A user function of `arity` real parameters.
  Anyval* function(int arity, std::function<Anyval*(const std::vector<double>&)> body) {
    return reinterpret_cast<Anyval*>(engine_.lambda(arity, [body](ItsAllocator*, Args args) {
      std::vector<double> xs;
      for (Anyval* a : args) {
        if (is_kind(a, Mat)) {
          const auto* m = reinterpret_cast<const sMatrix*>(a);
          for (int k = 0; k < m->data.dims[0]; ++k) xs.push_back(m->data.rvp[k]);
        } else {
          xs.push_back(ts::testing::number_of(a).rp);
        }
      }
      return body(xs);
    }));
  }
  Anyval* scalar(int arity, std::function<double(const std::vector<double>&)> f) {
    return function(arity, [this, f](const std::vector<double>& x) { return number(f(x)); });
  }
  aLambda* lambda(Anyval* f) { return reinterpret_cast<aLambda*>(f); }

  Anyval* mesh(ts::gc_vector<Anyval*> args) {
    return CreateMesh(&ctx_, static_cast<int32_t>(args.size()), args.data());
  }
  Anyval* space(ts::gc_vector<Anyval*> args) {
    return CreateSpace(&ctx_, static_cast<int32_t>(args.size()), args.data());
  }

  // The X, Y, Z of a mesh value.
  static Mesh read_mesh(const Anyval* v) {
    Mesh out;
    if (!is_kind(v, Mat)) {
      ADD_FAILURE() << "not a mesh value: " << error_of(v);
      return out;
    }
    const auto* outer = reinterpret_cast<const sMatrix*>(v);
    EXPECT_EQ(outer->data.dims[0], 1);
    EXPECT_EQ(outer->data.dims[1], 1);
    const auto* inner = reinterpret_cast<const sMatrix*>(embedded_value(outer->data.rvp[0]));
    EXPECT_EQ(inner->data.dims[0], 3);
    EXPECT_EQ(inner->data.dims[1], 1);
    const sMatrix* xyz[3];
    for (int k = 0; k < 3; ++k) xyz[k] = reinterpret_cast<const sMatrix*>(embedded_value(inner->data.rvp[k]));
    out.rows = xyz[0]->data.dims[0];
    out.cols = xyz[0]->data.dims[1];
    for (int c = 0; c < out.cols; ++c)
      for (int r = 0; r < out.rows; ++r) {
        std::array<double, 3> p;
        for (int k = 0; k < 3; ++k) p[k] = xyz[k]->data.rvp[c * xyz[k]->_anr + r];
        out.points.push_back(p);
      }
    return out;
  }

  ItsAllocator* gc_ = ts::testing::test_collector();
  ts::testing::LambdaEngine engine_{gc_};
  XfnCallContext ctx_{gc_, &engine_};
};

}  // namespace graphics_test
