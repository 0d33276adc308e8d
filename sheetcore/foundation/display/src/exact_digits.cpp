#include "exact_digits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace exact_digits {

namespace {

constexpr char DIGITS[] = "0123456789abcdef";

// A non-negative big integer, 32-bit limbs, least significant first; enough for M x 5^1074.
class BigInt {
 public:
  explicit BigInt(uint64_t v) {
    limb_[0] = static_cast<uint32_t>(v);
    limb_[1] = static_cast<uint32_t>(v >> 32);
    size_ = limb_[1] ? 2 : limb_[0] ? 1 : 0;
  }
  void shift_left(int bits) {
    const int words = bits / 32, off = bits % 32;
    for (int i = size_ + words; i >= 0; --i) {
      const int from = i - words;
      uint64_t v = 0;
      if (from >= 0 && from < size_) v = static_cast<uint64_t>(limb_[from]) << off;
      if (off && from - 1 >= 0 && from - 1 < size_) v |= static_cast<uint64_t>(limb_[from - 1]) >> (32 - off);
      limb_[i] = static_cast<uint32_t>(v);
    }
    size_ += words + 1;
    trim();
  }
  void multiply(uint32_t m) {
    uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const uint64_t cur = static_cast<uint64_t>(limb_[i]) * m + carry;
      limb_[i] = static_cast<uint32_t>(cur);
      carry = cur >> 32;
    }
    if (carry) limb_[size_++] = static_cast<uint32_t>(carry);
  }
  // Divides by d and answers the remainder.
  uint32_t divide(uint32_t d) {
    uint64_t rem = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const uint64_t cur = (rem << 32) | limb_[i];
      limb_[i] = static_cast<uint32_t>(cur / d);
      rem = cur % d;
    }
    trim();
    return static_cast<uint32_t>(rem);
  }
  bool is_zero() const { return size_ == 0; }

 private:
  void trim() {
    while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
  }
  static constexpr int LIMBS = 84;
  uint32_t limb_[LIMBS] = {};
  int size_ = 0;
};

std::string decimal_digits(BigInt n) {
  std::string out;
  while (!n.is_zero()) {
    uint32_t chunk = n.divide(1000000000);
    for (int i = 0; i < 9; ++i, chunk /= 10) out += DIGITS[chunk % 10];
  }
  while (!out.empty() && out.back() == '0') out.pop_back();
  std::reverse(out.begin(), out.end());
  return out;
}

std::string power_of_two_digits(uint64_t m, int bits_per_digit) {
  std::string out;
  const uint64_t mask = (1u << bits_per_digit) - 1;
  for (; m; m >>= bits_per_digit) out += DIGITS[m & mask];
  std::reverse(out.begin(), out.end());
  return out;
}

// Drops trailing zero digits (they are implied) keeping int_len.
void trim_trailing(DigitString& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

}  // namespace

namespace {

// Numbers below 2^63 with at most 120 fraction bits: integer digits from 64 bits, fraction
// digits from 128, as many as asked for.
DigitString small_digit_string(uint64_t m, int exp2, int radix, int fraction_digits) {
  DigitString out;
  out.digits.reserve(48);
  const int k = exp2 < 0 ? -exp2 : 0;
  const uint64_t whole = exp2 >= 0 ? m << exp2 : k >= 64 ? 0 : m >> k;
  unsigned __int128 fraction = k ? m & ((static_cast<unsigned __int128>(1) << k) - 1) : 0;
  const unsigned __int128 mask = (static_cast<unsigned __int128>(1) << k) - 1;
  char buffer[64];
  int n = 0;
  for (uint64_t w = whole; w; w /= static_cast<uint64_t>(radix)) buffer[n++] = DIGITS[w % static_cast<uint64_t>(radix)];
  while (n) out.digits += buffer[--n];
  out.int_len = static_cast<int>(out.digits.size());
  for (int j = 0; fraction && j < fraction_digits; ++j) {
    fraction *= static_cast<unsigned>(radix);
    const int d = static_cast<int>(fraction >> k);
    fraction &= mask;
    if (out.digits.empty() && d == 0) {
      --out.int_len;
      continue;
    }
    out.digits += DIGITS[d];
  }
  return out;
}

}  // namespace

DigitString exact_digit_string(double a, int radix, int fraction_digits) {
  DigitString out;
  a = std::fabs(a);
  if (!(a > 0) || !std::isfinite(a)) return out;
  int e = 0;
  const double frac = std::frexp(a, &e);  // a = frac * 2^e
  uint64_t m = static_cast<uint64_t>(std::ldexp(frac, 53));
  int exp2 = e - 53;  // a = m * 2^exp2
  while (!(m & 1)) m >>= 1, ++exp2;
  if (exp2 >= -120 && exp2 <= 10) {
    out = small_digit_string(m, exp2, radix, std::max(fraction_digits, 0));
    trim_trailing(out);
    return out;
  }
  if (radix == 10) {
    BigInt n(m);
    int exp10 = 0;
    if (exp2 >= 0) {
      n.shift_left(exp2);
    } else {
      // m * 2^-k = m * 5^k / 10^k
      for (int k = -exp2; k > 0; k -= 13) n.multiply(k >= 13 ? 1220703125u : static_cast<uint32_t>(std::pow(5, k)));
      exp10 = exp2;
    }
    out.digits = decimal_digits(n);
    out.int_len = static_cast<int>(out.digits.size()) + exp10;
  } else {
    const int s = radix == 2 ? 1 : radix == 8 ? 3 : 4;
    const int low = ((exp2 % s) + s) % s;  // exp2 = s * q + low
    const int q = (exp2 - low) / s;
    out.digits = power_of_two_digits(m << low, s);
    out.int_len = static_cast<int>(out.digits.size()) + q;
  }
  trim_trailing(out);
  return out;
}

std::string integer_digits(double whole, int radix) {
  const DigitString d = exact_digit_string(whole, radix);
  if (d.int_len <= 0) return "0";
  std::string out;
  for (int i = 0; i < d.int_len; ++i) out += d.at(i);
  return out;
}

}  // namespace exact_digits
