#include "gc_testing.h"

#include <gc/gc_mark.h>

#include <cstring>

namespace gctest {

__attribute__((noinline)) sString* make_string(const std::string& text) {
  const size_t len = text.size() + 1;
  auto* block = static_cast<char*>(GC_MALLOC_ATOMIC(sizeof(sString) + len));
  auto* s = reinterpret_cast<sString*>(block);
  s->type = Str;
  s->data.val = block + sizeof(sString);
  s->data.len = static_cast<int32_t>(len);
  std::memcpy(s->data.val, text.c_str(), len);
  return s;
}

__attribute__((noinline)) sMatrix* make_matrix(int rows, int cols, double* re, double* im) {
  sMatrix* m = ts_malloc_tessary_array();
  m->type = Mat;
  m->_anr = rows;
  m->data.allocSize = static_cast<uint32_t>(rows * cols * sizeof(double));
  m->data.rvp = re;
  m->data.ivp = im;
  m->data.dims[0] = rows;
  m->data.dims[1] = cols;
  return m;
}

namespace {

__attribute__((noinline)) void scrub_stack() {
  volatile char area[256 * 1024];
  for (size_t i = 0; i < sizeof area; ++i) area[i] = 0;
  asm volatile("" ::: "memory");
}

}  // namespace

__attribute__((noinline)) void collect() {
  scrub_stack();
  GC_clear_stack(nullptr);
  GC_gcollect();
  GC_invoke_finalizers();
}

__attribute__((noinline)) void churn() {
  for (int round = 0; round < 2000; ++round) {
    const size_t bytes = 16 + static_cast<size_t>(round % 24) * 8;
    auto* p = static_cast<unsigned char*>(GC_MALLOC_ATOMIC(bytes));
    std::memset(p, 0xA5, bytes);
    auto* q = static_cast<unsigned char*>(GC_MALLOC(bytes));
    std::memset(q, 0x5A, bytes);
  }
}

void WeakRef::watch(const void* p) {
  clear();
  hidden_ = GC_HIDE_POINTER(p);
  GC_general_register_disappearing_link(reinterpret_cast<void**>(&hidden_), p);
}

void WeakRef::clear() {
  if (hidden_) GC_unregister_disappearing_link(reinterpret_cast<void**>(&hidden_));
  hidden_ = 0;
}

}  // namespace gctest
