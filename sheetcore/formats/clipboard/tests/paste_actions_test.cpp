// The paste and drop rules: which action a place and the offered formats choose, the effect the
// drag source sees, carrying an action out as one undo step, Paste Special's entries, and the
// host clipboard's names of the standard formats.
#include "clipboard/paste_actions.h"

#include <gtest/gtest.h>

#include "clipboard/drop_actions.h"
#include "clipboard/paste_special.h"
#include "clipboard/text_copy.h"
#include "docfile/document_body.h"
#include "clipboard/worksheet_clipboard.h"
#include "paste_fixture.h"
#include "sheetcore/clipboard.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

class PasteActions : public PasteTest {
 protected:
  void TearDown() override {
    reset_drag_source();
    reset_clipboard_contents();
  }
  // An equation "a + ?" with its placeholder as the current node.
  eqRegion* equation_with_placeholder(docDocument& d, int top = 40) {
    auto* eq = RegionObj<eqRegion>::create();
    const shpBox box(20, top, 80, top + 16, 20, top + 12);
    eq->Init(&box);
    tree* plus = buynode(nw::PLUS);
    plus->hangLeft(buyname("a"));
    plus->hangRight(buynullo());
    eq->set_expression(plus);
    d.insert_region(eq, 1, false, false);
    d.set_current_region(eq);
    eq->setCurrentNode(plus->right);
    return eq;
  }
  TextRegion* text_region(docDocument& d, int top = 100) {
    auto* text = RegionObj<TextRegion>::create();
    text->Attach(&d);
    text->insert_text("ab");
    text->setBox(shpBox(20, top, 120, top + 16, 20, top));
    d.insert_region(text, 1, false, false);
    return text;
  }
  static PasteFormats only(bool PasteFormats::*flag) {
    PasteFormats f;
    f.*flag = true;
    return f;
  }
  static ClipDataObject object_of(std::initializer_list<std::pair<ClipFormat, std::vector<uint8_t>>> formats) {
    auto source = std::make_shared<ClipDataSource>();
    for (const auto& [format, bytes] : formats) source->CacheGlobalData(format, bytes);
    return ClipDataObject(source);
  }
  static std::vector<uint8_t> text_bytes(const std::string& s) {
    std::vector<uint8_t> b(s.begin(), s.end());
    b.push_back(0);
    return b;
  }
};

using F = bool PasteFormats::*;

TEST_F(PasteActions, FreeSpaceTakesTheFirstOfferedFormatInTheRulesOrder) {
  const PastePlace free_space;
  struct Case {
    F flag;
    int action;
  };
  const Case cases[] = {
      {&PasteFormats::metafile_region, kPastePictureRegionFormat}, {&PasteFormats::text_region, kPasteTextRegionFormat},
      {&PasteFormats::equation_region, kPasteEquationRegionFormat}, {&PasteFormats::tree_node, kPasteTreeAsEquation},
      {&PasteFormats::numeric_text, kPasteTextAsValue},            {&PasteFormats::own_rtf, kPasteOwnRtfAsTextRegion},
      {&PasteFormats::rich_text, kPasteRtfAsTextRegion},           {&PasteFormats::plain_text, kPasteTextAsTextRegion},
      {&PasteFormats::regions, kPasteRegionsFormat},               {&PasteFormats::picture, kPasteMetafileAsPicture},
      {&PasteFormats::bitmap, kPasteDibAsBitmap},                  {&PasteFormats::own_files, kPasteNothing},
  };
  for (const Case& c : cases) EXPECT_EQ(choose_paste_action(free_space, only(c.flag)), c.action);
  // Numbers in the text become a value before the text becomes a text region; a text region's
  // own form comes before both.
  PasteFormats f;
  f.plain_text = f.numeric_text = true;
  EXPECT_EQ(choose_paste_action(free_space, f), kPasteTextAsValue);
  f.text_region = true;
  EXPECT_EQ(choose_paste_action(free_space, f), kPasteTextRegionFormat);
  PastePlace own;
  own.own_data = true;
  EXPECT_EQ(choose_paste_action(own, f), kPasteRegionsFormat);
}

TEST_F(PasteActions, AnEquationTakesTreesAndTextOnlyWhereItHasAPlace) {
  eqRegion* eq = equation_with_placeholder(*doc);
  PastePlace p = paste_place_at_cursor(*doc, text_object("3"));
  ASSERT_EQ(p.equation, eq);
  ASSERT_NE(p.placeholder, nullptr);
  PasteFormats text;
  text.plain_text = true;
  EXPECT_EQ(choose_paste_action(p, only(&PasteFormats::tree_node)), kPasteTreeIntoNode);
  EXPECT_EQ(choose_paste_action(p, text), kPasteValueIntoEquation);
  // Without a placeholder and not replacing a selection nothing is pasted.
  eq->setCurrentNode(eq->topNode()->left);
  p = paste_place_at_cursor(*doc, text_object("3"));
  EXPECT_EQ(p.placeholder, nullptr);
  EXPECT_EQ(choose_paste_action(p, text), kPasteNothing);
  EXPECT_EQ(choose_paste_action(p, only(&PasteFormats::tree_node)), kPasteNothing);
  p.replace_state = true;
  EXPECT_EQ(choose_paste_action(p, only(&PasteFormats::tree_node)), kPasteTreeIntoEquation);
  EXPECT_EQ(choose_paste_action(p, text), kPasteValueIntoEquation);
}

TEST_F(PasteActions, ATextRegionPrefersItsOwnRtfThenRichTextThenEquationsThenText) {
  TextRegion* text = text_region(*doc);
  doc->set_current_region(text);
  const PastePlace p = paste_place_at_cursor(*doc, text_object("x"));
  ASSERT_EQ(p.text, text);
  PasteFormats f;
  f.plain_text = true;
  EXPECT_EQ(choose_paste_action(p, f), kPasteTextIntoText);
  f.tree_node = true;
  EXPECT_EQ(choose_paste_action(p, f), kPasteEquationIntoText);
  f.rich_text = true;
  EXPECT_EQ(choose_paste_action(p, f), kPasteRtfIntoText);
  f.own_rtf = true;
  EXPECT_EQ(choose_paste_action(p, f), kPasteOwnRtfIntoText);
  EXPECT_EQ(choose_paste_action(p, only(&PasteFormats::bitmap)), kPasteNothing);
}

TEST_F(PasteActions, APasteIsOneUndoStepKeptOnlyWhenSomethingWasPasted) {
  doc->move_limbo_cursor({40, 40}, 0);
  EXPECT_EQ(paste_data_at_cursor(*doc, text_object("hello")), kPasteTextAsTextRegion);
  EXPECT_EQ(regions(), 1u);
  ASSERT_EQ(undo_units().size(), 1u);
  EXPECT_EQ(undo_units()[0].name, "paste");
  // A picture that is no picture: refused, and no undo step left behind.
  EXPECT_EQ(paste_data_at_cursor(*doc, single_format_object(CF_DIB, {ClipMediumKind::global, {1, 2, 3}})),
            kPasteNothing);
  EXPECT_EQ(regions(), 1u);
  EXPECT_EQ(undo_units().size(), 1u);
}

TEST_F(PasteActions, OwnDataIsKnownByItsDescriptorOrTheDragMarker) {
  ObjectDescriptor d;
  std::copy(worksheet_class_id(), worksheet_class_id() + 16, d.class_id);
  d.width = 120;
  d.drag_y = -7;
  const ClipDataObject own = object_of({{clipboard_formats().object_descriptor, make_object_descriptor(d)}});
  EXPECT_TRUE(is_own_data(own));
  ObjectDescriptor back;
  ASSERT_TRUE(read_object_descriptor(own, back));
  EXPECT_EQ(back.width, 120);
  EXPECT_EQ(back.drag_y, -7);
  d.class_id[0] ^= 1;
  EXPECT_FALSE(is_own_data(object_of({{clipboard_formats().object_descriptor, make_object_descriptor(d)}})));
  EXPECT_TRUE(is_own_data(object_of({{drag_marker_format(), {}}})));
  // A short descriptor is none.
  EXPECT_FALSE(read_object_descriptor(object_of({{clipboard_formats().object_descriptor, {52, 0, 0}}}), back));
  EXPECT_FALSE(is_own_data(text_object("x")));
}

TEST_F(PasteActions, DroppedWorksheetsOpenWhateverElseTheDataCarries) {
  std::vector<std::string> opened;
  auto opener = [](const std::string& path, bool, void* context) {
    static_cast<std::vector<std::string>*>(context)->push_back(path);
  };
  const ClipDataObject data =
      object_of({{CF_HDROP, make_drop_list({"/tmp/a.TSD", "/tmp/b.txt"})}, {CF_TEXT, text_bytes("x")}});
  const PasteFormats f = paste_formats_of(data, *doc);
  EXPECT_TRUE(f.own_files);
  const DropPlace p = drop_place_at(*doc, data, {40, 40}, {0, 0}, false);
  const int action = choose_drop_action(*doc, p, f, false);
  EXPECT_EQ(action, kPasteOpenFiles);
  EXPECT_EQ(carry_out_paste_action(*doc, data, p, action, opener, &opened), kPasteOpenFiles);
  EXPECT_EQ(opened, std::vector<std::string>{"/tmp/a.TSD"});
  EXPECT_FALSE(paste_formats_of(object_of({{CF_HDROP, make_drop_list({"/tmp/b.txt", "/" + std::string(1000, 'a') + ".tsd"})}}), *doc).own_files);
}

TEST_F(PasteActions, ForeignDataDropsByTheRulesForOtherPrograms) {
  TextRegion* text = text_region(*doc, 100);
  (void)text;
  PasteFormats plain;
  plain.plain_text = true;
  // Plain text alone is refused in free space, taken by a text region.
  const DropPlace free_space = drop_place_at(*doc, text_object("x"), {300, 300}, {0, 0}, false);
  EXPECT_EQ(free_space.region, nullptr);
  EXPECT_EQ(choose_drop_action(*doc, free_space, plain, false), kPasteNothing);
  const DropPlace on_text = drop_place_at(*doc, text_object("x"), {30, 104}, {0, 0}, false);
  ASSERT_NE(on_text.text, nullptr);
  EXPECT_EQ(choose_drop_action(*doc, on_text, plain, false), kPasteTextIntoText);
  EXPECT_EQ(choose_drop_action(*doc, on_text, only(&PasteFormats::bitmap), false), kPasteNothing);
  struct Case {
    F flag;
    int action;
  };
  const Case cases[] = {
      {&PasteFormats::tree_node, kPasteTreeAsEquation}, {&PasteFormats::equation_region, kPasteEquationRegionFormat},
      {&PasteFormats::regions, kPasteRegionsFormat},    {&PasteFormats::picture, kPasteMetafileAsPicture},
      {&PasteFormats::bitmap, kPasteDibAsBitmap},       {&PasteFormats::rich_text, kPasteRtfAsTextRegion},
  };
  for (const Case& c : cases) EXPECT_EQ(choose_drop_action(*doc, free_space, only(c.flag), false), c.action);
  // A worksheet protected above level 2 takes nothing.
  doc->put_protected(3);
  EXPECT_EQ(choose_drop_action(*doc, free_space, only(&PasteFormats::bitmap), false), kPasteNothing);
}

TEST_F(PasteActions, OwnRegionsMoveWithinOneWorksheetAndCopyAcrossOrWithCtrl) {
  TextRegion* dragged = text_region(*doc, 100);
  dragged->setSelectState(2);
  doc->set_marked_run(dragged, dragged);
  drag_source().document = doc.get();
  drag_source().boxes = {shpBox(0, 0, 100, 16, 0, 0)};
  const ClipDataObject data = object_of({{drag_marker_format(), {}}, {clipboard_formats().regions, {0}}});
  const PasteFormats f = paste_formats_of(data, *doc);
  const DropPlace here = drop_place_at(*doc, data, {200, 300}, {0, 0}, false);
  EXPECT_TRUE(here.same_document);
  EXPECT_EQ(choose_drop_action(*doc, here, f, false), kPasteMoveRegions);
  EXPECT_EQ(choose_drop_action(*doc, here, f, true), kPasteRegionsFormat);
  // The target moved them itself: the source keeps what it has.
  EXPECT_EQ(drop_effect_of(kPasteMoveRegions, true, false, doc.get()), DropEffect::copy);
  EXPECT_EQ(drop_effect_of(kPasteMoveRegions, false, false, doc.get()), DropEffect::move);
  EXPECT_EQ(carry_out_paste_action(*doc, data, here, kPasteMoveRegions), kPasteMoveRegions);
  EXPECT_EQ(dragged->getBox().left(), 200);
  EXPECT_EQ(dragged->getBox().top(), 300);

  CTessaryDoc other_framework;
  docDocument other(false, &other_framework);
  const DropPlace there = drop_place_at(other, data, {40, 40}, {0, 0}, false);
  EXPECT_FALSE(there.same_document);
  EXPECT_EQ(choose_drop_action(other, there, f, false), kPasteRegionsFormat);
  // Onto a region of another worksheet: refused.
  text_region(other, 30);
  EXPECT_EQ(choose_drop_action(other, drop_place_at(other, data, {30, 34}, {0, 0}, false), f, false), kPasteNothing);
}

TEST_F(PasteActions, DropsOverALockedAreaAreRefused) {
  lock_rows(200, 260);
  drag_source().document = doc.get();
  drag_source().boxes = {shpBox(0, 0, 100, 20, 0, 0)};
  const ClipDataObject data = object_of({{drag_marker_format(), {}}, {clipboard_formats().regions, {0}}});
  const PasteFormats f = paste_formats_of(data, *doc);
  const DropPlace over = drop_place_at(*doc, data, {40, 210}, {0, 0}, false);
  EXPECT_TRUE(over.locked_overlap);
  EXPECT_EQ(choose_drop_action(*doc, over, f, true), kPasteNothing);
  EXPECT_EQ(drop_effect_of(kPasteNothing, true, true, doc.get()), DropEffect::none);
  EXPECT_FALSE(drop_place_at(*doc, data, {40, 400}, {0, 0}, false).locked_overlap);
}

// A dragged lock marker may not pass its partner: the area would lose its order.
TEST_F(PasteActions, AMarkerDropStaysOnItsSideOfItsPartner) {
  doc->set_cursor({8, 200});
  doc->tsSETLOCK_CMD();
  Lock* start = nullptr;
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (Lock* l = r->castToLock(); l != nullptr && l->is_start()) start = l;
  ASSERT_NE(start, nullptr);
  Lock* end = start->partner();
  ASSERT_NE(end, nullptr);
  drag_source().document = doc.get();
  drag_source().boxes = {shpBox(0, 0, 100, 7, 0, 0)};
  const ClipDataObject data = object_of({{drag_marker_format(), {}}, {clipboard_formats().lock_region, {0}}});
  const PasteFormats f = paste_formats_of(data, *doc);
  ASSERT_TRUE(f.lock_region);
  const int32_t end_top = end->getBox().top(), start_bottom = start->getBox().bottom();
  const int32_t height = start->getBox().bottom() - start->getBox().top();
  struct Case {
    Lock* marker;
    int32_t new_top;
    int action;
  };
  const Case cases[] = {
      {start, 40, kPasteMoveRegions},
      {start, end_top - height, kPasteMoveRegions},  // just touching its partner
      {start, end_top - height + 1, kPasteNothing},
      {start, end_top + 40, kPasteNothing},
      {end, start_bottom, kPasteMoveRegions},
      {end, start_bottom - 1, kPasteNothing},
      {end, 40, kPasteNothing},
      {end, 600, kPasteMoveRegions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.marker == start ? "start" : "end") + " to " + std::to_string(c.new_top));
    doc->set_current_region(c.marker);
    // Grabbed 3 units below the marker's top.
    const DropPlace place = drop_place_at(*doc, data, {300, c.new_top + 3}, {0, 3}, false);
    EXPECT_EQ(choose_drop_action(*doc, place, f, false), c.action);
  }
  doc->set_current_region(nullptr);
  EXPECT_EQ(choose_drop_action(*doc, drop_place_at(*doc, data, {300, 40}, {0, 0}, false), f, false), kPasteNothing)
      << "only the current marker moves";
}

// A region an e-book was delivered with.
class DeliveredText : public TextRegion {
 public:
  bool origional_handbook_region() const override { return true; }
};

TEST_F(PasteActions, AnEbookThatForbidsCopyingKeepsItsRegionsFromOtherWorksheets) {
  CTessaryDoc book_framework;
  docDocument book(false, &book_framework);
  book.set_win_type(1);
  auto* delivered = RegionObj<DeliveredText>::create();
  delivered->Attach(&book);
  delivered->insert_text("ab");
  delivered->setBox(shpBox(20, 100, 120, 116, 20, 100));
  book.insert_region(delivered, 1, false, false);
  book.set_current_region(delivered);
  drag_source().document = &book;
  drag_source().boxes = {shpBox(0, 0, 100, 16, 0, 0)};
  const ClipDataObject data = object_of({{drag_marker_format(), {}}, {clipboard_formats().regions, {0}}});
  const PasteFormats f = paste_formats_of(data, *doc);
  EXPECT_EQ(choose_drop_action(*doc, drop_place_at(*doc, data, {40, 300}, {0, 0}, false), f, false),
            kPasteRegionsFormat);
  body_fields_of(book).cancopy = 0;
  const DropPlace place = drop_place_at(*doc, data, {40, 300}, {0, 0}, false);
  EXPECT_TRUE(place.source_forbids_copying);
  EXPECT_EQ(choose_drop_action(*doc, place, f, false), kPasteNothing);
  reset_drag_source();
}

TEST_F(PasteActions, TheDropEffectFollowsTheSourcesProtection) {
  CTessaryDoc source_framework;
  docDocument source(false, &source_framework);
  struct Case {
    int protection;
    bool ctrl;
    DropEffect effect;
  };
  const Case cases[] = {
      {0, false, DropEffect::move}, {0, true, DropEffect::copy}, {3, false, DropEffect::none}, {2, false, DropEffect::move},
  };
  for (const Case& c : cases) {
    source.put_protected(c.protection);
    EXPECT_EQ(drop_effect_of(kPasteRegionsFormat, true, c.ctrl, &source), c.effect) << c.protection;
  }
  EXPECT_EQ(drop_effect_of(kPasteRegionsFormat, true, false, nullptr), DropEffect::move);
}

TEST_F(PasteActions, PasteSpecialOffersWhatSuitsThePlace) {
  auto names = [](const std::vector<PasteSpecialEntry>& entries) {
    std::vector<std::string> out;
    for (const PasteSpecialEntry& e : entries) out.push_back(e.name);
    return out;
  };
  PasteFormats f;
  f.plain_text = f.rich_text = f.bitmap = f.bitmap_region = true;
  const PastePlace free_space;
  EXPECT_EQ(names(paste_special_entries(free_space, f)),
            (std::vector<std::string>{"Bitmap Region", "Text", "Rtf", "StringVar", "Bitmap"}));
  f.numeric_text = true;
  f.regions = true;
  EXPECT_EQ(names(paste_special_entries(free_space, f)), (std::vector<std::string>{"Text", "Rtf", "Number", "Bitmap"}));

  TextRegion* text = text_region(*doc);
  doc->set_current_region(text);
  EXPECT_EQ(names(paste_special_entries(paste_place_at_cursor(*doc, text_object("1")), f)),
            (std::vector<std::string>{"Text", "Rtf"}));
  equation_with_placeholder(*doc);
  PastePlace in_eq = paste_place_at_cursor(*doc, text_object("1"));
  EXPECT_EQ(names(paste_special_entries(in_eq, f)), std::vector<std::string>{"Number"});
  in_eq.placeholder = nullptr;
  EXPECT_EQ(names(paste_special_entries(in_eq, f)), std::vector<std::string>{"StringVar"});
  // A region that is neither an equation nor text has no entries.
  PastePlace other;
  other.region = text;
  EXPECT_TRUE(paste_special_entries(other, f).empty());
}

TEST_F(PasteActions, PasteSpecialPastesTheChosenFormAndHtmlChangesNothing) {
  doc->move_limbo_cursor({40, 40}, 0);
  EXPECT_EQ(paste_special(*doc, text_object("plain words"), "HTML"), 0);
  EXPECT_EQ(regions(), 0u);
  ASSERT_EQ(undo_units().size(), 1u);  // the choice was carried out: an empty step
  EXPECT_EQ(paste_special(*doc, text_object("plain words"), "Text"), 1);
  EXPECT_EQ(regions(), 1u);
  EXPECT_EQ(doc->first_region()->region_type(), RK_TEXT);
  EXPECT_EQ(undo_units().size(), 2u);
}

TEST_F(PasteActions, TheHostClipboardCarriesPicturesAndFilesUnderStandardNames) {
  Clipboard clipboard;
  ClipDataSource source;
  source.CacheGlobalData(CF_DIB, {40, 0, 0, 0, 9});
  source.CacheGlobalData(CF_HDROP, make_drop_list({"/home/u/my sheet%.tsd", "/tmp/x"}));
  source.CacheGlobalData(CF_TEXT, text_bytes("t"));
  write_to_host_clipboard(source, clipboard);
  ASSERT_NE(clipboard.get(kDibHostFormatName), nullptr);
  EXPECT_EQ(*clipboard.get(kDibHostFormatName), (std::vector<uint8_t>{40, 0, 0, 0, 9}));
  const std::vector<uint8_t>* list = clipboard.get(kFileListHostFormatName);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::string(list->begin(), list->end()), "file:///home/u/my%20sheet%25.tsd\r\nfile:///tmp/x\r\n");
  const std::shared_ptr<const ClipDataSource> back = read_from_host_clipboard(clipboard);
  const ClipDataObject data(back);
  ASSERT_TRUE(data.IsDataAvailable(CF_DIB));
  EXPECT_EQ(data.GetGlobalData(CF_DIB)->bytes, (std::vector<uint8_t>{40, 0, 0, 0, 9}));
  EXPECT_EQ(data.GetGlobalData(CF_HDROP)->bytes, make_drop_list({"/home/u/my sheet%.tsd", "/tmp/x"}));
  EXPECT_EQ(clip_text(*data.GetGlobalData(CF_TEXT)), "t");
  // The standard names never become registered formats of their own.
  EXPECT_FALSE(data.IsDataAvailable(RegisterClipboardFormat(kFileListHostFormatName)));
}

TEST_F(PasteActions, FileAddressesOfOtherHostsOrDamagedOnesAreLeftOut) {
  struct Case {
    const char* list;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"file:///a/b.tsd\n", {"/a/b.tsd"}},
      {"# comment\r\nfile://localhost/x%41y\r\n", {"/xAy"}},
      {"FILE:/c\n", {"/c"}},
      {"file://server/share/a\nhttp://x/y\nfile:///bad%4\nfile:///nul%00x\nfile:///ok\n", {"/ok"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> block = drop_list_from_uri_list(c.list);
    if (c.names.empty())
      EXPECT_TRUE(block.empty()) << c.list;
    else
      EXPECT_EQ(block, make_drop_list(c.names)) << c.list;
  }
  EXPECT_TRUE(drop_list_from_uri_list("file:///" + std::string(1001, 'a')).empty());
}

}  // namespace
