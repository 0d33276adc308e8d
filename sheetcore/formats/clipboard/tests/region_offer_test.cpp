#include "clipboard/region_offer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "clipboard/clipboard_formats.h"
#include "treeserial/storage_objects.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"

namespace {

class RegionOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_clipboard_formats();
    reset_region_data_renderer();
  }
  void TearDown() override {
    reset_region_data_renderer();
    reset_clipboard_formats();
  }
  static std::vector<ClipFormat> formats_of(const ClipDataSource& s) {
    std::vector<ClipFormat> out;
    for (const auto& e : s.entries()) out.push_back(e.format);
    return out;
  }
};

TEST_F(RegionOffer, TableOrderAndFlags) {
  const struct {
    int kind;
    bool whole, link, rtf;
  } expected[] = {
      {0, false, false, false},  {12, false, false, false}, {11, true, false, false}, {8, false, false, false},
      {9, false, false, false},  {2, false, true, false},   {13, false, true, false}, {18, false, true, false},
      {1, true, false, false},   {5, true, false, false},   {14, true, false, false}, {4, true, false, false},
      {15, true, false, false},  {16, true, false, false},  {17, true, false, false}, {3, false, false, false},
      {6, false, false, true},   {7, false, false, true},
  };
  ASSERT_EQ(region_offer_table.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(region_offer_table[i].kind, expected[i].kind);
    EXPECT_EQ(region_offer_table[i].whole_region, expected[i].whole);
    EXPECT_EQ(region_offer_table[i].not_when_linking, expected[i].link);
    EXPECT_EQ(region_offer_table[i].no_rtf, expected[i].rtf);
  }
}

// Answers every kind with one byte naming it, and records the mode asked.
std::vector<std::pair<int, int>> g_asked;
bool answer_everything(docRegion&, docDocument*, int kind, int mode, ClipMedium& out) {
  g_asked.emplace_back(kind, mode);
  out.bytes = {static_cast<uint8_t>(kind)};
  return true;
}
bool answer_nothing(docRegion&, docDocument*, int, int, ClipMedium&) { return false; }

TEST_F(RegionOffer, FlagsLeaveOutLinkAndRtfFormatsInOrder) {
  set_region_data_renderer(&answer_everything);
  docDocument doc(false);
  auto* region = RegionObj<docRegion>::create();
  const ClipboardFormats& f = clipboard_formats();
  const struct {
    bool not_for_link, no_rtf;
    std::vector<ClipFormat> formats;
  } cases[] = {
      {false, false, {f.equation_region, f.tree_node, f.text_region, f.bitmap_region, f.metafile_region,
                      CF_METAFILEPICT, CF_BITMAP, CF_PALETTE, CF_DIB, f.lock_region, f.collapsed_area,
                      f.reference_region, f.docitem_region, f.embed_source, f.object_descriptor, CF_TEXT,
                      f.rich_text, f.own_rtf}},
      {true, false, {f.equation_region, f.tree_node, f.text_region, f.bitmap_region, f.metafile_region,
                     CF_DIB, f.lock_region, f.collapsed_area, f.reference_region, f.docitem_region,
                     f.embed_source, f.object_descriptor, CF_TEXT, f.rich_text, f.own_rtf}},
      {true, true, {f.equation_region, f.tree_node, f.text_region, f.bitmap_region, f.metafile_region,
                    CF_DIB, f.lock_region, f.collapsed_area, f.reference_region, f.docitem_region,
                    f.embed_source, f.object_descriptor, CF_TEXT}},
  };
  for (const auto& c : cases) {
    ClipDataSource source;
    g_asked.clear();
    EXPECT_TRUE(offer_region_clipboard_formats(source, &doc, *region, 7, c.not_for_link, c.no_rtf));
    EXPECT_EQ(formats_of(source), c.formats) << c.not_for_link << c.no_rtf;
  }
  // Whole-region rows are asked with mode 1, the others with the caller's.
  for (const auto& [kind, mode] : g_asked)
    EXPECT_EQ(mode, (kind == 11 || kind == 1 || kind == 5 || kind == 14 || kind == 4 || kind == 15 ||
                     kind == 16 || kind == 17) ? 1 : 7) << kind;
  region->destroy();
}

bool text_fails(docRegion&, docDocument*, int kind, int, ClipMedium& out) {
  if (kind == RDK_TEXT_REGION) throw std::runtime_error("cannot write");
  out.bytes = {1};
  return kind == RDK_TEXT || kind == RDK_TEXT_REGION;
}

TEST_F(RegionOffer, AKindThatFailsToRenderIsLeftOut) {
  set_region_data_renderer(&text_fails);
  docDocument doc(false);
  auto* region = RegionObj<docRegion>::create();
  ClipDataSource source;
  EXPECT_TRUE(offer_region_clipboard_formats(source, &doc, *region, 0, false, false));
  EXPECT_EQ(formats_of(source), std::vector<ClipFormat>{CF_TEXT});
  region->destroy();
}

TEST_F(RegionOffer, NothingRenderedIsNothingOffered) {
  set_region_data_renderer(&answer_nothing);
  docDocument doc(false);
  auto* region = RegionObj<docRegion>::create();
  ClipDataSource source;
  EXPECT_FALSE(offer_region_clipboard_formats(source, &doc, *region, 0, false, false));
  EXPECT_TRUE(source.empty());
  region->destroy();
}

TEST_F(RegionOffer, KindsWithoutFormatOrDataCacheNothing) {
  ClipDataSource source;
  EXPECT_FALSE(cache_region_clipboard_data(source, {ClipMediumKind::storage, {1}}, RDK_ARCHIVE_STREAM));
  EXPECT_FALSE(cache_region_clipboard_data(source, {ClipMediumKind::global, {1}}, 99));
  EXPECT_FALSE(cache_region_clipboard_data(source, {}, RDK_EMBED_SOURCE));
  EXPECT_FALSE(cache_region_clipboard_data(source, {}, RDK_OBJECT_DESCRIPTOR));
  EXPECT_TRUE(source.empty());
  EXPECT_TRUE(cache_region_clipboard_data(source, {ClipMediumKind::global, {'x', 0}}, RDK_TEXT));
  ASSERT_EQ(source.entries().size(), 1u);
  EXPECT_EQ(source.entries()[0].format, CF_TEXT);
}

TEST_F(RegionOffer, TextRegionOffersItsArchiveThenItsCharacters) {
  docDocument doc(false);
  auto* text = RegionObj<TextRegion>::create();
  text->Attach(&doc);
  text->insert_text("Hello\rworld");
  ClipDataSource source;
  ASSERT_TRUE(offer_region_clipboard_formats(source, &doc, *text, 0, false, false));
  const ClipboardFormats& f = clipboard_formats();
  ASSERT_EQ(formats_of(source), (std::vector<ClipFormat>{f.text_region, CF_TEXT, f.rich_text, f.own_rtf}));
  const ClipMedium& chars = source.entries()[1].medium;
  EXPECT_EQ(std::string(chars.bytes.begin(), chars.bytes.end()), std::string("Hello\rworld", 12));
  std::unique_ptr<tsObject> back =
      read_from_storage(source.entries()[0].medium, &doc, nullptr, &TextRegion::tsclassTextRegion);
  ASSERT_NE(back, nullptr);
  auto* back_text = dynamic_cast<TextRegion*>(back.get());
  ASSERT_NE(back_text, nullptr);
  EXPECT_EQ(back_text->text(), "Hello\rworld");
  static_cast<docRegion*>(back_text)->destroy();
  (void)back.release();
  text->destroy();
}

}  // namespace
