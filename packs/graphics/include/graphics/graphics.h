// The graphics pack: meshes and space curves sampled from user functions, coordinate
// transforms and their unit rules, and the pack's own message table.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// A failure of a mesh or curve core: the argument position in the core's own numbering (0:
// none), a message number of the pack's table (0 when an error value is carried) and the
// error value. Thrown by value; the plot-control overloads let it reach their caller.
class CreateMeshException {
 public:
  CreateMeshException(int32_t position, int32_t message, Anyval* error)
      : position(position), message(message), error(error) {}
  int32_t position;
  int32_t message;
  Anyval* error;
};

// Message n of the pack's table ("" outside 1 to 61).
const char* graphics_message(int n);
// The error value of message n at argument `argument`, location 0.
Anyval* graphics_error(XfnCallContext* ctx, int n, int argument);
Anyval* GetGraphicsLibError(XfnCallContext* ctx, const int& message, const int& argument);

// ---- Mesh and curve cores: throw CreateMeshException ---------------------------------------
// The mapping cell holds null (none), the codes 1 (spherical) and 2 (cylindrical) stored as
// integers in place of a pointer, or a function value.
Anyval* CreateMesh(XfnCallContext* ctx, aLambda*& fx, aLambda*& fy, aLambda*& fz, const double& umin,
                   const double& umax, const double& vmin, const double& vmax, const int& nu,
                   const int& nv, aLambda*& mapping, Anyval*& scratch);
Anyval* CreateMesh(XfnCallContext* ctx, aLambda*& f, const double& umin, const double& umax,
                   const double& vmin, const double& vmax, const int& nu, const int& nv,
                   aLambda*& mapping, Anyval*& scratch);
Anyval* CreateSpace(XfnCallContext* ctx, aLambda*& fx, aLambda*& fy, aLambda*& fz,
                    const double& tmin, const double& tmax, const int& n, aLambda*& mapping,
                    Anyval*& scratch);
Anyval* CreateSpace(XfnCallContext* ctx, aLambda*& f, const double& tmin, const double& tmax,
                    const int& n, aLambda*& mapping, Anyval*& scratch);

// ---- The plot control's overloads (mapping 0 none, 1 spherical, 2 cylindrical) -------------
Anyval* CreateMesh(XfnCallContext* ctx, aLambda* f, const double& umin, const double& umax,
                   const double& vmin, const double& vmax, const int& nu, const int& nv,
                   const int& mapping);
Anyval* CreateMesh(XfnCallContext* ctx, aLambda* fx, aLambda* fy, aLambda* fz, const double& umin,
                   const double& umax, const double& vmin, const double& vmax, const int& nu,
                   const int& nv, const int& mapping);
Anyval* CreateSpace(XfnCallContext* ctx, aLambda* f, const double& tmin, const double& tmax,
                    const int& n, const int& mapping);
Anyval* CreateSpace(XfnCallContext* ctx, aLambda* fx, aLambda* fy, aLambda* fz, const double& tmin,
                    const double& tmax, const int& n, const int& mapping);

// The same five under fixed C names, for binding through the module layer.
extern "C" {
using GraphicsMeshFn = Anyval* (*)(XfnCallContext*, aLambda*, const double&, const double&,
                                   const double&, const double&, const int&, const int&, const int&);
using GraphicsMesh3Fn = Anyval* (*)(XfnCallContext*, aLambda*, aLambda*, aLambda*, const double&,
                                    const double&, const double&, const double&, const int&,
                                    const int&, const int&);
using GraphicsSpaceFn = Anyval* (*)(XfnCallContext*, aLambda*, const double&, const double&,
                                    const int&, const int&);
using GraphicsSpace3Fn = Anyval* (*)(XfnCallContext*, aLambda*, aLambda*, aLambda*, const double&,
                                     const double&, const int&, const int&);
using GraphicsErrorFn = Anyval* (*)(XfnCallContext*, const int&, const int&);
}
inline constexpr const char* kPlotMeshExport = "graphics_CreateMesh";
inline constexpr const char* kPlotMesh3Export = "graphics_CreateMesh3";
inline constexpr const char* kPlotSpaceExport = "graphics_CreateSpace";
inline constexpr const char* kPlotSpace3Export = "graphics_CreateSpace3";
inline constexpr const char* kPlotErrorExport = "graphics_GetGraphicsLibError";

// ---- Worksheet forms --------------------------------------------------------------------
// Table entries: the arguments in call order.
Anyval* CreateMesh(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* CreateSpace(XfnCallContext* ctx, int32_t count, Anyval** args);
// The canonical argument sets, checked; throw CreateMeshException (positions of the cores).
Anyval* CreateMesh(XfnCallContext* ctx, Anyval* f1, Anyval* f2, Anyval* f3, Anyval* umin,
                   Anyval* umax, Anyval* vmin, Anyval* vmax, Anyval* nu, Anyval* nv,
                   Anyval* mapping);
Anyval* CreateSpace(XfnCallContext* ctx, Anyval* f1, Anyval* f2, Anyval* f3, Anyval* tmin,
                    Anyval* tmax, Anyval* n, Anyval* mapping);

// ---- Coordinate transforms -----------------------------------------------------------------
#define GRAPHICS_TRANSFORMS(X)          \
  X(CircularPolarToCartesian, 2)        \
  X(CartesianToCircularPolar, 2)        \
  X(CylindricalToCartesian, 3)          \
  X(CartesianToCylindrical, 3)          \
  X(SphericalPolarToCartesian, 3)       \
  X(CartesianToSphericalPolar, 3)
#define GRAPHICS_DECLARE_TRANSFORM(name, k)                            \
  Anyval* name(XfnCallContext* ctx, int32_t count, Anyval** args);     \
  Anyval* name(XfnCallContext* ctx, Anyval* vector);                   \
  aRealVec* name(XfnCallContext* ctx, aRealVec* vector);               \
  void name(const double* in, double* out);
GRAPHICS_TRANSFORMS(GRAPHICS_DECLARE_TRANSFORM)
#undef GRAPHICS_DECLARE_TRANSFORM

// Unit rules of the transforms, and "-DummyUnit".
Anyval* DimsLikecir2xyCoords(XfnCallContext* ctx, Anyval* r, Anyval* theta);
Anyval* DimsLikexy2cirCoords(XfnCallContext* ctx, Anyval* x, Anyval* y);
Anyval* DimsLikecyl2xyzCoords(XfnCallContext* ctx, Anyval* r, Anyval* theta, Anyval* z);
Anyval* DimsLikesph2xyzCoords(XfnCallContext* ctx, Anyval* r, Anyval* theta, Anyval* phi);
Anyval* DimsLikexyz2cylCoords(XfnCallContext* ctx, Anyval* x, Anyval* y, Anyval* z);
Anyval* DimsLikexyz2sphCoords(XfnCallContext* ctx, Anyval* x, Anyval* y, Anyval* z);
Anyval* DummyUnit(XfnCallContext* ctx, int32_t count, Anyval** args);

// The unit-rule switch (registry Preferences\DEBUGNewUnitCompiler), read once at load.
bool graphics_unit_switch();
