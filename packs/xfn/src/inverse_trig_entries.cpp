// Value entries of the inverse circular and hyperbolic functions, the argument and the angle.
#include "elementwise_entries.h"
#include "xfn/inverse_trig.h"

using xfn_detail::elementwise_entry;
using xfn_detail::pairwise_entry;
using xfn_detail::RealVector;

Anyval* asin(XfnCallContext* ctx, Anyval* a) {
  return elementwise_entry<asin_kernel, RealVector::complex_results>(ctx, a);
}
Anyval* acos(XfnCallContext* ctx, Anyval* a) {
  return elementwise_entry<acos_kernel, RealVector::complex_results>(ctx, a);
}
Anyval* atan(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<atan_kernel>(ctx, a); }
Anyval* acot(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<acot_kernel>(ctx, a); }
Anyval* asec(XfnCallContext* ctx, Anyval* a) {
  return elementwise_entry<asec_kernel, RealVector::complex_results>(ctx, a);
}
Anyval* acsc(XfnCallContext* ctx, Anyval* a) {
  return elementwise_entry<acsc_kernel, RealVector::complex_results>(ctx, a);
}
Anyval* asinh(XfnCallContext* ctx, Anyval* a) {
  return elementwise_entry<asinh_kernel, RealVector::complex_results>(ctx, a);
}
Anyval* acosh(XfnCallContext* ctx, Anyval* a) {
  return elementwise_entry<acosh_kernel, RealVector::complex_results>(ctx, a);
}
Anyval* atanh(XfnCallContext* ctx, Anyval* a) {
  return elementwise_entry<atanh_kernel, RealVector::complex_results>(ctx, a);
}
Anyval* acoth(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<acoth_kernel>(ctx, a); }
Anyval* asech(XfnCallContext* ctx, Anyval* a) {
  return elementwise_entry<asech_kernel, RealVector::complex_results>(ctx, a);
}
Anyval* acsch(XfnCallContext* ctx, Anyval* a) {
  return elementwise_entry<acsch_kernel, RealVector::complex_results>(ctx, a);
}
Anyval* arg(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<arg_kernel>(ctx, a); }

Anyval* atan2(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return pairwise_entry<atan2_kernel>(ctx, a, b);
}
Anyval* angle(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return pairwise_entry<angle_kernel>(ctx, a, b);
}
