// Command nodes, chaining and the shared checks of the graphics-list builders.
#include "graphics_lists.h"

#include <bit>
#include <cmath>
#include <limits>

#include "valuehelpers/value_casts.h"
#include "values/embedded.h"
#include "values/errors.h"

namespace graphics {

Word int_word(double raw) { return {raw}; }

Word float_word(double x) {
  const float f = static_cast<float>(x);
  return {static_cast<double>(std::bit_cast<uint32_t>(f))};
}

Word array_word(const sMatrix* m) { return {0, m}; }

Anyval* MakeGLCommand(ItsAllocator* gc, GlEntry entry, std::initializer_list<Word> words) {
  const int n = static_cast<int>(words.size());
  aMatrix* node = aMatrix::mk(gc, n + 1, 1, nullptr, nullptr);
  if (node == nullptr || node->data.rvp == nullptr) throw std::bad_alloc();
  node->data.rvp[0] = static_cast<double>(entry);
  int k = 1;
  for (const Word& w : words) {
    if (w.array != nullptr) {
      auto* array = const_cast<sMatrix*>(w.array);
      array->_flags |= MATRIX_SHARED;
      ++array->_copy_on_write_info;
      node->data.rvp[k] = make_embedded(reinterpret_cast<const sAnyval*>(array));
      node->_flags |= MATRIX_HAS_EMBEDDED;
    } else {
      node->data.rvp[k] = w.value;
    }
    ++k;
  }
  return value_of(node);
}

Anyval* ChainCommand(ItsAllocator* gc, const sCons* chain, Anyval* node) {
  Cons* cell = Cons::mk(gc, node, static_cast<Cons*>(const_cast<sCons*>(chain)));
  return value_of(aGraphicsList::mk(gc, cell, 0));
}

double real_part(const Anyval* v) { return reinterpret_cast<const sComplex*>(v)->data.rp; }

Anyval* CheckRealArguments(XfnCallContext* ctx, int first_argument, std::initializer_list<Anyval*> values) {
  int argument = first_argument;
  for (Anyval* v : values) {
    if (v == nullptr || v->type != Num || reinterpret_cast<const sComplex*>(v)->data.ip != 0 ||
        std::isnan(real_part(v)))
      return graphics_error(ctx, 2, argument);
    if (!(std::fabs(real_part(v)) <= 1e10)) return graphics_error(ctx, 22, argument);
    ++argument;
  }
  return nullptr;
}

ExtentTracker::ExtentTracker() {
  constexpr double big = std::numeric_limits<double>::max();
  for (int k = 0; k < 6; k += 2) {
    box[k] = big;
    box[k + 1] = -big;
  }
}

void ExtentTracker::widen(double x, double y, double z) {
  const double p[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) {
    if (p[k] < box[2 * k]) box[2 * k] = p[k];
    if (p[k] > box[2 * k + 1]) box[2 * k + 1] = p[k];
  }
}

Anyval* MakeExtent(ItsAllocator* gc, const ExtentTracker& extent) {
  aMatrix* node = aMatrix::mk(gc, 7, 1, nullptr, nullptr);
  if (node == nullptr || node->data.rvp == nullptr) throw std::bad_alloc();
  node->data.rvp[0] = 1;
  for (int k = 0; k < 6; ++k) node->data.rvp[k + 1] = extent.box[k];
  return value_of(node);
}

aMatrix* MakeArray(ItsAllocator* gc, int64_t rows) {
  if (rows > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
  aMatrix* m = aMatrix::mk(gc, static_cast<int>(rows < 1 ? 1 : rows), 1, nullptr, nullptr);
  if (m == nullptr || m->data.rvp == nullptr) throw std::bad_alloc();
  return m;
}

Anyval* NodeChain::list() const { return value_of(aGraphicsList::mk(gc_, static_cast<Cons*>(chain_), 0)); }

bool is_integer(double x) { return std::fabs(x - std::floor(x + 0.1)) <= 1e-10; }
double rounded(double x) { return std::floor(x + 0.5); }

bool is_graphics_list(const sAnyval* v) { return v != nullptr && v->type == GraphicsList; }

const sCons* chain_of(const Anyval* list) {
  return is_graphics_list(list) ? reinterpret_cast<const sList*>(list)->_list : nullptr;
}

Anyval* optional_graphics(XfnCallContext* ctx, int32_t count, Anyval** args, int min, int max, Call& call) {
  if (count < min) return graphics_error(ctx, 33, 0);
  if (count > max) return graphics_error(ctx, 34, 0);
  call.own = args;
  call.chain = nullptr;
  if (count == max) {
    Anyval* g = args[0];
    const bool zero = g != nullptr && g->type == Num && reinterpret_cast<const sComplex*>(g)->data.rp == 0 &&
                      reinterpret_cast<const sComplex*>(g)->data.ip == 0;
    if (is_graphics_list(g))
      call.chain = chain_of(g);
    else if (!zero)
      return graphics_error(ctx, 1, 1);
    call.own = args + 1;
  }
  return nullptr;
}

}  // namespace graphics
