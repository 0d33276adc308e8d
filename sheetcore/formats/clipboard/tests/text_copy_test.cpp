// Cutting in a text region puts the cut text on the clipboard in its three forms.
#include <gtest/gtest.h>

#include <string>

#include "clipboard/clipboard_formats.h"
#include "clipboard/region_offer.h"
#include "clipboard/text_copy.h"
#include "paste_fixture.h"
#include "rtf/character_stream.h"
#include "rtf/text_region_rtf.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_selection.h"

namespace {

class TextCopy : public PasteTest {
 protected:
  TextCopy() { reset_clipboard_contents(); }
  ~TextCopy() override { reset_clipboard_contents(); }
  TextRegion* text(const std::string& chars) {
    auto* r = RegionObj<TextRegion>::create();
    r->Attach(doc.get());
    r->insert_text(chars);
    doc->insert_region(r, 0, false, false);
    return r;
  }
  static std::string rtf_of(TextRegion& r) {
    MemoryStream out;
    extract_rtf(r, 0, r.get_size(), out);
    return out.written();
  }
  std::string clipboard_text() {
    auto held = clipboard_contents();
    if (held == nullptr) return "(empty)";
    auto medium = ClipDataObject(held).GetGlobalData(CF_TEXT);
    return medium == nullptr ? "(no text)" : std::string(reinterpret_cast<const char*>(medium->bytes.data()));
  }
};

TEST_F(TextCopy, CutKeyPutsTheSelectionOnTheClipboardInEveryForm) {
  TextRegion* r = text("Hello bold world");
  const int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, 0};
  r->set_chrprop(6, 10, bold);
  txt::set_selection(*r, 6, 10, SelectRange::END_MOVES);
  r->key(1, nullptr);
  EXPECT_EQ(r->text(), "Hello  world");
  EXPECT_EQ(clipboard_text(), "bold");

  // The worksheet's own RTF and the RTF for other programs both paste back the bold word.
  const ClipboardFormats& f = clipboard_formats();
  auto held = clipboard_contents();
  ASSERT_NE(held, nullptr);
  ClipDataObject data(held);
  ASSERT_TRUE(data.IsDataAvailable(f.own_rtf));
  ASSERT_TRUE(data.IsDataAvailable(f.rich_text));
  TextRegion* expected = text("bold");
  expected->set_chrprop(0, 4, bold);
  TextRegion* own = text("");
  ASSERT_EQ(paste_tsry_rtf_into_text(data, *own, 0, 0), 1);
  EXPECT_EQ(rtf_of(*own), rtf_of(*expected));
  TextRegion* other = text("");
  ASSERT_EQ(paste_rtf_into_text(data, *other, 0, 0), 1);
  EXPECT_EQ(other->text(), "bold");
}

TEST_F(TextCopy, CutWithACaretCopiesNothing) {
  auto previous = std::make_shared<ClipDataSource>();
  previous->CacheGlobalData(CF_TEXT, {'k', 'e', 'p', 't', 0});
  set_clipboard_contents(previous);
  TextRegion* r = text("Hello");
  txt::set_selection(*r, 2, 2, SelectRange::COLLAPSED);
  r->key(1, nullptr);
  EXPECT_EQ(r->text(), "Hello");
  EXPECT_EQ(clipboard_text(), "kept");
  EXPECT_FALSE(copy_text_range(*r, 3, 9));
  EXPECT_FALSE(copy_text_range(*r, 2, 2));
  EXPECT_EQ(clipboard_text(), "kept");
}

// An edited region with part of its text selected offers that part, not the region; a whole
// selection, a caret or a region not being edited offers the region and all its text.
TEST_F(TextCopy, AnEditedRegionOffersItsSelection) {
  TextRegion* r = text("Hello bold world");
  const ClipboardFormats& f = clipboard_formats();
  struct Case {
    int editing;
    int32_t start, end;
    int mode;
    std::vector<ClipFormat> formats;
    std::string chars;
  };
  const Case cases[] = {
      {1, 6, 10, 0, {CF_TEXT, f.rich_text, f.own_rtf}, "bold"},
      {1, 6, 10, 1, {CF_TEXT, f.rich_text, f.own_rtf}, "Hello bold world"},  // asked for the whole
      {1, 0, 16, 0, {f.text_region, CF_TEXT, f.rich_text, f.own_rtf}, "Hello bold world"},
      {1, 6, 6, 0, {f.text_region, CF_TEXT, f.rich_text, f.own_rtf}, "Hello bold world"},
      {0, 6, 10, 0, {f.text_region, CF_TEXT, f.rich_text, f.own_rtf}, "Hello bold world"},
  };
  for (const Case& c : cases) {
    r->edit.editing = c.editing;
    txt::set_selection(*r, c.start, c.end, c.start == c.end ? SelectRange::COLLAPSED : SelectRange::END_MOVES);
    auto source = std::make_shared<ClipDataSource>();
    ASSERT_TRUE(offer_region_clipboard_formats(*source, doc.get(), *r, c.mode, false, false));
    std::vector<ClipFormat> formats;
    for (const auto& e : source->entries()) formats.push_back(e.format);
    EXPECT_EQ(formats, c.formats) << c.start << "-" << c.end << " mode " << c.mode;
    set_clipboard_contents(source);
    EXPECT_EQ(clipboard_text(), c.chars) << c.start << "-" << c.end << " mode " << c.mode;
  }
  r->edit.editing = 0;
}

}  // namespace
