// The seed corpus of the paste fuzz target: one medium per primitive, the first byte choosing
// it. With TS_WRITE_CLIP_SEEDS set the files are written again; otherwise each committed seed
// must still hold the medium it was made from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "bitmaps/dibitmap.h"
#include "clipboard/lock_region_records.h"
#include "treeserial/storage_objects.h"
#include "paste_fixture.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/text_region.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

const std::string kCorpus = TS_CLIP_SEED_CORPUS;

std::vector<uint8_t> seed_dib() {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 2;
  h.biHeight = 2;
  h.biPlanes = 1;
  h.biBitCount = 24;
  std::vector<uint8_t> b(sizeof h + 2 * ts_dibitmap::row_size(2, 24), 0x40);
  std::memcpy(b.data(), &h, sizeof h);
  return b;
}

using SeedCorpus = PasteTest;

TEST_F(SeedCorpus, EverySeedHoldsItsMedium) {
  auto* text = RegionObj<TextRegion>::create();
  text->Attach(doc.get());
  text->insert_text("seed text\rsecond line");
  text->setBox(shpBox(0, 0, 64, 16, 0, 0));
  const ClipMedium archived = archive_to_storage(*text, doc.get());
  text->destroy();
  auto* eq = RegionObj<eqRegion>::create();
  tree* define = buynode(nw::DEFINE);
  define->hangLeft(buytextnode(nw::NAME, "a"));
  define->hangRight(buytextnode(nw::NAME, "3"));
  eq->set_expression(define);
  const ClipMedium equation = archive_to_storage(*eq, doc.get());
  eq->destroy();
  auto* bitmap = RegionObj<BitmapRegion>::create();
  auto dib = std::make_unique<ts_dibitmap>();
  dib->create24(2, 2);
  bitmap->Init(std::move(dib), nullptr, 0);
  const ClipMedium picture = archive_to_storage(*bitmap, doc.get());
  bitmap->destroy();
  auto* include = RegionObj<Include>::create();
  const ClipMedium reference = archive_to_storage(*include, doc.get());
  include->destroy();
  const std::string plain = "1\t2\r\n3\t4";
  // A selected text region as a set, and a text holding an equation in both RTF forms.
  auto* member = RegionObj<TextRegion>::create();
  member->Attach(doc.get());
  member->insert_text("member");
  member->setBox(shpBox(0, 0, 64, 16, 0, 0));
  doc->insert_region(member, 1, false, false);
  member->setSelectState(2);
  doc->set_marked_run(member, member);
  const ClipMedium set = marked_regions_to_storage(*doc, false);
  auto* rich = RegionObj<TextRegion>::create();
  rich->Attach(doc.get());
  rich->insert_text("rich text");
  const int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, 0};
  rich->set_chrprop(0, 4, bold);
  auto* embedded = RegionObj<eqRegion>::create();
  embedded->set_expression(buytextnode(nw::NAME, "e"));
  rich->insert_equation(4, embedded);
  ClipMedium rich_text, own_rtf;
  render_region_data(*rich, doc.get(), RDK_RICH_TEXT, 0, rich_text);
  render_region_data(*rich, doc.get(), RDK_OWN_RTF, 0, own_rtf);
  rich->destroy();
  auto* object = new_ole_doc_item();
  const uint8_t object_bytes[] = {0xD0, 0xCF, 0x11, 0xE0, 0, 1, 2, 3};
  object->LoadFromLockBytes(sizeof object_bytes, object_bytes);
  object->setBox(shpBox(0, 0, 32, 24, 0, 0));
  const ClipMedium docitem = archive_to_storage(*object, doc.get());
  object->destroy();
  docDocument areas(false, &framework);
  areas.set_cursor({8, 100});
  areas.tsSETLOCK_CMD();
  Lock* marker = areas.first_region() != nullptr ? areas.first_region()->castToLock() : nullptr;
  ASSERT_NE(marker, nullptr);
  const std::vector<uint8_t> lock = lock_region_storage(*marker);
  const struct {
    const char* name;
    uint8_t chooser;
    std::vector<uint8_t> medium;
  } seeds[] = {
      {"text_region", 0, archived.bytes},
      {"equation_region", 1, equation.bytes},
      {"reference_region", 2, reference.bytes},
      {"bitmap_region", 4, picture.bytes},
      {"text_as_text", 6, std::vector<uint8_t>(plain.begin(), plain.end())},
      {"dib", 7, seed_dib()},
      {"drop_list", 8, make_drop_list({"/w/sheet.tsd", "/w/book.hbk"})},
      {"text_into_text", 9, {'a', 'b', 0}},
      {"metafile_picture", 10, make_metafile_picture(8, 100, 100, {1, 0, 9, 0})},
      {"regions", 11, set.bytes},
      {"rich_text", 12, rich_text.bytes},
      {"own_rtf", 13, own_rtf.bytes},
      {"docitem_region", 14, docitem.bytes},
      {"lock_region", 15, lock},
  };
  const bool write = std::getenv("TS_WRITE_CLIP_SEEDS") != nullptr;
  for (const auto& s : seeds) {
    const std::string path = kCorpus + "/" + s.name;
    if (write) {
      std::ofstream out(path, std::ios::binary);
      out.put(static_cast<char>(s.chooser));
      out.write(reinterpret_cast<const char*>(s.medium.data()), static_cast<std::streamsize>(s.medium.size()));
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << path;
    const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0], s.chooser) << s.name;
    EXPECT_EQ(std::vector<uint8_t>(stored.begin() + 1, stored.end()), s.medium) << s.name;
  }
}

}  // namespace
