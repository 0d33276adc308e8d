// The graphics pack's table theXfn with its count, its name and rule objects, the unit-rule
// switch and registration.
#include <cstdint>
#include <iterator>

#include "graphics/graphics.h"
#include "valuehelpers/registry_dword.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

#define GRAPHICS_NAMES(X)                       \
  X(CreateMesh, "CreateMesh")                   \
  X(CreateSpace, "CreateSpace")                 \
  X(sph2xyz, "sph2xyz")                         \
  X(cyl2xyz, "cyl2xyz")                         \
  X(xyz2sph, "xyz2sph")                         \
  X(xyz2cyl, "xyz2cyl")                         \
  X(xy2pol, "xy2pol")                           \
  X(pol2xy, "pol2xy")                           \
  X(IDummyUnit, "-DummyUnit")                   \
  X(Icyl2xyzDims, "-cyl2xyzDims")               \
  X(Isph2xyzDims, "-sph2xyzDims")               \
  X(Ixyz2cylDims, "-xyz2cylDims")               \
  X(Ixyz2sphDims, "-xyz2sphDims")               \
  X(Icir2xyDims, "-cir2xyDims")                 \
  X(Ixy2cirDims, "-xy2cirDims")

namespace {

constexpr GUID kGraphicsPack = ts::make_guid("68BF1A63-0DFF-11D3-BB2A-00104B38A2B5");

#define GRAPHICS_NAME_TEXT(object, text) char object##_text[] = text;
GRAPHICS_NAMES(GRAPHICS_NAME_TEXT)
#undef GRAPHICS_NAME_TEXT

}  // namespace

// The length word counts the terminating NUL.
#define GRAPHICS_NAME_OBJECT(object, text) \
  TS_XFN_PACK_VISIBLE constinit aString graphics_string_##object{{Str, {object##_text, static_cast<int32_t>(sizeof object##_text)}}};
GRAPHICS_NAMES(GRAPHICS_NAME_OBJECT)
#undef GRAPHICS_NAME_OBJECT

namespace {

XfnEntryPoint variable(Anyval* (*f)(XfnCallContext*, int32_t, Anyval**)) { return xfn_entry(f); }

#define GRAPHICS_FIX(n, f) reinterpret_cast<XfnEntryPoint>(static_cast<XfnFixedEntry<n>>(&f))

}  // namespace

sXfnFuncInfo theXfn[] = {
    {&val_Variable_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_CreateMesh, "x", variable(&CreateMesh), &graphics_string_IDummyUnit},
    {&val_Variable_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_CreateSpace, "x", variable(&CreateSpace), &graphics_string_IDummyUnit},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_sph2xyz, "x", variable(&SphericalPolarToCartesian), vdimless_sString},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_cyl2xyz, "x", variable(&CylindricalToCartesian), vdimless_sString},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_xyz2sph, "x", variable(&CartesianToSphericalPolar), vdimless_sString},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_xyz2cyl, "x", variable(&CartesianToCylindrical), vdimless_sString},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_xy2pol, "x", variable(&CartesianToCircularPolar), vdimless_sString},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_pol2xy, "x", variable(&CircularPolarToCartesian), vdimless_sString},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_IDummyUnit, "x", variable(&DummyUnit), vdimless_sString},
    {&val_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Icyl2xyzDims, "x", GRAPHICS_FIX(3, DimsLikecyl2xyzCoords), vdimless_sString},
    {&val_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Isph2xyzDims, "x", GRAPHICS_FIX(3, DimsLikesph2xyzCoords), vdimless_sString},
    {&val_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Ixyz2cylDims, "x", GRAPHICS_FIX(3, DimsLikexyz2cylCoords), vdimless_sString},
    {&val_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Ixyz2sphDims, "x", GRAPHICS_FIX(3, DimsLikexyz2sphCoords), vdimless_sString},
    {&val_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Icir2xyDims, "x", GRAPHICS_FIX(2, DimsLikecir2xyCoords), vdimless_sString},
    {&val_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Ixy2cirDims, "x", GRAPHICS_FIX(2, DimsLikexy2cirCoords), vdimless_sString},
};
const uint32_t numFuncs = std::size(theXfn);

namespace {

// The unit-rule switch, read once when the module is loaded: with it on, each transform
// carries its own unit rule, else "-VDimless".
const bool unit_switch = [] {
  const bool on = read_registry_dword("Preferences", "DEBUGNewUnitCompiler", 0) != 0;
  if (on) {
    sString* const rules[] = {&graphics_string_Isph2xyzDims, &graphics_string_Icyl2xyzDims,
                              &graphics_string_Ixyz2sphDims, &graphics_string_Ixyz2cylDims,
                              &graphics_string_Ixy2cirDims,  &graphics_string_Icir2xyDims};
    for (int k = 0; k < 6; ++k) theXfn[2 + k]._Unit = rules[k];
  }
  return on;
}();

}  // namespace

bool graphics_unit_switch() { return unit_switch; }

TS_XFN_PACK_REGISTRATION(kGraphicsPack)
