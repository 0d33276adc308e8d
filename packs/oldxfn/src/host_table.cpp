// The 49 host slots. Every slot works on the current call frame; outside a call, and on an
// empty stack, slots read nothing and answer 0.
#include "host_table.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "call_frame.h"
#include "host_values.h"
#include "pack_builtins.h"
#include "platform/fp_guard.h"
#include "values/embedded.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"

namespace oldxfn {
namespace {

struct ErrorTexts {
  const char* const* texts;
  int32_t count;
};

std::map<void*, ErrorTexts>& module_errors() {
  static auto* tables = new std::map<void*, ErrorTexts>;
  return *tables;
}

CallFrame* frame() { return current_frame(); }
ItsAllocator* gc() { return frame() ? frame()->context()->gc : nullptr; }

template <class T>
const T* record_at(int32_t position) {
  CallFrame* f = frame();
  return f ? reinterpret_cast<const T*>(f->at(position)) : nullptr;
}

// Runs a slot's body; a failure is kept in the frame for the call to rethrow.
template <class R, class F>
R guarded(R fallback, F&& body) {
  try {
    return body();
  } catch (...) {
    CallFrame* f = frame();
    if (f && !f->pending) f->pending = std::current_exception();
    return fallback;
  }
}

void push(Anyval* v) {
  guarded(0, [&] {
    if (frame()) frame()->push(v);
    return 0;
  });
}

void push_number(double re, double im) {
  guarded(0, [&] {
    if (frame()) frame()->push(make_number(gc(), re, im));
    return 0;
  });
}

void push_error_text(const char* text) {
  guarded(0, [&] {
    if (frame()) frame()->push(error_of(frame()->context(), text, 0, 0));
    return 0;
  });
}

// ---- slots ------------------------------------------------------------------------------

int32_t s_type_of(int32_t position) {
  CallFrame* f = frame();
  return f ? legacy_type_code(f->at(position == 0 ? 1 : position)) : 0;
}

void s_push_real(double re) { push_number(re, 0); }

void s_push_function(const TsFunctionRef* ref) {
  CallFrame* f = frame();
  if (!f) return;
  auto** handle = ref ? static_cast<Anyval**>(ref->handle) : nullptr;
  if (!handle || !f->holds(handle)) {
    push_error_text(keys::MUST_BE_FUNCTION);
    return;
  }
  push(*handle);
}

void s_function_ref(int32_t position, TsFunctionRef* ref) {
  CallFrame* f = frame();
  if (!ref) return;
  Anyval** handle = f ? f->handle_at(position) : nullptr;
  ref->handle = handle;
  ref->arity = handle ? function_arity(*handle) : 0;
  ref->reserved = 0;
}

int32_t s_evaluate(int32_t) {
  return guarded(0, [] {
  CallFrame* f = frame();
  if (!f) return 0;
  XfnCallContext* ctx = f->context();
  Anyval* fn = f->pop();
  const int32_t k = function_arity(fn);
  if (!is_function(fn) || k > f->size() || !ctx->callback) {
    f->push(error_of(ctx, keys::MUST_BE_FUNCTION, 0, 0));
    return 0;
  }
  Cons* args = nullptr;
  for (int32_t i = 0; i < k; ++i) args = Cons::mk(ctx->gc, f->pop(), args);
  sAnyval* out = nullptr;
  {
    ts::FpGuard guard;  // the evaluation's own faults stay its own
    ctx->callback->EvalLambda(reinterpret_cast<sLambda*>(fn), args, &out);
  }
  Anyval* result = out ? static_cast<Anyval*>(out) : error_of(ctx, keys::UNRECOGNIZED_ERROR, 0, 0);
  f->push(result);
  return result->type == Err ? 0 : -1;
  });
}

void s_push_imaginary(double im) { push_number(0, im); }

void s_push_copy(int32_t position) {
  CallFrame* f = frame();
  if (f && f->size() > 0) push(f->at(position));
}

void s_pop_or_push(int32_t n) {
  CallFrame* f = frame();
  if (!f) return;
  if (n < 0) {
    for (int32_t i = 0; i < -n && i < 1000000; ++i) push_number(0, 0);
  } else {
    for (int32_t i = 0; i < n && f->size() > 0; ++i) f->pop();
  }
}

void s_push_complex(double re, double im) { push_number(re, im); }

double s_real_part(int32_t position) {
  const auto* z = record_at<sComplex>(position);
  return z && z->type == Num ? z->data.rp : 0.0;
}

double s_imaginary_part(int32_t position) {
  const auto* z = record_at<sComplex>(position);
  return z && z->type == Num ? z->data.ip : 0.0;
}

void* s_allocate(uint32_t bytes) {
  ItsAllocator* a = gc();
  if (!a || bytes > 0x7FFFFFF0u) return nullptr;
  unsigned char* block = nullptr;
  if (FAILED(a->gcAlloc(&block, static_cast<int32_t>(bytes + 8))) || !block) return nullptr;
  std::memset(block, 0, bytes);
  return block;
}

void s_release(void*, TsHostWord) {}

// The location word is the argument number the error names (0: the call).
int32_t s_push_error(TsHostWord, TsHostWord location, int32_t index, void* module) {
  const auto found = module_errors().find(module);
  const char* text = nullptr;
  if (found != module_errors().end() && index >= 0 && index < found->second.count &&
      found->second.texts)
    text = found->second.texts[index];
  const int32_t argument = location > 0 && location <= 10 ? static_cast<int32_t>(location) : 0;
  guarded(0, [&] {
    if (frame()) frame()->push(error_of(frame()->context(), text && *text ? text : keys::UNRECOGNIZED_ERROR, argument, 0));
    return 0;
  });
  return 0;
}

int32_t s_answer_one4(TsHostWord, TsHostWord, int32_t, void*) { return 1; }
int32_t s_zero1(TsHostWord) { return 0; }
int32_t s_one1(TsHostWord) { return 1; }
void s_nothing1(TsHostWord) {}
void s_nothing2(TsHostWord, TsHostWord) {}
void s_nothing0() {}
int32_t s_zero0() { return 0; }
int32_t s_zero2(TsHostWord, TsHostWord) { return 0; }
int32_t s_one4(TsHostWord, TsHostWord, TsHostWord, TsHostWord) { return 1; }
// The location of argument index + 1 of count: its 1-based number (0 names the call).
TsHostWord s_location(TsHostWord argument, TsHostWord, TsHostWord) { return argument; }

const sMatrix* matrix_at(int32_t position) {
  const auto* m = record_at<sMatrix>(position);
  return is_matrix(reinterpret_cast<const Anyval*>(m)) ? m : nullptr;
}

int32_t s_rows(int32_t position) {
  const sMatrix* m = matrix_at(position);
  return m ? m->data.dims[0] : 0;
}
int32_t s_cols(int32_t position) {
  const sMatrix* m = matrix_at(position);
  return m ? m->data.dims[1] : 0;
}
double* s_real_plane(int32_t position) {
  const sMatrix* m = matrix_at(position);
  return m ? m->data.rvp : nullptr;
}
double* s_imaginary_plane(int32_t position) {
  const sMatrix* m = matrix_at(position);
  return m ? m->data.ivp : nullptr;
}
uint32_t s_alloc_size(int32_t position) {
  const sMatrix* m = matrix_at(position);
  return m ? m->data.allocSize : 0;
}

// A copy of a library's plane in engine storage, every NaN made the default quiet NaN.
double* engine_plane(const double* plane, int64_t n) {
  if (!plane) return nullptr;
  double* copy = aMatrix::mkDbl(gc(), static_cast<int>(n));
  for (int64_t i = 0; i < n; ++i) copy[i] = canonical_outside_double(plane[i]);
  return copy;
}

// Replaces the top by the matrix over the library's planes (copied: nothing of the library's
// memory becomes an engine plane); both planes null give the number 1.
void s_replace_top(int32_t, double* re, double* im, uint32_t alloc_size, int32_t rows,
                   int32_t cols) {
  CallFrame* f = frame();
  if (!f) return;
  f->pop();
  if (!re && !im) {
    push_number(1.0, 0);
    return;
  }
  const int64_t n = static_cast<int64_t>(rows) * cols;
  if (rows < 1 || cols < 1 || n * 8 > 0x7FFFFFF0 ||
      (alloc_size != 0 && static_cast<int64_t>(alloc_size) < n * 8)) {
    push_error_text(keys::INVALID_DLL_FUNCTION);
    return;
  }
  guarded(0, [&] {
    double* real = engine_plane(re, n);
    double* imaginary = engine_plane(im, n);
    f->push(reinterpret_cast<Anyval*>(aMatrix::mk(gc(), rows, cols, real, imaginary, 0)));
    return 0;
  });
}

double s_uniform() {
  return guarded(0.0, [] {
  CallFrame* f = frame();
  if (!f) return 0.0;
  XfnCallContext* ctx = f->context();
  Anyval* args[3] = {make_number(ctx->gc, 1, 0), make_number(ctx->gc, 0, 0),
                     make_number(ctx->gc, 1, 0)};
  Anyval* r = call_pack_builtin("statistical.dll", "runif", ctx, 3, args);
  if (is_matrix(r)) {
    const auto* m = reinterpret_cast<const sMatrix*>(r);
    if (m->data.rvp && m->data.dims[0] >= 1) return m->data.rvp[0];
  }
  if (is_number(r)) return reinterpret_cast<const sComplex*>(r)->data.rp;
  return 0.0;
  });
}

// flag2 1: scaled by 1/sqrt(N) (cfft, icfft); else by 1 for flag1 1 (ICFFT), by 1/N (CFFT).
int32_t s_complex_fft(TsHostWord, TsHostWord, int32_t flag1, int32_t flag2) {
  return guarded(1, [&] {
  CallFrame* f = frame();
  if (!f) return 1;
  XfnCallContext* ctx = f->context();
  Anyval* value = f->pop();
  const char* name = flag2 == 1 ? (flag1 == 1 ? "cfft" : "icfft") : (flag1 == 1 ? "ICFFT" : "CFFT");
  Anyval* r = value ? call_pack_builtin("fourier.dll", name, ctx, 1, &value) : nullptr;
  if (!r) r = error_of(ctx, keys::UNRECOGNIZED_ERROR, 0, 0);
  f->push(r);
  return r->type == Err ? 1 : 0;
  });
}

int32_t s_interrupted(int32_t n) {
  CallFrame* f = frame();
  if (!f || !f->context()->callback) return 0;
  return f->context()->callback->ContinuingAction(n) == 1 ? 1 : 0;
}

double s_tolerance(TsHostWord, TsHostWord) {
  CallFrame* f = frame();
  const Anyval* tol = f ? f->tolerance : nullptr;
  return is_number(tol) ? reinterpret_cast<const sComplex*>(tol)->data.rp : 0.0;
}

TsHostWord s_value_handle(int32_t position) { return position; }

bool absolute_name(const std::string& name) {
  return name.find(':') != std::string::npos ||
         (!name.empty() && (name[0] == '\\' || name[0] == '/'));
}

int32_t s_file_name(void* destination, TsHostWord position, uint32_t size) {
  CallFrame* f = frame();
  if (!f || !destination) return 0;
  const auto* s = reinterpret_cast<const sString*>(f->at(static_cast<int32_t>(position)));
  const char* text = s && s->type == Str && s->data.val ? s->data.val : nullptr;
  if (size == 0) {  // the text's address
    *static_cast<const char**>(destination) = text;
    return text ? 1 : 0;
  }
  auto* out = static_cast<char*>(destination);
  out[0] = '\0';
  if (!text) return 0;
  std::string name = text;
  if (f->file_argument && !absolute_name(name)) name = f->working_folder + name;
  if (name.size() + 1 > size) return 0;
  std::memcpy(out, name.c_str(), name.size() + 1);
  return 1;
}

int32_t s_option(TsHostWord, TsHostWord, int32_t option, double* value) {
  if (option != 3 || !value) return 0;
  *value = frame() ? array_origin : 0.0;
  return 1;
}

void* s_allocator() { return gc(); }

void s_push_string(const char* text) {
  guarded(0, [&] {
    if (frame()) frame()->push(reinterpret_cast<Anyval*>(aString::mk(gc(), text ? text : "")));
    return 0;
  });
}

TsHostCallbackTable g_table;
const TsHostCallbackTable* g_marker = nullptr;

void fill() {
  g_table = TsHostCallbackTable{
      s_type_of, s_push_real, s_push_function, s_function_ref, s_evaluate, s_push_imaginary,
      s_push_copy, s_pop_or_push, s_push_complex, s_real_part, s_imaginary_part, s_allocate,
      s_release, s_push_error, s_answer_one4, s_zero1, s_rows, s_cols, s_real_plane,
      s_imaginary_plane, s_replace_top, s_alloc_size, s_zero1, s_nothing2, s_one1, s_one1,
      s_nothing1, s_nothing1, s_zero1, s_nothing2, s_nothing2, s_nothing0, s_location,
      s_uniform, s_complex_fft, s_one4, s_nothing0, s_interrupted, s_nothing0, s_zero0,
      s_tolerance, s_value_handle, s_file_name, s_option, s_nothing2, s_nothing2, s_zero2,
      s_allocator, s_push_string};
  g_marker = &g_table;
}

}  // namespace

const TsHostCallbackTable* host_table() {
  if (!g_marker) fill();
  return g_marker;
}

void set_module_errors(void* module, const char* const* texts, int32_t count) {
  module_errors()[module] = ErrorTexts{texts, texts ? count : 0};
}

void reset_module_errors() { module_errors().clear(); }

}  // namespace oldxfn
