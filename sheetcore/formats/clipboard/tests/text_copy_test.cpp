// Cutting in a text region puts the cut text on the clipboard in its three forms.
#include <gtest/gtest.h>

#include <string>

#include "clipboard/clipboard_formats.h"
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

}  // namespace
