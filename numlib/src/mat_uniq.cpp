// Distinct values: an unbalanced binary search tree of the values, read in order of first
// appearance or in order of value.
#include <cmath>
#include <vector>

#include "numlib/compare.h"
#include "typed.h"

namespace numlib {
namespace {

template <class T>
struct Node {
  int32_t parent, left, right;
  T value;
};

// Floating values go right when greater, stop when equal and go left otherwise, so each NaN
// gets a node of its own.
template <class T>
int compare(T x, T node) {
  if (x > node) return 1;
  if (x == node) return 0;
  return -1;
}

template <class T>
_mutil_errcode unique(const mutil_matrix<T>* in, uint8_t sorted, mutil_interrupt_context* ctx,
                      mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate(in)) return e;
  if (!out) return MUTIL_ERR_NULL_POINTER;
  if (out->data) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t node_bytes = int64_t{in->nelem} * int64_t{sizeof(Node<T>)};
  if (node_bytes > INT32_MAX) return MUTIL_ERR_ILLEGAL_SIZE;
  void* block = nullptr;
  if (const _mutil_errcode e = mutil_malloc(static_cast<int32_t>(node_bytes), &block)) return e;
  auto* nodes = static_cast<Node<T>*>(block);
  struct Release {
    void* p;
    ~Release() { mutil_free(p, 0); }
  } release{block};
  nodes[0] = {-1, 0, 0, in->data[0]};
  int32_t c = 1;
  Work work(ctx);
  const int32_t cols = in->ncol;
  for (int32_t k = 1; k < in->nelem; ++k) {
    const T x = in->data[k];
    int32_t at = 0;
    for (;;) {
      const int side = compare(x, nodes[at].value);
      if (side == 0) break;
      int32_t& child = side > 0 ? nodes[at].right : nodes[at].left;
      if (child == 0) {
        nodes[c] = {at, 0, 0, x};
        child = c++;
        break;
      }
      at = child;
    }
    if (k % cols == 0 && work.add(cols * std::log2(double(c)))) return MUTIL_ERR_INTERRUPT;
  }
  if (const _mutil_errcode e = typed_malloc(out, 1, c)) {
    out->data = nullptr;
    return e;
  }
  auto interrupted = [&] {
    typed_free(out);
    return MUTIL_ERR_INTERRUPT;
  };
  if (sorted) {
    // In-order walk with an explicit stack (the tree may be as deep as it has nodes).
    std::vector<int32_t> stack;
    int32_t at = 0, written = 0;
    bool go_left = true;
    for (;;) {
      if (go_left) {
        while (true) {
          stack.push_back(at);
          if (nodes[at].left == 0) break;
          at = nodes[at].left;
        }
      }
      if (stack.empty()) break;
      at = stack.back();
      stack.pop_back();
      out->data[written++] = nodes[at].value;
      if (written % cols == 0 && work.add(cols)) return interrupted();
      if (nodes[at].right != 0) {
        at = nodes[at].right;
        go_left = true;
      } else {
        go_left = false;
      }
    }
  } else {
    for (int32_t k = 0; k < c; ++k) out->data[k] = nodes[k].value;
    if (work.add(c)) return interrupted();
  }
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matuniv_unique(const _univ_mat* in, uint8_t sorted, mutil_interrupt_context* ctx,
                              _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  out->type = in->type;
  return dispatch_real(in->type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    return unique(view<T>(in), sorted, ctx, view<T>(out));
  });
}

#define NUMLIB_UNIQUE(P, M, T)                                                               \
  _mutil_errcode P##_unique(const M* in, uint8_t sorted, mutil_interrupt_context* ctx,       \
                            M* out) {                                                        \
    return unique(in, sorted, ctx, out);                                                     \
  }
NUMLIB_REAL_TYPES(NUMLIB_UNIQUE)

}  // extern "C"
