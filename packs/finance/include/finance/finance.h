// The entries of the finance pack's table. Each answers a new real number or an error value
// naming the offending argument; only the allocator's failures leave as exceptions.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// Variable arity: (context, count, arguments).
Anyval* cumint(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* cumprn(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* fv(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* ipmt(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* irr(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* nper(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* pmt(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* ppmt(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* pv(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* rate(XfnCallContext* ctx, int32_t count, Anyval** args);

// Fixed arity.
Anyval* cnper(XfnCallContext* ctx, Anyval* rate, Anyval* pv, Anyval* fv);
Anyval* crate(XfnCallContext* ctx, Anyval* nper, Anyval* pv, Anyval* fv);
Anyval* DOLLARDE(XfnCallContext* ctx, Anyval* price, Anyval* fraction);
Anyval* DOLLARFR(XfnCallContext* ctx, Anyval* price, Anyval* fraction);
Anyval* eff(XfnCallContext* ctx, Anyval* rate, Anyval* nper);
Anyval* nom(XfnCallContext* ctx, Anyval* rate, Anyval* nper);
Anyval* fvadj(XfnCallContext* ctx, Anyval* principal, Anyval* rates);
Anyval* fvc(XfnCallContext* ctx, Anyval* rate, Anyval* flows);
Anyval* npv(XfnCallContext* ctx, Anyval* rate, Anyval* flows);
Anyval* mirr(XfnCallContext* ctx, Anyval* flows, Anyval* finance_rate, Anyval* reinvest_rate);
