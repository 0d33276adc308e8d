// Copy and paste through the data objects: each archived region kind is offered under its own
// format and pasted back by its primitive as the same kind.
#include <gtest/gtest.h>

#include <functional>

#include "bitmaps/dibitmap.h"
#include "paste_fixture.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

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

// An embedded object travels as its archived region: its bytes unchanged, its own extent, and
// its picture beside it as a bitmap (none without one, and then the pasted object shows a frame).
TEST_F(CopyPaste, EmbeddedObjectsPasteBackWithTheirBytesAndPicture) {
  const ClipboardFormats& f = clipboard_formats();
  std::vector<uint8_t> bytes(9000);  // longer than one archive piece, every byte value
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  for (const bool with_picture : {true, false}) {
    SCOPED_TRACE(with_picture ? "with a picture" : "without a picture");
    auto* item = new_ole_doc_item();
    ASSERT_TRUE(item->LoadFromLockBytes(static_cast<uint32_t>(bytes.size()), bytes.data()));
    item->setBox(shpBox(0, 0, 120, 80, 0, 0));
    if (with_picture) {
      auto picture = std::make_unique<ts_dibitmap>();
      ASSERT_TRUE(picture->create24(5, 4));
      item->set_picture(std::move(picture));
    }
    auto source = std::make_shared<ClipDataSource>();
    ASSERT_TRUE(offer_region_clipboard_formats(*source, doc.get(), *item, 0, false, false));
    item->destroy();
    std::vector<ClipFormat> offered;
    for (const auto& e : source->entries()) offered.push_back(e.format);
    const std::vector<ClipFormat> expected =
        with_picture ? std::vector<ClipFormat>{CF_DIB, f.docitem_region} : std::vector<ClipFormat>{f.docitem_region};
    EXPECT_EQ(offered, expected);

    const size_t before = regions();
    const int32_t y = with_picture ? 96 : 480;
    ASSERT_EQ(paste_docitem_region_format(ClipDataObject(source), *doc, 24, y), 1);
    ASSERT_EQ(regions(), before + 1);
    auto* pasted = dynamic_cast<COleDocItem*>(doc->last_region());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->object_bytes(), bytes);
    EXPECT_EQ(pasted->getBox().UL(), shpPoint(24, y));
    EXPECT_EQ(pasted->getBox().getExtent(), shpPoint(120, 80)) << "its own extent";
    EXPECT_EQ(doc->current_region(), pasted);
    if (with_picture) {
      ASSERT_NE(pasted->picture(), nullptr);
      EXPECT_EQ(pasted->picture()->Width(), 5u);
    } else {
      EXPECT_EQ(pasted->picture(), nullptr);
    }
  }
  EXPECT_EQ(undo_units().size(), 2u);
}

// A text region copied and pasted through both RTF forms: the rich text for other programs
// (no region data) and the own RTF (embedded equations travel with it).
TEST_F(CopyPaste, TextRegionsTravelAsRtf) {
  auto* source = RegionObj<TextRegion>::create();
  source->Attach(doc.get());
  source->insert_text("Hi there");
  const int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, 0};
  source->set_chrprop(3, 8, bold);
  auto* eq = RegionObj<eqRegion>::create();
  const shpBox box(0, 0, 40, 16, 0, 12);
  eq->Init(&box);
  eq->set_expression(buytextnode(nw::NAME, "q"));
  ASSERT_EQ(source->insert_equation(2, eq), 1);
  auto data_source = std::make_shared<ClipDataSource>();
  ASSERT_TRUE(offer_region_clipboard_formats(*data_source, doc.get(), *source, 0, false, false));
  source->destroy();
  const ClipDataObject data(data_source);
  const ClipboardFormats& f = clipboard_formats();

  ASSERT_EQ(paste_tsry_rtf_as_text_region(*doc, data, shpBox(8, 8, 80, 24, 8, 8)), 1);
  // The embedded equation joins the document right after its text region.
  docRegion* last = doc->last_region();
  while (last != nullptr && last->slave_region()) last = docDocument::prev_region(last);
  auto* own = dynamic_cast<TextRegion*>(last);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(doc->last_region(), own->embedded().find_at(2)->object.region());
  EXPECT_EQ(own->text(), std::string("Hi\x01 there"));
  ASSERT_NE(own->embedded().find_at(2), nullptr);
  auto* pasted_eq = dynamic_cast<eqRegion*>(own->embedded().find_at(2)->object.region());
  ASSERT_NE(pasted_eq, nullptr);
  EXPECT_STREQ(pasted_eq->expression()->text, "q");
  int values[9];
  own->chrprops().range_chrprops(5, values, 4, 1);
  EXPECT_EQ(values[3], 1) << "bold kept";

  const ClipDataObject rich = single_format_object(f.rich_text, *data.GetGlobalData(f.rich_text));
  ASSERT_EQ(paste_rtf_as_text_region(*doc, rich, shpBox(8, 200, 80, 216, 8, 200)), 1);
  auto* plain = dynamic_cast<TextRegion*>(doc->last_region());
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->text(), "Hi there") << "rich text carries no region data";
  EXPECT_EQ(undo_units().size(), 2u);
}

}  // namespace
