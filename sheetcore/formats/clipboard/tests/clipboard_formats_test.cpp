#include "clipboard/clipboard_formats.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/message_texts.h"

namespace {

class ClipboardFormatTable : public ::testing::Test {
 protected:
  void SetUp() override { reset_clipboard_formats(); }
  void TearDown() override { reset_clipboard_formats(); }
};

TEST_F(ClipboardFormatTable, NamesGetNumbersFromC000OncePerName) {
  EXPECT_EQ(RegisterClipboardFormat("First"), 0xC000);
  EXPECT_EQ(RegisterClipboardFormat("Second"), 0xC001);
  EXPECT_EQ(RegisterClipboardFormat("first"), 0xC000) << "names match without regard to case";
  EXPECT_EQ(RegisterClipboardFormat(""), 0);
  EXPECT_EQ(GetClipboardFormatName(0xC001), "Second");
  EXPECT_EQ(GetClipboardFormatName(0xC002), "");
  EXPECT_EQ(GetClipboardFormatName(CF_TEXT), "");
  reset_clipboard_formats();
  EXPECT_EQ(RegisterClipboardFormat("Second"), 0xC000) << "the reset forgets every name";
}

TEST_F(ClipboardFormatTable, WorksheetFormatsAreRegisteredInTheirOrder) {
  const ClipboardFormats& f = clipboard_formats();
  const struct {
    ClipFormat ClipboardFormats::*slot;
    std::string name;
  } rows[] = {
      {&ClipboardFormats::equation_region, "Equation Region"},
      {&ClipboardFormats::lock_region, "Lock Region"},
      {&ClipboardFormats::docitem_region, "DocItem Region"},
      {&ClipboardFormats::collapsed_area, "Collapsed Area"},
      {&ClipboardFormats::reference_region, "Reference Region"},
      {&ClipboardFormats::bitmap_region, "Bitmap Region"},
      {&ClipboardFormats::metafile_region, "Metafile Region"},
      {&ClipboardFormats::rich_text, Msg("ClbFormatRichText")},
      {&ClipboardFormats::own_rtf, Msg("ClbFormatTessaryRTF")},
      {&ClipboardFormats::text_region, "Text Region"},
      {&ClipboardFormats::tree_node, "Tree Node"},
      {&ClipboardFormats::matrix, "Tessary Matrix Format"},
      {&ClipboardFormats::table_component, "Tessary Table Component Format"},
      {&ClipboardFormats::regions, "Regions"},
  };
  ClipFormat expected = 0xC000;
  for (const auto& row : rows) {
    EXPECT_EQ(f.*row.slot, expected) << row.name;
    EXPECT_EQ(GetClipboardFormatName(f.*row.slot), row.name);
    ++expected;
  }
  EXPECT_EQ(&clipboard_formats(), &f);
  EXPECT_EQ(clipboard_formats().regions, 0xC00D) << "registered once";
}

TEST(ClipData, ObjectHandsOutCopiesOfTheRightMediumOnly) {
  auto source = std::make_shared<ClipDataSource>();
  source->CacheGlobalData(CF_TEXT, {'a', 0});
  source->CacheData(CF_TEXT, {ClipMediumKind::global, {'b', 0}});
  source->CacheData(0xC000, {ClipMediumKind::storage, {1, 2, 3}});
  ASSERT_EQ(source->entries().size(), 2u) << "a format cached twice keeps its first medium";
  ClipDataObject object(source);
  EXPECT_TRUE(object.IsDataAvailable(CF_TEXT));
  EXPECT_FALSE(object.IsDataAvailable(CF_DIB));
  auto text = object.GetGlobalData(CF_TEXT);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->bytes[0], 'a');
  text->bytes[0] = 'z';
  EXPECT_EQ(object.GetGlobalData(CF_TEXT)->bytes[0], 'a') << "the fetched medium is the receiver's own";
  EXPECT_EQ(object.GetGlobalData(0xC000), nullptr) << "a storage is not global memory";
  EXPECT_NE(object.GetData(0xC000, ClipMediumKind::storage), nullptr);
}

}  // namespace
