// Worksheet files at document level: the header forms, refused generations and files, the
// generation being serialised, rescaling between grid units, and failed saves.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "docfile_fixture.h"
#include "sheetcore/picture_regions.h"
#include "platform/windows_path.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/legacy_body.h"
#include "sheetcore/picture_serial.h"
#include "sheetcore/serial_faults.h"
#include "sheetcore/wrapped_files.h"
#include "sheetcore/tessary_doc.h"

namespace {

std::vector<uint8_t> concat(const std::string& head, const std::vector<uint8_t>& bytes, size_t from) {
  std::vector<uint8_t> out(head.begin(), head.end());
  out.insert(out.end(), bytes.begin() + static_cast<long>(from), bytes.end());
  return out;
}

std::unique_ptr<docDocument> two_regions(CTessaryDoc& framework) {
  auto doc = std::make_unique<docDocument>(false, &framework);
  doc->insert_region(test_region(32, 32, 96, 64, "a"), 0, false, false);
  doc->insert_region(test_region(32, 96, 160, 128, "b"), 0, false, false);
  return doc;
}

int32_t read_failure(BodyTest* test, std::unique_ptr<docDocument> (BodyTest::*open)(const std::vector<uint8_t>&),
                     const std::vector<uint8_t>& bytes) {
  try {
    (test->*open)(bytes);
  } catch (const WorksheetArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::genericException);
    return e.serial_code;
  }
  return -1;
}

class FileTest : public BodyTest {
 public:
  using BodyTest::open;
  int32_t failure(const std::vector<uint8_t>& bytes) { return read_failure(this, &FileTest::open, bytes); }
};

TEST_F(FileTest, HeaderFormsChooseTheReader) {
  auto doc = two_regions(framework);
  const std::vector<uint8_t> b = save(*doc, 30600);
  constexpr size_t kRefused = static_cast<size_t>(-1);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t regions;  // read back, or kRefused
    int32_t code = 4;  // of a refusal
  } cases[] = {
      {"plain header", b, 2},
      {"line breaks first", concat("\r\n\n", b, 0), 2},
      {"710___ is 30601", concat("710___", b, 15), 2},
      {"711___ is 30602", concat("711___xx", b, 15), 2},
      // Legacy headers before a body the text reader cannot read at all: refused, never an
      // empty worksheet.
      {"legacy .PAST", concat(".PAST rest", b, 15), kRefused, LEGACY_BODY_UNREADABLE},
      {"legacy .TSD", concat(".TSD\n.CMD x", b, 15), kRefused, LEGACY_BODY_UNREADABLE},
      {"legacy compressed", concat(".TSDCOMPRESSION", b, 15), kRefused, LEGACY_BODY_UNREADABLE},
      {"legacy text header over junk", concat(".TSRY 304020000 1 90 7 0\r\njunk\r\n", b, 15), kRefused,
       LEGACY_BODY_UNREADABLE},
      {"not a worksheet", concat("ABCDEF", b, 15), kRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.regions == kRefused) {
      EXPECT_EQ(failure(c.bytes), c.code);
      continue;
    }
    auto back = open(c.bytes);
    EXPECT_EQ(regions_of(*back).size(), c.regions);
  }
}

TEST_F(FileTest, NewerGenerationIsRefusedWithTheFileNamed) {
  auto doc = two_regions(framework);
  const std::vector<uint8_t> bytes = concat(".TSRY 312000000", save(*doc, 30600), 15);
  auto file = memory_file(bytes);
  const Locator where(ts::posix_to_windows_path("/tmp/worksheets/newer.tsry"));
  auto back = new_document();
  try {
    back->read(*file, &where);
    FAIL() << "read a newer generation";
  } catch (const WorksheetArchiveException& e) {
    EXPECT_EQ(e.serial_code, 4);
    EXPECT_EQ(e.m_strFileName, "/tmp/worksheets/newer.tsry");
    EXPECT_EQ(e.what, "made by a newer version: generation 31200 (this program reads generations up to 31100)");
  }
  EXPECT_TRUE(sink.texts.empty()) << "the caller reports the refusal, once";
  EXPECT_EQ(archives_in_use_count(), 0u);
}

// A legacy body that yields nothing is refused with the file's name and what was wrong with it.
TEST_F(FileTest, UnreadableLegacyBodyIsRefusedWithTheFileNamed) {
  auto doc = two_regions(framework);
  auto file = memory_file(concat(".TSD\n.CMD x", save(*doc, 30600), 15));
  const Locator where(ts::posix_to_windows_path("/tmp/worksheets/old.tsd"));
  auto back = new_document();
  try {
    back->read(*file, &where);
    FAIL() << "opened an unreadable legacy body";
  } catch (const WorksheetArchiveException& e) {
    EXPECT_EQ(e.serial_code, LEGACY_BODY_UNREADABLE);
    EXPECT_EQ(e.m_strFileName, "/tmp/worksheets/old.tsd");
    EXPECT_NE(e.what.find("a text-generation body that cannot be read"), std::string::npos) << e.what;
  }
  EXPECT_EQ(archives_in_use_count(), 0u);
}

// A body of generation 30501 (tag "700___") in the 30600 layout with schema 0: no tag or grid
// units, three navigation flags, no colours and no font styles before the regions.
std::vector<uint8_t> early_file(docDocument& doc, bool null_region, const tsObject* graph_format = nullptr,
                                const tsObject* odd_region = nullptr) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  f->Write("700___", 6, "");
  tsArchive ar(f.get());
  ar.MapObject(&doc);  // the reader enters its document first
  ar.Open(tsArchive::writing);
  const DocumentBodyFields& fields = body_fields_of(doc);
  ar << fields.word << uint32_t{5} << uint16_t{DF_OPTIMIZE};
  ar.Write_Bits(1, 0, 1);
  ar.Write_Bits(1, 0, 1);
  SerialDimFormat dims(doc.settings().dims);
  ar << graph_format << static_cast<const tsObject*>(nullptr) << static_cast<const tsObject*>(&dims)
     << static_cast<const tsObject*>(nullptr);
  ar << uint8_t{1} << uint8_t{2} << uint8_t{3};
  SerialNumericalFormat format(doc.settings().format);
  shpRect focus(5, 6, 7, 8);
  ar << static_cast<const tsObject&>(format) << static_cast<const tsObject&>(focus)
     << static_cast<const tsObject&>(fields.object_state) << static_cast<const tsObject*>(nullptr);
  ComputeEngine engine;
  ar << static_cast<const tsObject&>(engine);
  ar << static_cast<const tsObject&>(doc.text_state());
  std::vector<docRegion*> regions;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) regions.push_back(r);
  ar << static_cast<uint32_t>(regions.size() + (null_region ? 1 : 0) + (odd_region != nullptr ? 1 : 0));
  for (docRegion* r : regions) ar << static_cast<const tsObject*>(r);
  if (null_region) ar << static_cast<const tsObject*>(nullptr);
  if (odd_region != nullptr) ar << odd_region;
  return bytes_of(*f);
}

TEST_F(FileTest, EarlyBinaryBodyReadsWithSchemaZero) {
  auto doc = two_regions(framework);
  body_fields_of(*doc).word = 77;
  doc->text_state().add_style("Early", TextStyleFormat{});
  auto back = new_document();
  back->enable_single_click_navigation(1);
  auto file = memory_file(early_file(*doc, false));
  back->read(*file, nullptr);
  EXPECT_EQ(body_fields_of(*back).word, 77u);
  EXPECT_EQ(back->get_last_region_tag(), back->get_handbook_region_tag_ub());
  EXPECT_EQ(back->uses_single_click_navigation(), 0);
  EXPECT_EQ(back->get_equation_color(), tsryRGBcolor(1, 2, 3));
  EXPECT_EQ(back->focus_rect(), shpRect(5, 6, 7, 8));
  EXPECT_GE(back->text_state().find("Early"), 1);
  EXPECT_EQ(back->get_reg_background_color(), new_document()->get_reg_background_color());
  const auto regions = regions_of(*back);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[1]->label, "b");
  EXPECT_EQ(regions[1]->seen_version, 30501);
}

TEST_F(FileTest, NullRegionReferenceIsRefusedAndFreesTheRegionsRead) {
  auto doc = two_regions(framework);
  EXPECT_EQ(failure(early_file(*doc, true)), NULL_REGION);
  EXPECT_EQ(archives_in_use_count(), 0u);
}

TEST_F(FileTest, ReferencesOfTheWrongClassAreRefusedBeforeAnythingIsMade) {
  auto doc = two_regions(framework);
  auto other = new_document();
  SerialDimFormat dims;
  struct Case {
    const char* name;
    const tsObject* graph_format;
  } cases[] = {
      {"the document itself", doc.get()},
      {"a nested document", other.get()},
      {"another record", &dims},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failure(early_file(*doc, false, c.graph_format)), tsSerialException::WRONG_REFERENCE);
  }
  // In the region list: a record that is not a region, the document, a region twice.
  shpRect rect(1, 2, 3, 4);
  const tsObject* odd[] = {&rect, doc.get(), doc->first_region()};
  for (const tsObject* o : odd)
    EXPECT_EQ(failure(early_file(*doc, false, nullptr, o)), tsSerialException::WRONG_REFERENCE);
}

// Reads, inside a document's read, a second document saved in another generation.
class NestingRegion : public docRegion {
  TS_DECLARE_SERIAL(NestingRegion)
 public:
  static std::vector<uint8_t> inner_bytes;
  uint16_t before = 0, inner = 0, after = 0;

  void read(tsArchive&, uint16_t) override {
    before = docDocument::get_serializing_version();
    CTessaryDoc framework;
    docDocument nested(false, &framework);
    auto file = memory_file(inner_bytes);
    nested.read(*file, nullptr);
    for (docRegion* r = nested.first_region(); r != nullptr; r = docDocument::next_region(r))
      if (auto* t = dynamic_cast<TestRegion*>(r)) inner = t->seen_version;
    after = docDocument::get_serializing_version();
  }
  void write(tsArchive&, uint16_t) const override {}
};
std::vector<uint8_t> NestingRegion::inner_bytes;
tsObject* NestingRegion::tsCreateObject() { return RegionObj<NestingRegion>::create(); }
tsRuntimeClass NestingRegion::tsclassNestingRegion = {
    "NestingRegion", "NestingRegion", static_cast<int32_t>(sizeof(NestingRegion)), 0, 0, 0,
    &NestingRegion::tsCreateObject, test_region_base(), nullptr, 0, nullptr};
static TSX_CLASSINIT ts_classinit_NestingRegion(&NestingRegion::tsclassNestingRegion);

TEST_F(FileTest, SerializingVersionAnswersTheInnermostArchive) {
  auto inner = two_regions(framework);
  NestingRegion::inner_bytes = save(*inner, 31005);
  auto outer = new_document();
  outer->insert_region(RegionObj<NestingRegion>::create(), 0, false, false);
  auto back = open(save(*outer, 30900));
  auto* nesting = dynamic_cast<NestingRegion*>(back->first_region());
  ASSERT_NE(nesting, nullptr);
  EXPECT_EQ(nesting->before, 30900);
  EXPECT_EQ(nesting->inner, 31005);
  EXPECT_EQ(nesting->after, 30900);
  EXPECT_EQ(docDocument::get_serializing_version(), 31100);
}

TEST_F(FileTest, RegionsRescaleToThisMachinesGridUnits) {
  auto doc = two_regions(framework);
  const std::vector<uint8_t> bytes = save(*doc, 31100);
  set_machine_grid_units({10, 10});
  auto back = open(bytes);
  const auto regions = regions_of(*back);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0]->getBox(), shpBox(40, 40, 120, 80, 40, 40));
  EXPECT_EQ(regions[1]->getBox(), shpBox(40, 120, 200, 160, 40, 120));
}

// A plain file without its checksum record: read unchecked, as older programs' files are.
std::vector<uint8_t> without_checksum(std::vector<uint8_t> bytes) {
  static const std::string kMagic("TsryChk\x01", 8);
  if (bytes.size() >= 44 && std::equal(kMagic.begin(), kMagic.end(), bytes.end() - 44)) bytes.resize(bytes.size() - 44);
  return bytes;
}

// The stored units patched after the document word (the checksum record goes).
std::vector<uint8_t> with_stored_units(std::vector<uint8_t> bytes, uint32_t word, uint32_t hx) {
  bytes = without_checksum(std::move(bytes));
  const uint8_t w[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                        static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(w), std::end(w));
  EXPECT_NE(at, bytes.end());
  for (int k = 0; k < 4; ++k) at[4 + k] = static_cast<uint8_t>(hx >> (8 * k));
  return bytes;
}

TEST_F(FileTest, GridUnitsThatCannotRescaleAreRefused) {
  auto doc = two_regions(framework);
  body_fields_of(*doc).word = 0x5A5A1234;
  doc->insert_region(test_region(8000, 32, 8064, 64, "far"), 0, false, false);
  const std::vector<uint8_t> bytes = save(*doc, 30900);
  struct Case {
    const char* name;
    uint32_t stored;
    shpPoint machine;
  } cases[] = {
      {"stored zero", 0, {0, 0}},
      {"stored huge", 0xFFFFFFFFu, {0, 0}},
      {"factor overflows", 1, {0x7FFFFFFF, 8}},
      {"coordinates overflow", 1, {2000000, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_machine_grid_units(c.machine);
    EXPECT_EQ(failure(with_stored_units(bytes, 0x5A5A1234, c.stored)), BAD_GRID_UNITS);
  }
  set_machine_grid_units({0, 0});
  EXPECT_EQ(regions_of(*open(with_stored_units(bytes, 0x5A5A1234, 4))).size(), 3u);
}

// A changed byte anywhere in the body of a saved file is refused by the checksum record, in the
// plain and the enciphered generations; without the record the file reads unchecked.
TEST_F(FileTest, AChangedByteIsRefusedByTheChecksum) {
  auto doc = two_regions(framework);
  for (uint16_t g : {30600, 30900, 31100}) {
    SCOPED_TRACE(g);
    const std::vector<uint8_t> bytes = save(*doc, g);
    EXPECT_EQ(regions_of(*open(bytes)).size(), 2u);
    for (size_t at : {size_t{20}, bytes.size() / 2, bytes.size() - 60}) {
      std::vector<uint8_t> changed = bytes;
      changed[at] ^= 0x04;
      const Locator where(ts::posix_to_windows_path("/tmp/worksheets/changed.tsry"));
      auto back = new_document();
      auto file = memory_file(changed);
      try {
        back->read(*file, &where);
        ADD_FAILURE() << "a changed byte at " << at << " opened";
      } catch (const WorksheetArchiveException& e) {
        EXPECT_NE(e.what.find("do not match the checksum"), std::string::npos) << e.what;
      }
    }
  }
  EXPECT_EQ(regions_of(*open(without_checksum(save(*doc, 30900)))).size(), 2u);
  EXPECT_EQ(archives_in_use_count(), 0u);
}

// A region without a stored form, one refused by its generation, and a writer that throws:
// the save fails naming the file, and the file on disk stays as it was.
class ThrowingRegion : public TestRegion {
 public:
  void write(tsArchive&, uint16_t) const override { throw std::runtime_error("disk on fire"); }
};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(FileTest, FailedSaveLeavesTheTargetAndNamesIt) {
  char folder[] = "/tmp/docfileXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/kept.tsry";
  std::ofstream(path) << "old contents";
  const Locator where(ts::posix_to_windows_path(path));

  struct Case {
    const char* name;
    uint16_t generation;
    docRegion* (*make)();
    bool (*writes_in)(const docRegion&, uint16_t);  // null: every region with a stored form
    const char* named;  // what the failure names
  } cases[] = {
      {"region without stored form, pictures refused", 31100, [] { return static_cast<docRegion*>(RegionObj<docRegion>::create()); },
       +[](const docRegion& r, uint16_t) { return dynamic_cast<const PictureRegion*>(&r) == nullptr; }, "40, 200"},
      {"refused in 30900, no picture form", 30900, [] { return static_cast<docRegion*>(test_region(0, 0, 16, 16, "x")); },
       +[](const docRegion& r, uint16_t) {
         return dynamic_cast<const TestRegion*>(&r) == nullptr && dynamic_cast<const PictureRegion*>(&r) == nullptr;
       },
       "32, 32"},
      {"writer throws", 31005, [] { return static_cast<docRegion*>(RegionObj<ThrowingRegion>::create()); }, nullptr,
       "disk on fire"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink.texts.clear();
    document_body_parts().region_writes_in = c.writes_in;
    auto doc = new_document();
    doc->insert_region(test_region(32, 32, 96, 64, "fine"), 0, false, false);
    docRegion* bad = c.make();
    bad->setBox(shpBox(40, 200, 80, 240, 40, 200));
    doc->insert_region(bad, 0, false, false);
    std::unique_ptr<tsSafeSaveFile> file(ItsFile::NewPathFileForWrite(path.c_str()));
    try {
      doc->write(*file, &where, c.generation);
      FAIL() << "the save succeeded";
    } catch (const WorksheetArchiveException& e) {
      EXPECT_EQ(e.m_strFileName, path);
      // The failure says what was not written; the caller shows it, once.
      EXPECT_NE(e.what.find(c.named), std::string::npos) << e.what;
    }
    file.reset();
    EXPECT_EQ(read_file(path), "old contents");
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_EQ(archives_in_use_count(), 0u);
  }
  document_body_parts().region_writes_in = nullptr;
  std::remove(path.c_str());
  rmdir(folder);
}

std::string g_legacy_read;

bool read_legacy(docDocument&, TSRY_FILE* file, std::string&) {
  g_legacy_read.clear();
  char line[256];
  while (file->gets(line, sizeof line) != nullptr) g_legacy_read += line;
  return true;
}

bool write_legacy(docDocument&, TSRY_FILE* file, std::string&) {
  return wrtrec(file, ".TSRY 304020000") == 0 && wrtrec(file, ".CMD x") == 0;
}

TEST_F(FileTest, GenerationsBelow30600WriteTheLegacyBodyWithoutAHeader) {
  set_legacy_body_codec({&read_legacy, &write_legacy});
  auto doc = two_regions(framework);
  const std::vector<uint8_t> bytes = save(*doc, 30402);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 15), ".TSRY 304020000") << "the body's own first line";
  auto back = open(bytes);
  EXPECT_NE(g_legacy_read.find(".CMD x"), std::string::npos) << g_legacy_read;
  EXPECT_EQ(back->MultStyle(), 7);
  reset_legacy_body_codec();
}

TEST_F(FileTest, WorksheetOnDiskOpensByItsLocator) {
  char folder[] = "/tmp/docfileXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/saved.tsry";
  const Locator where(ts::posix_to_windows_path(path));
  auto doc = two_regions(framework);
  {
    std::unique_ptr<tsSafeSaveFile> file(ItsFile::NewPathFileForWrite(path.c_str()));
    doc->write(*file, &where, 31005);
    file->Commit();
  }
  auto back = new_document();
  back->read(where);
  EXPECT_EQ(regions_of(*back).size(), 2u);
  std::remove(path.c_str());
  try {
    back->read(where);
    FAIL() << "read a missing file";
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::CANNOT_OPEN) << "reaches the caller unconverted";
  }
  rmdir(folder);
}

TEST_F(FileTest, GenerationsNotOfferedAreNotWritten) {
  auto doc = two_regions(framework);
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  EXPECT_THROW(doc->write(*f, nullptr, 30700), CArchiveException);
  EXPECT_EQ(f->Length(), 0u);
}

}  // namespace
