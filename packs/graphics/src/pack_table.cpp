// The graphics pack's table theXfn with its count, its name and rule objects, the unit-rule
// switch and registration.
#include <cstdint>
#include <iterator>

#include "graphics/colormap_entries.h"
#include "graphics/files.h"
#include "graphics/gl_builders.h"
#include "graphics/revolution.h"
#include "graphics/shape_builders.h"
#include "graphics/graphics.h"
#include "valuehelpers/registry_dword.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

#define GRAPHICS_NAMES(X)                       \
  X(glBegin, "glBegin")                         \
  X(glNewList, "glNewList")                     \
  X(glNormal3, "glNormal3")                     \
  X(glNormal3v, "glNormal3v")                   \
  X(glColor3, "glColor3")                       \
  X(glColor3v, "glColor3v")                     \
  X(glColor4, "glColor4")                       \
  X(glColor4v, "glColor4v")                     \
  X(glTranslate, "glTranslate")                 \
  X(glScale, "glScale")                         \
  X(glRotate, "glRotate")                       \
  X(glPushMatrix, "glPushMatrix")               \
  X(glEdgeFlag, "glEdgeFlag")                   \
  X(glEnableClientState, "glEnableClientState") \
  X(glVertexPointer, "glVertexPointer")         \
  X(glNormalPointer, "glNormalPointer")         \
  X(glColorPointer, "glColorPointer")           \
  X(glEdgeFlagPointer, "glEdgeFlagPointer")     \
  X(Polyhedron, "Polyhedron")                   \
  X(tsRotate3v, "tsRotate3v")                   \
  X(tsTranslate3v, "tsTranslate3v")             \
  X(tsScale3v, "tsScale3v")                     \
  X(Polygon, "Polygon")                         \
  X(PolyPolygon, "PolyPolygon")                 \
  X(Polyline, "Polyline")                       \
  X(PolyPolyline, "PolyPolyline")               \
  X(Lines, "Lines")                             \
  X(Points, "Points")                           \
  X(glEnable, "glEnable")                       \
  X(glDisable, "glDisable")                     \
  X(glEnd, "glEnd")                             \
  X(glEndList, "glEndList")                     \
  X(glVertex3, "glVertex3")                     \
  X(glVertex3v, "glVertex3v")                   \
  X(glPopMatrix, "glPopMatrix")                 \
  X(glCallList, "glCallList")                   \
  X(glDisableClientState, "glDisableClientState") \
  X(glArrayElement, "glArrayElement")           \
  X(glDrawElements, "glDrawElements")           \
  X(glDrawArrays, "glDrawArrays")               \
  X(PolyLookup, "PolyLookup")                   \
  X(IsGraphicsList, "IsGraphicsList")           \
  X(ViewingVolume, "ViewingVolume")             \
  X(SaveColormap, "SaveColormap")               \
  X(LoadColormap, "LoadColormap")               \
  X(time, "time")                               \
  X(getenv, "getenv")                           \
  X(Files, "Files")                             \
  X(RevSurfXY, "RevSurfXY")                     \
  X(RevSurfY, "RevSurfY")                       \
  X(RevSurfX, "RevSurfX")                       \
  X(RevSurfP, "RevSurfP")                       \
  X(RevSurfPX, "RevSurfPX")                     \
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

GRAPHICS_NAMES(TS_XFN_TEXT)

// The unit rule of RevSurfY and RevSurfX: the counts dimensionless, the range limits alike.
char revolution_rule_text[] =
    "(\t%lambda (Z UMin UMax Num1 Num2)\t(\t\t%sequence\t\t   (\t\t\t( %VDimless Num1 Num2)\t\t\t"
    "( %localassign Uunit (%EqDims UMin UMax)) \t\t   )\t))";

}  // namespace

#define GRAPHICS_NAME_OBJECT(object, text) \
  TS_XFN_PACK_VISIBLE constinit aString graphics_string_##object TS_XFN_NAME_STRING(object##_text);
GRAPHICS_NAMES(GRAPHICS_NAME_OBJECT)
#undef GRAPHICS_NAME_OBJECT
constinit aString graphics_revolution_rule TS_XFN_RULE_STRING(revolution_rule_text);

namespace {

// The pack's own signatures.
constinit stsType gl_types[] = {{GraphicsList, 0}, {Num, 0}, {Num, 0}, {Num, 0}};
constinit stsType gl_mat_types[] = {{GraphicsList, 0}, {Mat, 0}};
constinit stsType gl_num_num_mat_types[] = {{GraphicsList, 0}, {Num, 0}, {Num, 0}, {Mat, 0}};
constinit stsType any_num_types[] = {{Any, 0}, {Num, 0}};
constinit sTypelist gl_list{1, gl_types};
constinit sTypelist gl_num_list{2, gl_types};
constinit sTypelist gl_3num_list{4, gl_types};
constinit sTypelist gl_mat_list{2, gl_mat_types};
constinit sTypelist gl_num_num_mat_list{4, gl_num_num_mat_types};
constinit sTypelist any_num_list{2, any_num_types};
constinit sTypelist any_num_list_first{1, any_num_types};
constinit stsType str_mat_types[] = {{Str, 0}, {Mat, 0}};
constinit sTypelist str_list{1, str_mat_types};
constinit sTypelist str_mat_list{2, str_mat_types};
constinit sFunctionInfo str_mat_to_num{nullptr, &str_mat_list, {Num, 0}, 0};
constinit sFunctionInfo str_to_mat{nullptr, &str_list, {Mat, 0}, 0};
constinit sFunctionInfo str_to_str{nullptr, &str_list, {Str, 0}, 0};
constinit sFunctionInfo variable_to_graphics{nullptr, &VarTypelist, {GraphicsList, 0}, 1};
constinit sFunctionInfo graphics_to_graphics{nullptr, &gl_list, {GraphicsList, 0}, 0};
constinit sFunctionInfo graphics_3num_to_graphics{nullptr, &gl_3num_list, {GraphicsList, 0}, 0};
constinit sFunctionInfo graphics_mat_to_graphics{nullptr, &gl_mat_list, {GraphicsList, 0}, 0};
constinit sFunctionInfo graphics_num_to_graphics{nullptr, &gl_num_list, {GraphicsList, 0}, 0};
constinit sFunctionInfo any_to_graphics{nullptr, &any_num_list_first, {GraphicsList, 0}, 0};
constinit sFunctionInfo any_num_to_graphics{nullptr, &any_num_list, {GraphicsList, 0}, 0};
constinit sFunctionInfo graphics_num_num_mat_to_graphics{nullptr, &gl_num_num_mat_list, {GraphicsList, 0}, 0};

XfnEntryPoint variable(Anyval* (*f)(XfnCallContext*, int32_t, Anyval**)) { return xfn_entry(f); }


}  // namespace

#define GRAPHICS_VAR_ROW(name, text) \
  {&variable_to_graphics, nullptr, XFN_NO_FLAGS, &graphics_string_##name, text, variable(&name##_entry), vdimless_sString},
#define GRAPHICS_FIXED_ROW(name, signature, n, text) \
  {&signature, nullptr, XFN_NO_FLAGS, &graphics_string_##name, text, TS_XFN_FIX(n, name##_entry), vdimless_sString},
sXfnFuncInfo theXfn[] = {
    GRAPHICS_VAR_ROW(glBegin, "graphics,type")
    GRAPHICS_VAR_ROW(glNewList, "graphics,name,mode")
    GRAPHICS_VAR_ROW(glNormal3, "graphics,nx,ny,nz")
    GRAPHICS_VAR_ROW(glNormal3v, "graphics,vector")
    GRAPHICS_VAR_ROW(glColor3, "graphics,r,g,b")
    GRAPHICS_VAR_ROW(glColor3v, "graphics,vector")
    GRAPHICS_VAR_ROW(glColor4, "graphics,r,g,b,a")
    GRAPHICS_VAR_ROW(glColor4v, "graphics,vector")
    GRAPHICS_VAR_ROW(glTranslate, "graphics,dx,dy,dz")
    GRAPHICS_VAR_ROW(glScale, "graphics,scale_x,scale_y,scale_z")
    GRAPHICS_VAR_ROW(glRotate, "graphics,angle,axis_x,axis_y,axis_z")
    GRAPHICS_VAR_ROW(glPushMatrix, "graphics")
    GRAPHICS_VAR_ROW(glEdgeFlag, "graphics,flag")
    GRAPHICS_VAR_ROW(glEnableClientState, "graphics,state")
    GRAPHICS_VAR_ROW(glVertexPointer, "graphics,pointer")
    GRAPHICS_VAR_ROW(glNormalPointer, "graphics,pointer")
    GRAPHICS_VAR_ROW(glColorPointer, "graphics,pointer")
    GRAPHICS_VAR_ROW(glEdgeFlagPointer, "graphics,pointer")
    GRAPHICS_VAR_ROW(Polyhedron, "graphics,name,do_color")
    GRAPHICS_VAR_ROW(tsRotate3v, "graphics,angle,pointer")
    GRAPHICS_VAR_ROW(tsTranslate3v, "graphics,pointer")
    {&variable_to_graphics, nullptr, XFN_NO_FLAGS, &graphics_string_tsScale3v, "graphics,pointer", variable(&tsTranslate3v_entry), vdimless_sString},
    GRAPHICS_VAR_ROW(ViewingVolume, "graphics,minx,maxx,miny,maxy,minz,maxz")
    GRAPHICS_VAR_ROW(Polygon, "name")
    GRAPHICS_VAR_ROW(PolyPolygon, "name")
    GRAPHICS_VAR_ROW(Polyline, "name")
    GRAPHICS_VAR_ROW(PolyPolyline, "name")
    GRAPHICS_VAR_ROW(Lines, "name")
    GRAPHICS_VAR_ROW(Points, "name")
    GRAPHICS_VAR_ROW(glEnable, "graphics,enum")
    GRAPHICS_VAR_ROW(glDisable, "graphics,enum")
    GRAPHICS_FIXED_ROW(glEnd, graphics_to_graphics, 1, "graphics")
    GRAPHICS_FIXED_ROW(glEndList, graphics_to_graphics, 1, "graphics")
    GRAPHICS_FIXED_ROW(glVertex3, graphics_3num_to_graphics, 4, "graphics,x,y,z")
    GRAPHICS_FIXED_ROW(glVertex3v, graphics_mat_to_graphics, 2, "graphics,vector")
    GRAPHICS_FIXED_ROW(glPopMatrix, graphics_to_graphics, 1, "graphics")
    GRAPHICS_FIXED_ROW(glCallList, graphics_num_to_graphics, 2, "graphics,name")
    GRAPHICS_FIXED_ROW(glDisableClientState, any_num_to_graphics, 2, "graphics,state")
    GRAPHICS_FIXED_ROW(glArrayElement, graphics_num_to_graphics, 2, "graphics,index")
    GRAPHICS_FIXED_ROW(glDrawElements, graphics_num_num_mat_to_graphics, 4, "graphics,mode,count,indices")
    GRAPHICS_FIXED_ROW(glDrawArrays, graphics_3num_to_graphics, 4, "graphics,mode,first,count")
    GRAPHICS_FIXED_ROW(PolyLookup, any_to_graphics, 1, "name")
    {&str_mat_to_num, nullptr, XFN_WHOLE_ARRAYS, &graphics_string_SaveColormap, "name", TS_XFN_FIX(2, SaveColormap_entry), vdimless_sString},
    GRAPHICS_FIXED_ROW(LoadColormap, str_to_mat, 1, "name")
    GRAPHICS_FIXED_ROW(IsGraphicsList, val_Any_to_Num, 1, "name")
    GRAPHICS_FIXED_ROW(time, val_Any_to_Num, 1, "x")
    {&val_Variable_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Files, "x", variable(&Files_entry), vdimless_sString},
    GRAPHICS_FIXED_ROW(getenv, str_to_str, 1, "name")
    {&val_Any_Any_Any_Any_Any_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_RevSurfXY, "name", TS_XFN_FIX(8, RevSurfXY), vdimless_sString},
    {&val_Any_Any_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_RevSurfY, "name", TS_XFN_FIX(5, RevSurfY), &graphics_revolution_rule},
    {&val_Any_Any_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_RevSurfX, "name", TS_XFN_FIX(5, RevSurfX), &graphics_revolution_rule},
    {&val_Any_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_RevSurfP, "name", TS_XFN_FIX(4, RevSurfP), vdimless_sString},
    {&val_Any_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_RevSurfPX, "name", TS_XFN_FIX(4, RevSurfPX), vdimless_sString},
    {&val_Variable_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_CreateMesh, "x", variable(&CreateMesh), &graphics_string_IDummyUnit},
    {&val_Variable_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_CreateSpace, "x", variable(&CreateSpace), &graphics_string_IDummyUnit},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_sph2xyz, "x", variable(&SphericalPolarToCartesian), vdimless_sString},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_cyl2xyz, "x", variable(&CylindricalToCartesian), vdimless_sString},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_xyz2sph, "x", variable(&CartesianToSphericalPolar), vdimless_sString},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_xyz2cyl, "x", variable(&CartesianToCylindrical), vdimless_sString},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_xy2pol, "x", variable(&CartesianToCircularPolar), vdimless_sString},
    {&val_Variable_to_Unit, nullptr, XFN_NO_FLAGS, &graphics_string_pol2xy, "x", variable(&CircularPolarToCartesian), vdimless_sString},
    {&val_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Icyl2xyzDims, "x", TS_XFN_FIX(3, DimsLikecyl2xyzCoords), vdimless_sString},
    {&val_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Isph2xyzDims, "x", TS_XFN_FIX(3, DimsLikesph2xyzCoords), vdimless_sString},
    {&val_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Ixyz2cylDims, "x", TS_XFN_FIX(3, DimsLikexyz2cylCoords), vdimless_sString},
    {&val_Any_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Ixyz2sphDims, "x", TS_XFN_FIX(3, DimsLikexyz2sphCoords), vdimless_sString},
    {&val_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Icir2xyDims, "x", TS_XFN_FIX(2, DimsLikecir2xyCoords), vdimless_sString},
    {&val_Any_Any_to_Any, nullptr, XFN_NO_FLAGS, &graphics_string_Ixy2cirDims, "x", TS_XFN_FIX(2, DimsLikexy2cirCoords), vdimless_sString},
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
    sString* const names[] = {&graphics_string_sph2xyz, &graphics_string_cyl2xyz, &graphics_string_xyz2sph,
                              &graphics_string_xyz2cyl, &graphics_string_xy2pol,  &graphics_string_pol2xy};
    for (sXfnFuncInfo& record : theXfn)
      for (int k = 0; k < 6; ++k)
        if (record.english_name == names[k]) record._Unit = rules[k];
  }
  return on;
}();

}  // namespace

bool graphics_unit_switch() { return unit_switch; }

TS_XFN_PACK_REGISTRATION(kGraphicsPack)
