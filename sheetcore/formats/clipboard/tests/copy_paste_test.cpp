// Copy and paste through the data objects: each archived region kind is offered under its own
// format and pasted back by its primitive as the same kind.
#include <gtest/gtest.h>

#include <functional>

#include "bitmaps/dibitmap.h"
#include "paste_fixture.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"

namespace {

using CopyPaste = PasteTest;

TEST_F(CopyPaste, EachArchivedKindPastesBackAsItself) {
  const ClipboardFormats& f = clipboard_formats();
  const struct {
    const char* name;
    std::function<docRegion*()> make;
    ClipFormat format;
    int (*paste)(const ClipDataObject&, docDocument&, int32_t, int32_t);
    int kind;
  } cases[] = {
      {"include", [] { return RegionObj<Include>::create(); }, f.reference_region, &paste_reference_region_format,
       RK_INCLUDE},
      {"bitmap",
       [] {
         auto* b = RegionObj<BitmapRegion>::create();
         auto dib = std::make_unique<ts_dibitmap>();
         dib->create24(4, 3);
         b->Init(std::move(dib), nullptr, 0);
         return b;
       },
       f.bitmap_region, &paste_bitmap_region_format, RK_BITMAP},
      {"metafile",
       [] {
         auto* m = RegionObj<MetafileRegion>::create();
         m->Extent(shpPoint{120, 80});
         return m;
       },
       f.metafile_region, &paste_picture_region_format, RK_METAFILE},
  };
  int32_t y = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    docRegion* original = c.make();
    original->setBox(shpBox(0, 0, 40, 24, 0, 0));
    auto source = std::make_shared<ClipDataSource>();
    ASSERT_TRUE(offer_region_clipboard_formats(*source, doc.get(), *original, 0, false, false));
    original->destroy();
    ASSERT_FALSE(source->entries().empty());
    EXPECT_EQ(source->entries()[0].format, c.format) << "its own format comes first";
    const ClipDataObject data(source);
    y += 80;
    ASSERT_EQ(c.paste(data, *doc, 16, y), 1);
    docRegion* pasted = doc->last_region();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->region_type(), c.kind);
    EXPECT_EQ(pasted->getBox().top(), y);
  }
  EXPECT_EQ(regions(), std::size(cases));
  EXPECT_EQ(undo_units().size(), std::size(cases));
}

}  // namespace
