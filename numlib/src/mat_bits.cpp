// Bit compaction: fixed-length codes laid end to end and cut into words.
#include <vector>

#include "assign_kernels.h"
#include "numlib/tiling.h"
#include "summ_kernels.h"

namespace numlib {
namespace {

// The bits of the stream, appended to destination words of `word` bits.
class BitWriter {
 public:
  BitWriter(uint32_t* words, int64_t count, uint32_t word, bool msb)
      : words_(words), count_(count), word_(word), msb_(msb) {}
  // False once the destination is full.
  bool put(bool bit) {
    if (k_ >= count_) return false;
    if (bit) words_[k_] |= msb_ ? 1u : (1u << (word_ - 1));
    if (f_ == word_) {
      ++k_;
      f_ = 1;
    } else {
      words_[k_] = msb_ ? words_[k_] << 1 : words_[k_] >> 1;
      ++f_;
    }
    return k_ < count_;
  }
  // Aligns a partial last word as the padding rule says.
  void finish() {
    if (k_ < count_) {
      const uint32_t shift = word_ - f_;
      words_[k_] = msb_ ? words_[k_] << shift : words_[k_] >> shift;
    }
  }

 private:
  uint32_t* words_;
  int64_t count_;
  uint32_t word_;
  bool msb_;
  int64_t k_ = 0;
  uint32_t f_ = 1;
};

template <class S, class D>
_mutil_errcode compact(const mutil_matrix<S>* src, uint32_t code, uint32_t word, bool msb,
                       mutil_interrupt_context* ctx, mutil_matrix<D>* dst) {
  const uint32_t code_limit = std::is_signed_v<S> ? sizeof(S) * 8 - 1 : sizeof(S) * 8;
  if (code == 0 || code > code_limit) return MUTIL_ERR_ILLEGAL_VALUE;
  if (word == 0 || word > sizeof(D) * 8) return MUTIL_ERR_ILLEGAL_VALUE;
  S lo{}, hi{};
  if (const _mutil_errcode e = range(src, ctx, &lo, &hi)) return e;
  if (lo < 0 || uint64_t(hi) > ((uint64_t{1} << code) - 1)) return MUTIL_ERR_ILLEGAL_VALUE;
  if (const _mutil_errcode e = assign_scalar(D{0}, ctx, dst)) return e;
  // Words are built in 32 bits, then stored in the destination's width.
  std::vector<uint32_t> words(static_cast<size_t>(dst->nelem), 0u);
  BitWriter out(words.data(), dst->nelem, word, msb);
  bool room = true;
  for (int32_t k = 0; k < src->nelem && room; ++k) {
    const uint64_t v = static_cast<uint64_t>(src->data[k]);
    for (uint32_t b = 0; b < code && room; ++b) {
      const uint32_t bit = msb ? code - 1 - b : b;
      room = out.put(((v >> bit) & 1) != 0);
    }
  }
  out.finish();
  for (int32_t k = 0; k < dst->nelem; ++k) dst->data[k] = static_cast<D>(words[k]);
  double units = 4.0 * dst->nelem * word;
  if (word == 1) units = 4.0 * dst->nelem;
  else if (code == 1) units = 4.0 * src->nelem;
  return Work(ctx).add(units) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matuniv_bit_compact_fixed_length_code(const _univ_mat* src, uint32_t code_length,
                                                     uint32_t word_length, uint8_t msb_first,
                                                     mutil_interrupt_context* ctx,
                                                     _univ_mat* dst) {
  if (!src || !dst) return MUTIL_ERR_NULL_POINTER;
  if (src == dst) return MUTIL_ERR_ILLEGAL_ADDRESS;
  if (dst->type != MUTIL_UINT8 && dst->type != MUTIL_UINT16 && dst->type != MUTIL_UINT32)
    return MUTIL_ERR_ILLEGAL_TYPE;
  if (src->type != MUTIL_UINT8 && (src->type < MUTIL_UINT16 || src->type > MUTIL_SINT32))
    return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_real(src->type, [&](auto stag) {
    return dispatch_real(dst->type, [&](auto dtag) -> _mutil_errcode {
      using S = typename decltype(stag)::type;
      using D = typename decltype(dtag)::type;
      if constexpr (std::is_integral_v<S> && std::is_unsigned_v<D>) {
        if (const _mutil_errcode e = validate(view<S>(src))) return e;
        if (const _mutil_errcode e = validate(view<D>(dst))) return e;
        return compact(view<S>(src), code_length, word_length, msb_first != 0, ctx, view<D>(dst));
      } else {
        return MUTIL_ERR_ILLEGAL_TYPE;
      }
    });
  });
}

}  // extern "C"
