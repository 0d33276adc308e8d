// The graphics pack's table as the function manager sees it through the module layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/module.h"
#include "values/records.h"

namespace {

TEST(GraphicsPackTable, AllRecordsInTableOrder) {
  HMODULE module = LoadLibraryA("graphics");
  ASSERT_NE(module, nullptr);
  const auto* table = reinterpret_cast<const sXfnFuncInfo*>(GetProcAddress(module, "theXfn"));
  const auto* count = reinterpret_cast<const uint32_t*>(GetProcAddress(module, "numFuncs"));
  ASSERT_TRUE(table && count);
  // "-DummyUnit" is the engine pack's record only (see docs/decisions.md).
  ASSERT_EQ(*count, 67u);
  const std::vector<std::string> names = {
      "glBegin", "glNewList", "glNormal3", "glNormal3v", "glColor3", "glColor3v", "glColor4", "glColor4v",
      "glTranslate", "glScale", "glRotate", "glPushMatrix", "glEdgeFlag", "glEnableClientState",
      "glVertexPointer", "glNormalPointer", "glColorPointer", "glEdgeFlagPointer", "Polyhedron", "tsRotate3v",
      "tsTranslate3v", "tsScale3v", "ViewingVolume", "Polygon", "PolyPolygon", "Polyline", "PolyPolyline",
      "Lines", "Points", "glEnable", "glDisable", "glEnd", "glEndList", "glVertex3", "glVertex3v", "glPopMatrix",
      "glCallList", "glDisableClientState", "glArrayElement", "glDrawElements", "glDrawArrays", "PolyLookup",
      "SaveColormap", "LoadColormap", "IsGraphicsList", "time", "Files", "getenv", "RevSurfXY", "RevSurfY",
      "RevSurfX", "RevSurfP", "RevSurfPX", "CreateMesh", "CreateSpace", "sph2xyz", "cyl2xyz", "xyz2sph",
      "xyz2cyl", "xy2pol", "pol2xy", "-cyl2xyzDims", "-sph2xyzDims", "-xyz2cylDims",
      "-xyz2sphDims", "-cir2xyDims", "-xy2cirDims"};
  ASSERT_EQ(names.size(), 67u);
  for (size_t k = 0; k < names.size(); ++k) {
    EXPECT_EQ(std::string(table[k].english_name->data.val), names[k]) << "record " << k;
    EXPECT_NE(table[k].Execute, nullptr) << names[k];
  }
  EXPECT_EQ(table[20].Execute, table[21].Execute);  // tsTranslate3v and tsScale3v
  // The shapes take a variable number of arguments and answer graphics lists.
  for (int k : {18, 23, 24, 25, 26, 27, 28}) {
    EXPECT_EQ(table[k].fun_info->flags, 1u) << names[k];
    EXPECT_EQ(table[k].fun_info->ResultType.myType, GraphicsList) << names[k];
  }
  FreeLibrary(module);
}

}  // namespace
