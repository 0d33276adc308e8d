#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "treeserial/storage_objects.h"
#include "paste_fixture.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "records/record_file.h"
#include "sheetcore/wrapped_storage.h"
#include "sheetmath/doc_item.h"

namespace {

class PasteRegions : public PasteTest {
 protected:
  // A text region archived as the clipboard carries it.
  ClipMedium archived_text(const std::string& chars) {
    auto* text = RegionObj<TextRegion>::create();
    text->Attach(doc.get());
    text->insert_text(chars);
    text->setBox(shpBox(0, 0, 64, 16, 0, 0));
    ClipMedium m = archive_to_storage(*text, doc.get());
    text->destroy();
    return m;
  }
};

TEST_F(PasteRegions, ArchivedTextRegionLandsInTheBox) {
  const ClipDataObject data = single_format_object(clipboard_formats().text_region, archived_text("kept"));
  ASSERT_EQ(paste_text_region_format(*doc, data, shpBox(40, 80, 120, 96, 40, 80)), 1);
  ASSERT_EQ(regions(), 1u);
  auto* text = dynamic_cast<TextRegion*>(doc->first_region());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "kept");
  // Laid out, the text keeps its baseline at the box's alignment point.
  EXPECT_EQ(text->getBox().alignPtY(), 80);
  EXPECT_EQ(doc->current_region(), text);
  EXPECT_EQ(undo_units().size(), 1u);
}

TEST_F(PasteRegions, ArchivedTextRegionRefusedOverALockedArea) {
  lock_rows(100, 200);
  const ClipDataObject data = single_format_object(clipboard_formats().text_region, archived_text("no"));
  EXPECT_EQ(paste_text_region_format(*doc, data, shpBox(40, 120, 120, 136, 40, 120)), 0);
  EXPECT_EQ(regions(), 0u);
  EXPECT_TRUE(undo_units().empty());
}

TEST_F(PasteRegions, ARegionOfAnotherKindIsRefusedBeforeAnythingIsMade) {
  // A text region offered under every other archived region format.
  const ClipMedium text = archived_text("wrong kind");
  const ClipboardFormats& f = clipboard_formats();
  const int32_t live = sheetcore_live_objects();
  const struct {
    const char* name;
    ClipFormat format;
    int (*paste)(const ClipDataObject&, docDocument&, int32_t, int32_t);
  } cases[] = {
      {"equation", f.equation_region, &paste_equation_region_format},
      {"reference", f.reference_region, &paste_reference_region_format},
      {"collapsed", f.collapsed_area, &paste_collapsed_area_format},
      {"bitmap", f.bitmap_region, &paste_bitmap_region_format},
      {"picture", f.metafile_region, &paste_picture_region_format},
      {"embedded object", f.docitem_region, &paste_docitem_region_format},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.paste(single_format_object(c.format, text), *doc, 0, 0), 0) << c.name;
    EXPECT_EQ(sheetcore_live_objects(), live) << c.name << ": no object was made";
  }
  EXPECT_EQ(regions(), 0u);
  EXPECT_TRUE(undo_units().empty());
}

TEST_F(PasteRegions, DamagedStoragesPasteNothing) {
  ClipMedium good = archived_text("abc");
  ClipMedium cut = good;
  cut.bytes.resize(cut.bytes.size() / 2);
  ClipMedium noise{ClipMediumKind::storage, std::vector<uint8_t>(600, 0x5A)};
  for (const ClipMedium& m : {cut, noise, ClipMedium{ClipMediumKind::storage, {}}}) {
    EXPECT_EQ(paste_text_region_format(*doc, single_format_object(clipboard_formats().text_region, m),
                                       shpBox(0, 0, 8, 8, 0, 0)), 0);
  }
  EXPECT_EQ(regions(), 0u);
}

TEST_F(PasteRegions, DamagedEmbeddedObjectsPasteNothing) {
  auto* item = new_ole_doc_item();
  const std::vector<uint8_t> bytes(700, 0x3C);
  item->LoadFromLockBytes(static_cast<uint32_t>(bytes.size()), bytes.data());
  item->setBox(shpBox(0, 0, 50, 40, 0, 0));
  const ClipMedium good = archive_to_storage(*item, doc.get());
  item->destroy();
  const ClipFormat format = clipboard_formats().docitem_region;
  const int32_t live = sheetcore_live_objects();
  // Cut inside the object's block, noise, no bytes, and the right bytes under another medium.
  ClipMedium cut = good;
  cut.bytes.resize(cut.bytes.size() - 200);
  const ClipMedium noise{ClipMediumKind::storage, std::vector<uint8_t>(600, 0x5A)};
  const ClipMedium wrong_medium{ClipMediumKind::global, good.bytes};
  for (const ClipMedium& m : {cut, noise, ClipMedium{ClipMediumKind::storage, {}}, wrong_medium}) {
    EXPECT_EQ(paste_docitem_region_format(single_format_object(format, m), *doc, 0, 0), 0);
    EXPECT_EQ(sheetcore_live_objects(), live) << "nothing left behind";
  }
  EXPECT_EQ(paste_docitem_region_format(text_object("no object"), *doc, 0, 0), 0) << "format missing";
  EXPECT_EQ(regions(), 0u);
  EXPECT_TRUE(undo_units().empty());

  // A picture block that does not hold a whole bitmap is passed over: the object shows its frame.
  auto source = std::make_shared<ClipDataSource>();
  source->CacheData(format, good);
  source->CacheGlobalData(CF_DIB, std::vector<uint8_t>(30, 0x28));
  ASSERT_EQ(paste_docitem_region_format(ClipDataObject(source), *doc, 8, 8), 1);
  auto* pasted = dynamic_cast<COleDocItem*>(doc->first_region());
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->object_bytes(), bytes);
  EXPECT_EQ(pasted->picture(), nullptr);
}

// A set of one text region: moved so its corner is on the target, refused over a locked area.
int read_one_text_region(tsArchive& ar, docDocument& doc, shpPoint target) {
  auto* r = static_cast<docRegion*>(ar.ReadObject(&TextRegion::tsclassTextRegion));
  if (r == nullptr) return 0;
  const shpBox b = r->getBox();
  r->setBox(shpBox(target.x, target.y, target.x + b.width(), target.y + b.height(), target.x, target.y));
  if (doc.locked_areas().overlaps_locked({r->getBox()}, {0, 0}) != 0) {
    r->destroy();
    return 0;
  }
  doc.insert_region(r, 1, false, false);
  r->setSelectState(2);
  return 1;
}

TEST_F(PasteRegions, ARegionSetPastedAloneBecomesCurrent) {
  const ClipDataObject data = single_format_object(clipboard_formats().regions, archived_text("set"));
  set_marked_regions_reader(nullptr);
  EXPECT_EQ(paste_regions_format(*doc, data, 0, 0), 0) << "no reader for the set";
  set_marked_regions_reader(&read_one_text_region);
  ASSERT_EQ(paste_regions_format(*doc, data, 48, 64), 1);
  ASSERT_EQ(regions(), 1u);
  docRegion* r = doc->first_region();
  EXPECT_EQ(r->getBox().alignPtY(), 64);
  EXPECT_EQ(doc->current_region(), r);
  EXPECT_EQ(r->getSelectState(), 0);
  const unsigned long tag = r->get_region_tag();
  ASSERT_EQ(paste_regions_format(*doc, data, 48, 400), 1);
  EXPECT_GT(doc->last_region()->get_region_tag(), tag) << "a fresh tag for each pasted region";
}

// The "Regions" format as Copy makes it: the marked-regions record of the selection.
TEST_F(PasteRegions, MarkedRegionsRecordPastesEveryRegionMovedToThePoint) {
  docDocument source(false, &framework);
  for (const int32_t top : {32, 96, 300}) {
    auto* text = RegionObj<TextRegion>::create();
    text->Attach(&source);
    text->insert_text("t" + std::to_string(top));
    text->setBox(shpBox(40, top, 104, top + 16, 40, top));
    source.insert_region(text, 1, false, false);
    if (top != 300) text->setSelectState(2);
  }
  source.set_marked_run(source.first_region(), docDocument::next_region(source.first_region()));
  const ClipDataObject data = single_format_object(clipboard_formats().regions, marked_regions_to_storage(source, false));
  const size_t units = undo_units().size();
  ASSERT_EQ(paste_regions_format(*doc, data, 200, 400), 1);
  ASSERT_EQ(regions(), 2u);
  std::vector<docRegion*> pasted;
  doc->get_all_regions(pasted);
  // The text regions keep their baselines there; their tops follow their first lines.
  EXPECT_EQ(pasted[0]->getBox().left(), 200);
  EXPECT_EQ(pasted[0]->getBox().alignPtY(), 400);
  EXPECT_EQ(pasted[1]->getBox().alignPtY(), 464) << "the set keeps its layout";
  EXPECT_EQ(static_cast<TextRegion*>(pasted[1])->text(), "t96");
  EXPECT_EQ(undo_units().size(), units + 2);

  // The whole worksheet's set; and one landing on a locked area is refused whole.
  const ClipDataObject all = single_format_object(clipboard_formats().regions, marked_regions_to_storage(source, true));
  lock_rows(900, 1000);
  EXPECT_EQ(paste_regions_format(*doc, all, 200, 950), 0);
  EXPECT_EQ(regions(), 2u);
  ASSERT_EQ(paste_regions_format(*doc, all, 200, 1200), 1);
  EXPECT_EQ(regions(), 5u);
  // A storage holding a single region is no set: refused by its class.
  EXPECT_EQ(paste_regions_format(*doc, single_format_object(clipboard_formats().regions, archived_text("one")), 0, 0),
            0);
  EXPECT_EQ(regions(), 5u);
}

TEST_F(PasteRegions, ARegionSetOverALockedAreaPastesNothing) {
  set_marked_regions_reader(&read_one_text_region);
  lock_rows(100, 200);
  const ClipDataObject data = single_format_object(clipboard_formats().regions, archived_text("set"));
  EXPECT_EQ(paste_regions_format(*doc, data, 0, 150), 0);
  EXPECT_EQ(regions(), 0u);
  const ClipDataObject garbage =
      single_format_object(clipboard_formats().regions, {ClipMediumKind::storage, std::vector<uint8_t>(64, 7)});
  EXPECT_EQ(paste_regions_format(*doc, garbage, 0, 0), 0);
}

// A packed bitmap: header, `colours` table entries, rows of a 24-bit or 8-bit image.
std::vector<uint8_t> dib(int32_t w, int32_t h, uint16_t bits, uint32_t colours) {
  BITMAPINFOHEADER hdr{};
  hdr.biSize = sizeof hdr;
  hdr.biWidth = w;
  hdr.biHeight = h;
  hdr.biPlanes = 1;
  hdr.biBitCount = bits;
  hdr.biClrUsed = colours;
  const uint32_t row = ts_dibitmap::row_size(static_cast<uint32_t>(w), bits);
  std::vector<uint8_t> b(sizeof hdr + colours * 4 + row * static_cast<uint32_t>(h), 0);
  std::memcpy(b.data(), &hdr, sizeof hdr);
  return b;
}

TEST_F(PasteRegions, DibBecomesABitmapRegionOnlyWhenItFitsItsBlock) {
  std::vector<uint8_t> short_table = dib(2, 2, 8, 256);
  short_table.resize(sizeof(BITMAPINFOHEADER) + 16);  // the colour table runs past the block
  std::vector<uint8_t> short_header = dib(2, 2, 24, 0);
  short_header.resize(20);
  std::vector<uint8_t> short_rows = dib(4, 4, 24, 0);
  short_rows.pop_back();
  for (const auto& bad : {short_table, short_header, short_rows, std::vector<uint8_t>{}}) {
    EXPECT_EQ(paste_dib_as_bitmap_region(single_format_object(CF_DIB, {ClipMediumKind::global, bad}), *doc, 0, 0), 0);
  }
  EXPECT_EQ(regions(), 0u);
  ASSERT_EQ(paste_dib_as_bitmap_region(single_format_object(CF_DIB, {ClipMediumKind::global, dib(3, 2, 24, 0)}),
                                       *doc, 16, 24), 1);
  auto* bitmap = dynamic_cast<BitmapRegion*>(doc->first_region());
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bitmap->GetDIB(), nullptr);
  EXPECT_EQ(bitmap->GetDIB()->Width(), 3u);
  EXPECT_EQ(undo_units().size(), 1u);
}

// ---- rich text through the reader seam
bool insert_plain(TextRegion& region, const std::string& rtf, int32_t start, int32_t end) {
  region.replace_range(static_cast<size_t>(start), static_cast<size_t>(end), rtf);
  return true;
}
bool insert_throws(TextRegion&, const std::string&, int32_t, int32_t) { throw std::runtime_error("bad rtf"); }
bool insert_refuses(TextRegion&, const std::string&, int32_t, int32_t) { return false; }

TEST_F(PasteRegions, RichTextMakesOneRegionWithOneUndoUnit) {
  set_rtf_inserter(&insert_plain);
  std::vector<uint8_t> rtf{'r', 't', 'f', 0};
  const ClipDataObject data = single_format_object(clipboard_formats().rich_text, {ClipMediumKind::global, rtf});
  ASSERT_EQ(paste_rtf_as_text_region(*doc, data, shpBox(8, 8, 80, 24, 8, 8)), 1);
  ASSERT_EQ(regions(), 1u);
  auto* text = dynamic_cast<TextRegion*>(doc->first_region());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "rtf");
  ASSERT_EQ(undo_units().size(), 1u) << "only the region's creation is recorded";
  EXPECT_EQ(paste_rtf_into_text(data, *text, 1, 2), 1);
  EXPECT_EQ(text->text(), "rrtff");
  EXPECT_EQ(paste_rtf_into_text(data, *text, 4, 99), 0) << "a range past the text";
}

// The text region's own import, as installed by default.
TEST_F(PasteRegions, RichTextIsReadWithItsRuns) {
  const std::string rtf = "{\\rtf1\\ansi {\\b bold} plain\\par}";
  std::vector<uint8_t> bytes(rtf.begin(), rtf.end());
  bytes.push_back(0);
  const ClipDataObject data = single_format_object(clipboard_formats().rich_text, {ClipMediumKind::global, bytes});
  ASSERT_EQ(paste_rtf_as_text_region(*doc, data, shpBox(8, 8, 80, 24, 8, 8)), 1);
  auto* text = dynamic_cast<TextRegion*>(doc->first_region());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "bold plain\r");
  EXPECT_EQ(undo_units().size(), 1u);
  // Over a range: the range goes, the runs come in; text that reads as nothing leaves it.
  ASSERT_EQ(paste_rtf_into_text(data, *text, 0, 4), 1);
  EXPECT_EQ(text->text(), "bold plain\r plain\r");
  const ClipDataObject empty = single_format_object(clipboard_formats().rich_text, {ClipMediumKind::global, {'{', '}', 0}});
  EXPECT_EQ(paste_rtf_into_text(empty, *text, 0, 4), 0);
  EXPECT_EQ(text->text(), "bold plain\r plain\r");
  int values[9];
  text->chrprops().range_chrprops(4, values, 0, 1);
  EXPECT_EQ(values[3], 1) << "the range keeps its runs";
  EXPECT_EQ(undo_units().size(), 2u) << "the paste into the text is one step, the refused one none";

  // A blocked undo manager stays blocked through the paste.
  framework.undo_manager().Enable(false);
  ASSERT_EQ(paste_rtf_into_text(data, *text, 0, 0), 1);
  EXPECT_TRUE(framework.undo_manager().blocked());
  framework.undo_manager().Enable(true);
  ASSERT_EQ(paste_rtf_into_text(data, *text, 0, 0), 1);
  EXPECT_FALSE(framework.undo_manager().blocked());
}

TEST_F(PasteRegions, RichTextFailuresAreReportedAndLeaveNoRegion) {
  std::vector<uint8_t> rtf{'x', 0};
  const ClipDataObject data = single_format_object(clipboard_formats().rich_text, {ClipMediumKind::global, rtf});
  const ClipDataObject no_rtf = single_format_object(CF_TEXT, {ClipMediumKind::global, rtf});
  ASSERT_EQ(paste_text_as_text_region(no_rtf, *doc, 0, 0), 1);
  auto* text = dynamic_cast<TextRegion*>(doc->first_region());
  ASSERT_NE(text, nullptr);
  const struct {
    const char* why;
    RtfInserter inserter;
  } cases[] = {{"no reader", nullptr}, {"the reader throws", &insert_throws}, {"the reader refuses", &insert_refuses}};
  for (const auto& c : cases) {
    set_rtf_inserter(c.inserter);
    EXPECT_EQ(paste_rtf_as_text_region(*doc, data, shpBox(0, 100, 80, 116, 0, 100)), 0) << c.why;
    EXPECT_EQ(paste_rtf_into_text(data, *text, 0, 0), 0) << c.why;
  }
  set_rtf_inserter(&insert_plain);
  EXPECT_EQ(paste_rtf_into_text(no_rtf, *text, 0, 0), 0) << "format missing";
  EXPECT_EQ(regions(), 1u);
  EXPECT_EQ(text->text(), "x");
  EXPECT_EQ(undo_units().size(), 1u);
}

// ---- the own RTF: a record file in a storage
bool insert_record_file(TextRegion& region, TSRY_FILE& file, int32_t start, int32_t end) {
  const std::string bytes(reinterpret_cast<const char*>(file.block), file.length);
  region.replace_range(static_cast<size_t>(start), static_cast<size_t>(end), bytes);
  return true;
}
bool insert_record_file_throws(TextRegion&, TSRY_FILE&, int32_t, int32_t) { throw std::runtime_error("bad"); }

ClipDataObject own_rtf_object(const std::string& contents) {
  tsWrappedIStorage storage;
  storage.Write(contents.data(), static_cast<uint32_t>(contents.size()), "");
  return single_format_object(clipboard_formats().own_rtf, {ClipMediumKind::storage, storage.DetachIStorage()});
}

TEST_F(PasteRegions, OwnRtfArrivesAsARecordFileInAStorage) {
  set_own_rtf_inserter(&insert_record_file);
  const ClipDataObject data = own_rtf_object("{\\rtf1 own}");
  ASSERT_EQ(paste_tsry_rtf_as_text_region(*doc, data, shpBox(8, 8, 80, 24, 8, 8)), 1);
  auto* text = dynamic_cast<TextRegion*>(doc->first_region());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "{\\rtf1 own}");
  EXPECT_EQ(doc->current_region(), text);
  EXPECT_EQ(undo_units().size(), 1u);
  ASSERT_EQ(paste_tsry_rtf_into_text(data, *text, 0, text->get_size()), 1);
  EXPECT_EQ(text->text(), "{\\rtf1 own}");

  set_own_rtf_inserter(&insert_record_file_throws);
  EXPECT_EQ(paste_tsry_rtf_as_text_region(*doc, data, shpBox(8, 200, 80, 216, 8, 200)), 0);
  EXPECT_EQ(paste_tsry_rtf_into_text(data, *text, 0, 0), 0);
  set_own_rtf_inserter(&insert_record_file);
  EXPECT_EQ(paste_tsry_rtf_into_text(own_rtf_object(""), *text, 0, 0), 0) << "an empty stream";
  const ClipDataObject not_storage =
      single_format_object(clipboard_formats().own_rtf, {ClipMediumKind::storage, std::vector<uint8_t>(100, 1)});
  EXPECT_EQ(paste_tsry_rtf_into_text(not_storage, *text, 0, 0), 0);
  EXPECT_EQ(regions(), 1u);
  EXPECT_EQ(undo_units().size(), 2u) << "the creation and the one paste into the text";
}

// ---- dropped files
struct Opened {
  std::vector<std::pair<std::string, bool>> files;
};
void record_open(const std::string& path, bool ebook, void* context) {
  static_cast<Opened*>(context)->files.emplace_back(path, ebook);
}

TEST(DroppedFiles, WorksheetsAndEbooksOpenByExtension) {
  const std::vector<std::string> names = {"/d/a.TSD", ".tsd", "/d/b.brx", "/d/c.Tst", "/d/d.hbk",
                                          "/d/e.txt", "/d/tsd", std::string(1001, 'x') + ".tsd"};
  Opened opened;
  const ClipDataObject data = single_format_object(CF_HDROP, {ClipMediumKind::global, make_drop_list(names)});
  EXPECT_EQ(open_dropped_files(data, &record_open, &opened), 4);
  const std::vector<std::pair<std::string, bool>> expected = {
      {"/d/a.TSD", false}, {"/d/b.brx", false}, {"/d/c.Tst", false}, {"/d/d.hbk", true}};
  EXPECT_EQ(opened.files, expected);
}

TEST(DroppedFiles, UnterminatedListAndMissingFormat) {
  Opened opened;
  const std::string raw = "/x/last.tsd";  // no terminator at all
  const ClipDataObject data =
      single_format_object(CF_HDROP, {ClipMediumKind::global, std::vector<uint8_t>(raw.begin(), raw.end())});
  EXPECT_EQ(open_dropped_files(data, &record_open, &opened), 1);
  EXPECT_EQ(open_dropped_files(single_format_object(CF_TEXT, {}), &record_open, &opened), 0);
}

}  // namespace

namespace {

class PastePictures : public PasteTest {};

TEST_F(PastePictures, MetafilePictureBecomesAMetafileRegion) {
  const std::vector<uint8_t> bits = {1, 0, 9, 0, 0, 3, 0x11, 0x22};
  const ClipDataObject data =
      single_format_object(CF_METAFILEPICT, {ClipMediumKind::metafile, make_metafile_picture(8, 2540, 1270, bits)});
  ASSERT_EQ(paste_metafile_as_picture(data, *doc, 24, 40), 1);
  auto* picture = dynamic_cast<MetafileRegion*>(doc->first_region());
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->metafile(), nullptr);
  EXPECT_EQ(picture->metafile()->bits(), bits);
  EXPECT_EQ(picture->metafile()->width(), 2540);
  EXPECT_EQ(picture->metafile()->map_mode(), 8);
  EXPECT_EQ(undo_units().size(), 1u);
}

TEST_F(PastePictures, ShortOrNegativeMetafilePicturesAreRefused) {
  const std::vector<std::vector<uint8_t>> bad = {
      {}, {8, 0, 0, 0, 1, 0}, make_metafile_picture(8, 10, 10, {}), make_metafile_picture(8, -1, 10, {1, 2})};
  for (const auto& b : bad)
    EXPECT_EQ(paste_metafile_as_picture(single_format_object(CF_METAFILEPICT, {ClipMediumKind::metafile, b}), *doc, 0, 0), 0);
  EXPECT_EQ(paste_metafile_as_picture(text_object("x"), *doc, 0, 0), 0);
  EXPECT_EQ(regions(), 0u);
}

}  // namespace
