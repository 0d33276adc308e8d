// The graphics pack's samplers bound by name from the module folder: all five or none.
#include <gtest/gtest.h>

#include "graphics_binding.h"

namespace plot3d {
namespace {

TEST(GraphicsBinding, ThePackBindsAllFiveEntries) {
  const GraphicsPackEntries pack = bind_graphics_entries("graphics.dll");
  EXPECT_TRUE(pack.bound());
  EXPECT_TRUE(graphics_pack().bound());
}

TEST(GraphicsBinding, AModuleWithoutTheEntriesOrNoModuleBindsNone) {
  for (const char* name : {"tsgc.dll", "no_such_pack.dll"}) {
    const GraphicsPackEntries e = bind_graphics_entries(name);
    EXPECT_FALSE(e.bound()) << name;
    EXPECT_EQ(e.mesh, nullptr) << name;
    EXPECT_EQ(e.error, nullptr) << name;
  }
}

}  // namespace
}  // namespace plot3d
