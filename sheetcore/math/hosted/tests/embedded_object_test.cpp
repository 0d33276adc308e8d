// Embedded objects read from their stored bytes: the kind, the cached picture that draws them,
// a packaged file; kept byte for byte through writing and reading the worksheet record. Their
// verbs: "&Open" where a program can open them (what a double click runs), else none.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "draw_testing/recording_context.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/program_services.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/embedded_object_contents.h"

namespace {

std::vector<uint8_t> fixture_bytes(const char* name) {
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

struct ReleasedOle {
  void operator()(docRegion* r) const {
    if (r != nullptr) r->Release();
  }
};

std::unique_ptr<docRegion, ReleasedOle> ole_written_and_read(const COleDocItem& item, uint16_t generation) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  {
    tsArchive ar(file.get());
    ar.Write_Header(generation);
    ar << static_cast<const tsObject*>(&item);
  }
  file->Rewind();
  tsArchive ar(file.get());
  if (!ar.Read_Header()) return nullptr;
  return std::unique_ptr<docRegion, ReleasedOle>(
      static_cast<docRegion*>(ar.ReadObject(&docRegion::tsclassdocRegion)));
}

TEST(EmbeddedObject, KindAndPictureComeFromTheStoredBytes) {
  const std::vector<uint8_t> bytes = fixture_bytes("word_object.bin");
  ASSERT_FALSE(bytes.empty());
  const EmbeddedObjectContents c = read_embedded_object(bytes.data(), bytes.size());
  ASSERT_FALSE(c.storage.empty());
  EXPECT_EQ(c.storage.size(), bytes.size() - 12);
  EXPECT_EQ(c.class_id, "{00020906-0000-0000-C000-000000000046}");
  EXPECT_EQ(c.user_type, "Document");
  EXPECT_EQ(c.prog_id, "Word.Document.8");
  ASSERT_NE(c.bitmap, nullptr);
  EXPECT_EQ(c.bitmap->Width(), 3u);
  EXPECT_EQ(c.bitmap->Height(), 2u);
  // Rows are stored bottom first: row 1 holds the top row's red, green, blue.
  ASSERT_NE(c.bitmap->LockBitmap(), nullptr);
  EXPECT_EQ(c.bitmap->GetPixelRGBQ(0, 1), 0x0000FFu);
  EXPECT_EQ(c.bitmap->GetPixelRGBQ(2, 1), 0xFF0000u);
  EXPECT_EQ(c.bitmap->GetPixelRGBQ(1, 0), 0x3C3228u);
  c.bitmap->UnlockBitmap();
  EXPECT_EQ(c.picture_width, 2000);
  EXPECT_EQ(c.picture_height, 1000);
  EXPECT_EQ(c.metafile, nullptr);
  EXPECT_TRUE(c.package_label.empty());
}

TEST(EmbeddedObject, PackagedFilesGiveTheirBytesAndLabel) {
  const std::vector<uint8_t> bytes = fixture_bytes("package_object.bin");
  const EmbeddedObjectContents c = read_embedded_object(bytes.data(), bytes.size());
  EXPECT_EQ(c.prog_id, "Package");
  EXPECT_EQ(c.package_label, "notes.txt");
  const std::string text = "hello from a packaged file\n";
  EXPECT_EQ(c.native_data, std::vector<uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(c.bitmap, nullptr);
}

TEST(EmbeddedObject, DamagedBytesGiveWhatCanBeRead) {
  const std::vector<uint8_t> good = fixture_bytes("word_object.bin");
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool storage;
  };
  std::vector<Case> cases{
      {"nothing", {}, false},
      {"no compound file", std::vector<uint8_t>(600, 0x41), false},
      {"signature only", std::vector<uint8_t>(good.begin() + 12, good.begin() + 20), false},
      {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 300), false},
  };
  // A presentation whose data size runs past its stream: no picture, the kind still read.
  std::vector<uint8_t> long_picture = good;
  // The presentation starts with its format (a standard one: 8) and no target device; its data
  // size follows six more fields.
  const uint8_t start[] = {0xFF, 0xFF, 0xFF, 0xFF, 8, 0, 0, 0, 4, 0, 0, 0};
  auto at = std::search(long_picture.begin(), long_picture.end(), start, start + sizeof start);
  ASSERT_NE(at, long_picture.end());
  ASSERT_EQ(*(at + 36), 64);  // header 40 + two rows of 12
  *(at + 39) = 0x7F;
  cases.push_back({"picture size too large", long_picture, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EmbeddedObjectContents read = read_embedded_object(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(!read.storage.empty(), c.storage);
    EXPECT_EQ(read.bitmap, nullptr);
  }
  const EmbeddedObjectContents kind_only = read_embedded_object(long_picture.data(), long_picture.size());
  EXPECT_EQ(kind_only.prog_id, "Word.Document.8");
}

TEST(EmbeddedObject, ReopenedObjectsKeepTheirBytesAndDrawTheirPicture) {
  const std::vector<uint8_t> bytes = fixture_bytes("word_object.bin");
  for (uint16_t generation : kWriterGenerations) {
    SCOPED_TRACE(generation);
    std::unique_ptr<COleDocItem, ReleasedOle> item(new_ole_doc_item());
    item->set_object_bytes(bytes);
    item->setBox(shpBox(0, 0, 30, 20, 0, 10));
    auto back = ole_written_and_read(*item, generation);
    auto* ole = dynamic_cast<COleDocItem*>(back.get());
    ASSERT_NE(ole, nullptr);
    EXPECT_EQ(ole->object_bytes(), bytes);
    RecordingContext rec;
    ole->show(&rec);
    ASSERT_EQ(rec.of("draw_dibitmap").size(), 1u);
    EXPECT_EQ(rec.of("draw_dibitmap")[0].args, (std::vector<int32_t>{0, 0}));
    EXPECT_TRUE(rec.of("dspPolyline").empty());
  }
}

TEST(EmbeddedObject, DoubleClicksGoToTheOpenerOfTheAttachedHost) {
  COleDocItem* opened = nullptr;
  HeadlessApplicationHost program;
  program_services_of(program)->embedded_objects.open = [&](COleDocItem& item) { opened = &item; };
  std::unique_ptr<COleDocItem, ReleasedOle> item(new_ole_doc_item());
  {
    // Another program's host lends no opener.
    HeadlessApplicationHost other;
    ScopedApplicationHost attached(other);
    item->dblclick({1, 1});
    EXPECT_EQ(opened, nullptr);
  }
  ScopedApplicationHost attached(program);
  item->dblclick({1, 1});
  EXPECT_EQ(opened, item.get());
}

// The program's answers, as a test lends them in the host it attaches.
struct OpeningHooks {
  bool can_open = false;
  int opened = 0;
  HeadlessApplicationHost program;
  ScopedApplicationHost attached{program};
  OpeningHooks(bool opener, bool query) {
    EmbeddedObjectWindows& windows = program_services_of(program)->embedded_objects;
    if (opener) windows.open = [this](COleDocItem&) { ++opened; };
    if (query) windows.can_open = [this](const COleDocItem&) { return can_open; };
  }
};

TEST(EmbeddedObjectVerbs, OpenIsOfferedOnlyWhereAProgramCanOpenTheObject) {
  const std::vector<uint8_t> word = fixture_bytes("word_object.bin");
  struct Case {
    const char* name;
    bool opener, query, can_open;
    std::vector<uint8_t> bytes;
    const char* text;
    bool greyed;
  } cases[] = {
      {"openable", true, true, true, word, "Open Document &Object", false},
      {"no program for the kind", true, true, false, word, "Document &Object", true},
      {"no window layer", false, false, false, word, "Document &Object", true},
      {"a query but no opener", false, true, true, word, "Document &Object", true},
      {"openable, no type", true, true, true, {}, "Open &Object", false},
      {"unreadable, not openable", true, true, false, std::vector<uint8_t>(64, 0x41), "&Object", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningHooks hooks(c.opener, c.query);
    hooks.can_open = c.can_open;
    std::unique_ptr<COleDocItem, ReleasedOle> item(new_ole_doc_item());
    item->set_object_bytes(c.bytes);

    ContextMenu menu;
    EXPECT_EQ(item->AddToContextMenu(menu, {1, 1}), 1);
    ASSERT_EQ(menu.items.size(), 2u);
    EXPECT_TRUE(menu.items[0].is_separator());
    const ContextMenuItem& entry = menu.items[1];
    EXPECT_FALSE(entry.is_popup());
    EXPECT_EQ(entry.text, c.text);
    EXPECT_EQ(entry.command, kObjectVerbFirst);
    EXPECT_EQ(entry.greyed, c.greyed);

    // The entry's command does what a double click does, and only when it is offered.
    EXPECT_EQ(item->DoContextMenuAction(entry.command), 1);
    EXPECT_EQ(hooks.opened, c.greyed ? 0 : 1);
  }
}

TEST(EmbeddedObjectVerbs, OnlyTheOfferedVerbRuns) {
  OpeningHooks hooks(true, true);
  hooks.can_open = true;
  std::unique_ptr<COleDocItem, ReleasedOle> item(new_ole_doc_item());
  const ObjectVerbs verbs = item->object_verbs();
  ASSERT_EQ(verbs.verbs.size(), 1u);
  EXPECT_EQ(verbs.verbs[0].verb, 0);
  EXPECT_EQ(verbs.verbs[0].name, "&Open");
  EXPECT_FALSE(item->run_object_verb(1));
  EXPECT_FALSE(item->run_object_verb(-2));
  EXPECT_EQ(item->DoContextMenuAction(kObjectVerbFirst + 1), 1) << "a verb command is the object's";
  EXPECT_EQ(item->DoContextMenuAction(kObjectVerbLast + 1), 0);
  EXPECT_EQ(item->DoContextMenuAction(12000), 0);
  EXPECT_EQ(hooks.opened, 0);
  EXPECT_TRUE(item->run_object_verb(0));
  EXPECT_EQ(hooks.opened, 1);
  // The answer is asked anew: a program gone since greys the entry.
  hooks.can_open = false;
  EXPECT_FALSE(item->run_object_verb(0));
  EXPECT_TRUE(item->object_verbs().verbs.empty());
  EXPECT_EQ(hooks.opened, 1);
}

TEST(EmbeddedObjectVerbs, RegionsOfOtherKindsAreNoEmbeddedObjects) {
  std::unique_ptr<COleDocItem, ReleasedOle> item(new_ole_doc_item());
  EXPECT_EQ(ole_doc_item_of_region(item.get()), item.get());
  std::unique_ptr<docRegion, ReleasedOle> plain(RegionObj<docRegion>::create());
  EXPECT_EQ(ole_doc_item_of_region(plain.get()), nullptr);
  EXPECT_EQ(ole_doc_item_of_region(nullptr), nullptr);
}

}  // namespace
