// The mapping step, user-function evaluation and the mesh value of the cores.
#include "mesh_sampling.h"

#include <cmath>

#include "platform/fp_guard.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_casts.h"
#include "values/embedded.h"
#include "values/engine_callback.h"

namespace graphics {

namespace {

[[noreturn]] void fail(int position, int message) { throw CreateMeshException(position, message, nullptr); }

bool is_function(const sAnyval* v) { return v != nullptr && (v->type == Lam || v->type == Fun); }

int arity_of(const sAnyval* f) {
  if (f->type == Lam) return reinterpret_cast<const sLambda*>(f)->_arity;
  return reinterpret_cast<const sFunction*>(f)->_arity;
}

bool has_imaginary(const sMatrix* m) {
  if (m->data.ivp == nullptr) return false;
  for (int64_t r = 0; r < m->data.dims[0]; ++r)
    if (m->data.ivp[r] != 0) return true;
  return false;
}

}  // namespace

Cons* real_arguments(XfnCallContext* ctx, int n, const double* values) {
  Cons* list = nullptr;
  for (int k = n; k-- > 0;) list = Cons::mk(ctx->gc, value_of(make_number(ctx->gc, values[k], 0.0)), list);
  return list;
}

Anyval* evaluate(XfnCallContext* ctx, aLambda* f, Cons* args, int position, Anyval*& scratch) {
  sAnyval* out = nullptr;
  HRESULT status = 0;
  {
    ts::FpGuard own;  // the function's faults are its own
    status = ctx->callback->EvalLambda(f, args, &out);
  }
  scratch = static_cast<Anyval*>(out);
  if (status != 0) {
    if (out != nullptr && out->type == Err) throw CreateMeshException(position, 0, scratch);
    fail(0, 48);
  }
  if (out == nullptr) fail(0, 48);
  if (out->type == Err) throw CreateMeshException(position, 0, scratch);
  return scratch;
}

double real_of(const Anyval* v, int position, int not_number) {
  if (v->type != Num) fail(position, not_number);
  const scalar_val z = reinterpret_cast<const sComplex*>(v)->data;
  if (z.ip != 0) fail(position, 2);
  return z.rp;
}

void vector_of(const Anyval* v, int position, double out[3]) {
  if (v->type != Mat) fail(position, 7);
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  if (m->_flags & MATRIX_HAS_EMBEDDED) fail(position, 60);
  if (m->data.dims[1] != 1) fail(position, 7);
  if (has_imaginary(m)) fail(position, 2);
  if (m->data.dims[0] != 3) fail(position, 7);
  for (int k = 0; k < 3; ++k) {
    const double e = m->data.rvp ? m->data.rvp[k] : 0.0;
    if (is_embedded(e)) fail(position, 60);
    out[k] = plain_number(e);
  }
}

Mapping::Mapping(XfnCallContext* ctx, aLambda* cell, int position)
    : ctx_(ctx), cell_(cell), position_(position) {
  const auto code = reinterpret_cast<intptr_t>(cell);
  if (code == 0)
    state_ = -1;
  else if (code == kSpherical || code == kCylindrical)
    state_ = 1;
  else if (is_function(reinterpret_cast<const sAnyval*>(cell)))
    state_ = arity_of(reinterpret_cast<const sAnyval*>(cell));
  else
    state_ = -2;  // refused at the first point
}

bool Mapping::try_form(int form, const double p[3], double out[3], Anyval*& scratch, bool probing) {
  ItsAllocator* gc = ctx_->gc;
  Cons* args = nullptr;
  if (form == 1) {
    aMatrix* column = aMatrix::mk(gc, 3, 1, nullptr, nullptr);
    for (int k = 0; k < 3; ++k) column->data.rvp[k] = p[k];
    args = Cons::mk(gc, value_of(column), nullptr);
  } else {
    args = real_arguments(ctx_, 3, p);
  }
  sAnyval* value = nullptr;
  HRESULT status = 0;
  {
    ts::FpGuard own;
    status = ctx_->callback->EvalLambda(cell_, args, &value);
  }
  scratch = static_cast<Anyval*>(value);
  if (status != 0 || value == nullptr) {
    if (!probing && value != nullptr && value->type == Err) throw CreateMeshException(position_, 0, scratch);
    fail(0, 48);
  }
  if (value->type == Err) {
    if (probing) return false;
    throw CreateMeshException(position_, 0, scratch);
  }
  if (value->type == Mat) {
    const auto* m = reinterpret_cast<const sMatrix*>(value);
    if (m->_flags & MATRIX_HAS_EMBEDDED) fail(position_, 60);
    if (m->data.dims[1] == 1 && has_imaginary(m)) fail(position_, 2);
    if (m->data.dims[1] == 1 && m->data.dims[0] == 3) {
      vector_of(scratch, position_, out);
      return true;
    }
  }
  if (probing) return false;
  fail(position_, 7);
}

void Mapping::apply(double p[3], Anyval*& scratch) {
  const auto code = reinterpret_cast<intptr_t>(cell_);
  double out[3];
  if (state_ == -1) return;
  if (code == kSpherical) {
    const double a = p[0], b = p[1], c = p[2];
    p[0] = a * std::sin(c) * std::cos(b);
    p[1] = a * std::sin(c) * std::sin(b);
    p[2] = a * std::cos(c);
    return;
  }
  if (code == kCylindrical) {
    const double a = p[0], b = p[1];
    p[0] = a * std::cos(b);
    p[1] = a * std::sin(b);
    return;
  }
  if (state_ == 1 || state_ == 3) {
    try_form(state_, p, out, scratch, false);
  } else if (state_ == 0) {
    if (try_form(1, p, out, scratch, true)) {
      state_ = 1;
    } else {
      // The three-argument form; anything but a vector refuses the mapping.
      try {
        try_form(3, p, out, scratch, false);
      } catch (const CreateMeshException& e) {
        if (e.message == 7) fail(position_, 61);
        throw;
      }
      state_ = 3;
    }
  } else {
    fail(position_, 61);
  }
  for (int k = 0; k < 3; ++k) p[k] = out[k];
}

Samples allocate_samples(XfnCallContext* ctx, int64_t count) {
  if (count < 1 || count > INT32_MAX / 8) fail(0, 23);
  Samples s;
  try {
    for (double** plane : {&s.x, &s.y, &s.z})
      if (FAILED(ctx->gc->mkDblVec(plane, static_cast<int32_t>(count))) || *plane == nullptr) fail(0, 23);
  } catch (const char*) {  // the allocator refuses sizes beyond its limit by a message key
    fail(0, 23);
  }
  return s;
}

Anyval* mesh_value(XfnCallContext* ctx, const Samples& s, int rows, int cols) {
  ItsAllocator* gc = ctx->gc;
  const auto bytes = static_cast<unsigned>(int64_t{rows} * cols * 8);
  aMatrix* inner = aMatrix::mk(gc, 3, 1, nullptr, nullptr);
  double* planes[3] = {s.x, s.y, s.z};
  for (int k = 0; k < 3; ++k) {
    aMatrix* m = aMatrix::mk(gc, rows, cols, planes[k], nullptr, bytes);
    m->_flags |= MATRIX_SHARED;
    ++m->_copy_on_write_info;
    inner->data.rvp[k] = make_embedded(reinterpret_cast<sAnyval*>(m));
  }
  inner->_flags |= MATRIX_HAS_EMBEDDED | MATRIX_SHARED;
  ++inner->_copy_on_write_info;
  aMatrix* outer = aMatrix::mk(gc, 1, 1, nullptr, nullptr);
  outer->data.rvp[0] = make_embedded(reinterpret_cast<sAnyval*>(inner));
  outer->_flags |= MATRIX_HAS_EMBEDDED;
  return value_of(outer);
}

}  // namespace graphics
