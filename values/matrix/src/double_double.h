// Double-double arithmetic: a value is the unevaluated sum hi + lo of two doubles with
// |lo| <= ulp(hi) / 2, about 106 bits. The element operations are templates on the element
// type, so that vectors of doubles run the same operations in the same order as one double;
// the exact product error comes from a policy (a fused multiply-add, or Dekker's splitting),
// which gives the same bits either way wherever nothing overflows.
#pragma once

#include <cmath>
#include <type_traits>

namespace dd_detail {

// s + e = a + b exactly, s = fl(a + b).
template <class V>
inline __attribute__((always_inline)) void two_sum(V a, V b, V& s, V& e) {
  s = a + b;
  const V bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// s + e = a - b exactly, s = fl(a - b).
template <class V>
inline __attribute__((always_inline)) void two_diff(V a, V b, V& s, V& e) {
  s = a - b;
  const V bb = s - a;
  e = (a - (s - bb)) - (b + bb);
}

// As two_sum for |a| >= |b| (or a = 0).
template <class V>
inline __attribute__((always_inline)) void quick_two_sum(V a, V b, V& s, V& e) {
  s = a + b;
  e = b - (s - a);
}

// The error of p = fl(a b) by Dekker's splitting: exact unless a or b is within 2^27 of the
// overflow threshold, or the product underflows.
struct DekkerProduct {
  template <class V>
  static inline __attribute__((always_inline)) void split(V a, V& hi, V& lo) {
    const V t = a * 134217729.0;  // 2^27 + 1
    hi = t - (t - a);
    lo = a - hi;
  }
  template <class V>
  static inline __attribute__((always_inline)) V error(V a, V b, V p) {
    V ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    return ((ah * bh - p) + ah * bl + al * bh) + al * bl;
  }
};

// The error of p = fl(a b) by the scalar fused multiply-add: always exact.
struct FmaProduct {
  static inline double error(double a, double b, double p) { return std::fma(a, b, -p); }
};

// (ah + al) + (bh + bl); the lower parts are added without compensation, which bounds the
// error by the operands' magnitude (not the sum's) times 2^-104.
template <class V>
inline __attribute__((always_inline)) void add(V ah, V al, V bh, V bl, V& h, V& l) {
  V s, e;
  two_sum(ah, bh, s, e);
  e = e + (al + bl);
  quick_two_sum(s, e, h, l);
}

// The "loose" forms below leave h + l unnormalised: h is the rounded sum of the higher parts,
// l the rest, which may exceed half a unit of h's last place. They take such pairs as
// operands too, so a chain of updates renormalises once at its end.

// (ah + al) - (bh + bl), loose.
template <class V>
inline __attribute__((always_inline)) void sub_loose(V ah, V al, V bh, V bl, V& h, V& l) {
  V e;
  two_diff(ah, bh, h, e);
  l = e + (al - bl);
}

// (ah + al) (bh + bl).
template <class Product, class V>
inline __attribute__((always_inline)) void mul(V ah, V al, V bh, V bl, V& h, V& l) {
  const V p = ah * bh;
  V e = Product::error(ah, bh, p);
  e = e + (ah * bl + al * bh);
  quick_two_sum(p, e, h, l);
}

// (ah + al) - (ph + pl)(ch + cl) without rounding the product to a double-double first.
// Loose.
template <class Product, class V>
inline __attribute__((always_inline)) void sub_product_loose(V ah, V al, V ph, V pl, V ch, V cl,
                                                             V& h, V& l) {
  const V m = ph * ch;
  const V e = Product::error(ph, ch, m);
  V t;
  two_diff(ah, m, h, t);
  l = al + (t - (e + (ph * cl + pl * ch)));
}
template <class Product, class V>
inline __attribute__((always_inline)) void sub_product(V ah, V al, V ph, V pl, V ch, V cl,
                                                       V& h, V& l) {
  V s, lo;
  sub_product_loose<Product>(ah, al, ph, pl, ch, cl, s, lo);
  quick_two_sum(s, lo, h, l);
}

// (ah + al) + (bh + bl)(ch + cl) [+ (dh + dl)(eh + el) when Three]: the reflector's inner
// product along a row, each product kept as its double and exact error until the end. Loose.
template <class Product, bool Three, class V>
inline __attribute__((always_inline)) void add_products_loose(V ah, V al, V bh, V bl, V ch,
                                                              V cl, V dh, V dl, V eh, V el,
                                                              V& h, V& l) {
  const V m1 = bh * ch;
  const V e1 = Product::error(bh, ch, m1);
  V s, t;
  two_sum(ah, m1, s, t);
  V lo = t + (e1 + (bh * cl + bl * ch));
  if (Three) {
    const V m2 = dh * eh;
    const V e2 = Product::error(dh, eh, m2);
    V t2;
    two_sum(s, m2, s, t2);
    lo = lo + (t2 + (e2 + (dh * el + dl * eh)));
  }
  h = s;
  l = al + lo;
}
template <class Product, bool Three, class V>
inline __attribute__((always_inline)) void add_products(V ah, V al, V bh, V bl, V ch, V cl,
                                                        V dh, V dl, V eh, V el, V& h, V& l) {
  V s, lo;
  add_products_loose<Product, Three>(ah, al, bh, bl, ch, cl, dh, dl, eh, el, s, lo);
  quick_two_sum(s, lo, h, l);
}

// (ah + al)(bh + bl) + (ch + cl)(dh + dl) [+ (eh + el)(fh + fl) when Three]: the reflector's
// inner product down a column. Loose.
template <class Product, bool Three, class V>
inline __attribute__((always_inline)) void sum_products_loose(V ah, V al, V bh, V bl, V ch,
                                                              V cl, V dh, V dl, V eh, V el,
                                                              V fh, V fl, V& h, V& l) {
  const V m0 = ah * bh;
  const V e0 = Product::error(ah, bh, m0);
  const V lo = e0 + (ah * bl + al * bh);
  add_products_loose<Product, Three>(m0, lo, ch, cl, dh, dl, eh, el, fh, fl, h, l);
}
template <class Product, bool Three, class V>
inline __attribute__((always_inline)) void sum_products(V ah, V al, V bh, V bl, V ch, V cl,
                                                        V dh, V dl, V eh, V el, V fh, V fl,
                                                        V& h, V& l) {
  V s, lo;
  sum_products_loose<Product, Three>(ah, al, bh, bl, ch, cl, dh, dl, eh, el, fh, fl, s, lo);
  quick_two_sum(s, lo, h, l);
}

}  // namespace dd_detail

namespace eigen_detail {

// One double-double number; the operations of the QR iteration's scalar work.
struct DD {
  double hi = 0.0, lo = 0.0;

  DD() = default;
  DD(double h) : hi(h) {}  // NOLINT: a double is a double-double
  DD(double h, double l) : hi(h), lo(l) {}
  explicit operator double() const { return hi; }

  DD& operator+=(const DD& b);
  DD& operator-=(const DD& b);
};

inline DD operator+(const DD& a, const DD& b) {
  DD r;
  dd_detail::add(a.hi, a.lo, b.hi, b.lo, r.hi, r.lo);
  return r;
}
inline DD operator-(const DD& a) { return DD(-a.hi, -a.lo); }
inline DD operator-(const DD& a, const DD& b) { return a + (-b); }
inline DD operator*(const DD& a, const DD& b) {
  DD r;
  dd_detail::mul<dd_detail::FmaProduct>(a.hi, a.lo, b.hi, b.lo, r.hi, r.lo);
  return r;
}
// Two quotient digits, the second from the remainder of the first: about 104 bits.
inline DD operator/(const DD& a, const DD& b) {
  const double q1 = a.hi / b.hi;
  DD r;
  dd_detail::sub_product<dd_detail::FmaProduct>(a.hi, a.lo, q1, 0.0, b.hi, b.lo, r.hi, r.lo);
  DD q;
  dd_detail::quick_two_sum(q1, r.hi / b.hi, q.hi, q.lo);
  return q;
}
inline DD& DD::operator+=(const DD& b) { return *this = *this + b; }
inline DD& DD::operator-=(const DD& b) { return *this = *this - b; }

inline bool operator==(const DD& a, const DD& b) { return a.hi == b.hi && a.lo == b.lo; }
inline bool operator!=(const DD& a, const DD& b) { return !(a == b); }
inline bool operator<(const DD& a, const DD& b) {
  return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo);
}
inline bool operator>(const DD& a, const DD& b) { return b < a; }
inline bool operator<=(const DD& a, const DD& b) {
  return a.hi < b.hi || (a.hi == b.hi && a.lo <= b.lo);
}
inline bool operator>=(const DD& a, const DD& b) { return b <= a; }

inline DD fabs(const DD& a) { return a.hi < 0.0 || (a.hi == 0.0 && a.lo < 0.0) ? -a : a; }

// One Newton step from the double square root of hi; 0 for 0, NaN below 0.
inline DD sqrt(const DD& a) {
  if (a.hi <= 0.0) return DD(std::sqrt(a.hi));
  const double y = std::sqrt(a.hi);
  DD yy;
  dd_detail::mul<dd_detail::FmaProduct>(y, 0.0, y, 0.0, yy.hi, yy.lo);
  const double d = (a - yy).hi / (2.0 * y);
  DD r;
  dd_detail::quick_two_sum(y, d, r.hi, r.lo);
  return r;
}

// The reflector updates' fused forms: a - p c, a + b c (+ d e), and a b + c d (+ e f). On
// double-double values each product stays unrounded until it is added; on other types they
// are the plain expressions.
inline DD sub_product(const DD& a, const DD& p, const DD& c) {
  DD r;
  dd_detail::sub_product<dd_detail::FmaProduct>(a.hi, a.lo, p.hi, p.lo, c.hi, c.lo, r.hi, r.lo);
  return r;
}
inline DD add_products(const DD& a, const DD& b, const DD& c) {
  DD r;
  dd_detail::add_products<dd_detail::FmaProduct, false>(a.hi, a.lo, b.hi, b.lo, c.hi, c.lo, 0.0,
                                                        0.0, 0.0, 0.0, r.hi, r.lo);
  return r;
}
inline DD add_products(const DD& a, const DD& b, const DD& c, const DD& d, const DD& e) {
  DD r;
  dd_detail::add_products<dd_detail::FmaProduct, true>(a.hi, a.lo, b.hi, b.lo, c.hi, c.lo, d.hi,
                                                       d.lo, e.hi, e.lo, r.hi, r.lo);
  return r;
}
inline DD sum_products(const DD& a, const DD& b, const DD& c, const DD& d) {
  DD r;
  dd_detail::sum_products<dd_detail::FmaProduct, false>(a.hi, a.lo, b.hi, b.lo, c.hi, c.lo,
                                                        d.hi, d.lo, 0.0, 0.0, 0.0, 0.0, r.hi,
                                                        r.lo);
  return r;
}
inline DD sum_products(const DD& a, const DD& b, const DD& c, const DD& d, const DD& e,
                       const DD& f) {
  DD r;
  dd_detail::sum_products<dd_detail::FmaProduct, true>(a.hi, a.lo, b.hi, b.lo, c.hi, c.lo, d.hi,
                                                       d.lo, e.hi, e.lo, f.hi, f.lo, r.hi, r.lo);
  return r;
}

template <class T, class = std::enable_if_t<std::is_floating_point_v<T>>>
inline T sub_product(T a, T p, T c) { return a - p * c; }
template <class T, class = std::enable_if_t<std::is_floating_point_v<T>>>
inline T add_products(T a, T b, T c) { return a + b * c; }
template <class T, class = std::enable_if_t<std::is_floating_point_v<T>>>
inline T add_products(T a, T b, T c, T d, T e) { return a + b * c + d * e; }
template <class T, class = std::enable_if_t<std::is_floating_point_v<T>>>
inline T sum_products(T a, T b, T c, T d) { return a * b + c * d; }
template <class T, class = std::enable_if_t<std::is_floating_point_v<T>>>
inline T sum_products(T a, T b, T c, T d, T e, T f) { return a * b + c * d + e * f; }

inline bool isnan(const DD& a) { return std::isnan(a.hi) || std::isnan(a.lo); }

}  // namespace eigen_detail
