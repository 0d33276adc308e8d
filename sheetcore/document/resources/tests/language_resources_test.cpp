#include "resources/language_resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bitmaps/dibitmap.h"

namespace {

const char* const kRegionBitmaps[] = {"IDB_STARTAREA",     "IDB_ENDAREA",       "IDB_STARTLOCK",
                                      "IDB_ENDLOCK",       "IDB_CollapsedArea", "IDB_CollapsedLock",
                                      "IDB_Include"};

TEST(RegionBitmaps, EachLoadsAsACheckedPackedBitmapOfItsOwn) {
  std::set<std::vector<uint8_t>> distinct;
  for (const char* name : kRegionBitmaps) {
    SCOPED_TRACE(name);
    ts_dibitmap bitmap;
    ASSERT_TRUE(load_dibitmap_resource(name, bitmap));
    EXPECT_TRUE(bitmap.IsValid());
    EXPECT_EQ(bitmap.Width(), 16u);
    EXPECT_EQ(bitmap.Height(), 12u);
    EXPECT_EQ(bitmap.header().biBitCount, 24);
    // Not one flat colour: outline and background differ.
    ASSERT_NE(bitmap.LockBitmap(), nullptr);
    std::set<uint32_t> colours;
    for (uint32_t y = 0; y < bitmap.Height(); ++y)
      for (uint32_t x = 0; x < bitmap.Width(); ++x) colours.insert(bitmap.GetPixel(x, y));
    bitmap.UnlockBitmap();
    EXPECT_GE(colours.size(), 3u);
    distinct.insert(bitmap_resource_bytes(name));
  }
  EXPECT_EQ(distinct.size(), std::size(kRegionBitmaps));
}

TEST(RegionBitmaps, RowsAreStoredBottomUp) {
  ts_dibitmap start;
  ASSERT_TRUE(load_dibitmap_resource("IDB_STARTAREA", start));
  ASSERT_NE(start.LockBitmap(), nullptr);
  // The picture's second row from the top is its outline; its top row is background.
  EXPECT_NE(start.GetPixel(0, 10), start.GetPixel(0, 11));
  EXPECT_EQ(start.GetPixel(0, 10), start.GetPixel(15, 10));
  start.UnlockBitmap();
}

TEST(RegionBitmaps, UnknownNamesLoadNothing) {
  for (const char* name : {"IDB_NOTHING", "idb_startarea", ""}) {
    ts_dibitmap bitmap;
    EXPECT_FALSE(load_dibitmap_resource(name, bitmap)) << name;
    EXPECT_FALSE(bitmap.IsValid());
    EXPECT_TRUE(bitmap_resource_bytes(name).empty());
  }
  EXPECT_TRUE(bitmap_resource_bytes(nullptr).empty());
}

TEST(ContextMenus, EveryNamedMenuAppendsItsPopup) {
  for (unsigned id : {255u, 256u, 276u, 277u, 278u, 279u, 280u, 281u, 307u}) {
    ContextMenu menu;
    menu.append(1, "kept");
    EXPECT_TRUE(AddMenuToContextMenu(menu, id)) << id;
    ASSERT_GT(menu.items.size(), 1u) << id;
    EXPECT_EQ(menu.items.front().text, "kept");
    for (const ContextMenuItem& item : menu.items) {
      if (!item.is_separator()) {
        EXPECT_FALSE(item.text.empty()) << id;
      }
    }
  }
  ContextMenu alignment;
  AddMenuToContextMenu(alignment, 280);
  std::vector<uint32_t> commands;
  for (const ContextMenuItem& item : alignment.items) commands.push_back(item.command);
  EXPECT_EQ(commands, (std::vector<uint32_t>{132, 133, 134, 135, 136}));

  ContextMenu none;
  EXPECT_FALSE(AddMenuToContextMenu(none, 999));
  EXPECT_TRUE(none.items.empty());
}

TEST(StringResources, TheHeaderAndFooterStringsExist) {
  for (unsigned id = 8232; id <= 8267; ++id) {
    ASSERT_NE(load_string_resource(id), nullptr) << id;
    EXPECT_STRNE(load_string_resource(id), "") << id;
  }
  for (unsigned id : {61262u, 61264u}) EXPECT_NE(load_string_resource(id), nullptr) << id;
  EXPECT_EQ(load_string_resource(8231), nullptr);
  EXPECT_EQ(load_string_resource(8268), nullptr);
  // The field buttons insert the codes the printing expands; the picture token is its own.
  std::set<std::string> inserted;
  for (unsigned id = 8240; id <= 8247; ++id) inserted.insert(load_string_resource(id));
  EXPECT_EQ(inserted, (std::set<std::string>{"{f}", "{p}", "{n}", "{nn}", "{d}", "{t}", "{fd}", "{ft}"}));
  EXPECT_STREQ(load_string_resource(8239), "{image}");
}

}  // namespace
