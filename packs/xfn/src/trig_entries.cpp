// Value entries of the circular and hyperbolic functions.
#include "elementwise_entries.h"
#include "xfn/trig.h"

using xfn_detail::elementwise_entry;

Anyval* sin(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<sin_kernel>(ctx, a); }
Anyval* cos(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<cos_kernel>(ctx, a); }
Anyval* tan(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<tan_kernel>(ctx, a); }
Anyval* cot(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<cot_kernel>(ctx, a); }
Anyval* sec(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<sec_kernel>(ctx, a); }
Anyval* csc(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<csc_kernel>(ctx, a); }
Anyval* sinh(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<sinh_kernel>(ctx, a); }
Anyval* cosh(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<cosh_kernel>(ctx, a); }
Anyval* tanh(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<tanh_kernel>(ctx, a); }
Anyval* coth(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<coth_kernel>(ctx, a); }
Anyval* sech(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<sech_kernel>(ctx, a); }
Anyval* csch(XfnCallContext* ctx, Anyval* a) { return elementwise_entry<csch_kernel>(ctx, a); }
