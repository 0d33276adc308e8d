// Surfaces of revolution: a plane profile turned about the z axis or the x axis, answered as
// the mesh value of CreateMesh.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

Anyval* RevSurfXY(XfnCallContext* ctx, Anyval* fa, Anyval* fb, Anyval* t0, Anyval* t1, Anyval* nt,
                  Anyval* theta0, Anyval* theta1, Anyval* ntheta);
Anyval* RevSurfY(XfnCallContext* ctx, Anyval* f, Anyval* u0, Anyval* u1, Anyval* nu, Anyval* ntheta);
Anyval* RevSurfX(XfnCallContext* ctx, Anyval* f, Anyval* u0, Anyval* u1, Anyval* nu, Anyval* ntheta);
Anyval* RevSurfP(XfnCallContext* ctx, Anyval* points, Anyval* theta0, Anyval* theta1, Anyval* ntheta);
Anyval* RevSurfPX(XfnCallContext* ctx, Anyval* points, Anyval* theta0, Anyval* theta1, Anyval* ntheta);
