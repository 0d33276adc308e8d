// Regions inside RTF: object groups carry the archived region in record files and are read
// back as the class they name; equations carry a picture in a metafile of our own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "records/record_file.h"
#include "rtf/character_stream.h"
#include "rtf/region_objects.h"
#include "rtf/rtf_writer.h"
#include "rtf/text_region_rtf.h"
#include "sheetcore/document.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "testsupport/skip.h"

namespace {

class RtfObjects : public ::testing::Test {
 protected:
  // name := value in an equation region of 40 x 16 (in no document: embedded in a text of
  // none, it goes with the text).
  eqRegion* equation(const char* name, const char* value) {
    auto* eq = RegionObj<eqRegion>::create();
    const shpBox box(0, 0, 40, 16, 0, 12);
    eq->Init(&box);
    tree* define = buynode(nw::DEFINE);
    define->hangLeft(buytextnode(nw::NAME, name));
    define->hangRight(buytextnode(nw::NAME, value));
    eq->set_expression(define);
    return eq;
  }
  BitmapRegion* bitmap(uint32_t width) {
    auto* region = RegionObj<BitmapRegion>::create();
    auto dib = std::make_unique<ts_dibitmap>();
    dib->create24(width, 2);
    const shpBox box(0, 0, static_cast<int32_t>(width), 2, 0, 0);
    region->Init(std::move(dib), &box, 0);
    return region;
  }
  std::unique_ptr<TextRegion> text(const std::string& chars) {
    auto r = std::make_unique<TextRegion>();
    r->Attach(&doc);
    r->insert_text(chars);
    return r;
  }
  // The RTF of the region's text in a record file in memory, rewound.
  RecordFilePtr own_rtf(TextRegion& r) {
    RecordFilePtr file = begun_memory_record_file();
    {
      TsryFileStream out(file.get());
      EXPECT_EQ(extract_rtf(r, 0, r.get_size(), out), 1);
    }
    rewind(*file);
    return file;
  }
  static void rewind(TSRY_FILE& file) {
    file.close();
    file.position = 0;
    file.status = 0;
  }
  static std::string contents(const TSRY_FILE& file) {
    return std::string(reinterpret_cast<const char*>(file.block), file.length);
  }
  std::unique_ptr<TextRegion> read_back(TSRY_FILE& file) {
    auto r = text("");
    TsryFileStream in(&file);
    insert_rtf(*r, 0, in);
    return r;
  }
  static docRegion* embedded_at(TextRegion& r, int32_t at) {
    EmbedData* e = r.embedded().find_at(at);
    return e != nullptr ? e->object.region() : nullptr;
  }

  docDocument doc{false};
};

TEST_F(RtfObjects, EmbeddedRegionsTravelThroughTheRecordFile) {
  auto source = text("ab");
  ASSERT_EQ(source->insert_equation(1, equation("x", "42")), 1);
  ASSERT_EQ(source->insert_equation(3, bitmap(5)), 1);
  const RecordFilePtr file = own_rtf(*source);
  EXPECT_NE(contents(*file).find("\\object{\\*\\objclass \\eqn}"), std::string::npos);
  EXPECT_NE(contents(*file).find("\\object{\\*\\objclass \\bitmap}"), std::string::npos);
  EXPECT_NE(contents(*file).find("\\bin"), std::string::npos);

  const auto back = read_back(*file);
  EXPECT_EQ(back->text(), source->text()) << contents(*file);
  auto* eq = dynamic_cast<eqRegion*>(embedded_at(*back, 1));
  ASSERT_NE(eq, nullptr);
  ASSERT_NE(eq->expression(), nullptr);
  EXPECT_EQ(eq->expression()->NTYPE(), nw::DEFINE);
  EXPECT_STREQ(eq->expression()->right->text, "42");
  auto* picture = dynamic_cast<BitmapRegion*>(embedded_at(*back, 3));
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->GetDIB(), nullptr);
  EXPECT_EQ(picture->GetDIB()->Width(), 5u);
}

// An object group naming one class whose data holds another makes nothing, and the text
// after it is still read; so are groups whose data is cut short or missing.
TEST_F(RtfObjects, ObjectDataOfAnotherClassOrCutShortMakesNoRegion) {
  BitmapRegion* picture = bitmap(3);
  RecordFilePtr file = begun_memory_record_file();
  {
    TsryFileStream out(file.get());
    RTFWriter writer(out, doc.guiservice(), 96, 96, true, true);
    writer.write_header(nullptr);
    writer.write_text("before ", 7);
    writer.write_region(picture, true, false);  // bitmap data in an equation's group
    writer.write_text(" after", 6);
    writer.finish();
  }
  picture->destroy();
  rewind(*file);
  auto back = read_back(*file);
  EXPECT_EQ(back->text(), "before  after");
  EXPECT_EQ(back->embedded().find_at(7), nullptr);

  // The count promises more bytes than the file holds.
  std::string cut = contents(*file);
  const std::smatch found = [&] {
    std::smatch m;
    std::regex_search(cut, m, std::regex("\\\\bin([0-9]+)"));
    return m;
  }();
  ASSERT_FALSE(found.empty());
  cut.replace(static_cast<size_t>(found.position(1)), static_cast<size_t>(found.length(1)), "99999999");
  RecordFilePtr damaged = begun_memory_record_file();
  damaged->write(cut.data(), 1, cut.size());
  rewind(*damaged);
  back = read_back(*damaged);
  EXPECT_EQ(back->text().find("before"), 0u);
}

TEST_F(RtfObjects, DataGoesOnlyIntoRecordFiles) {
  eqRegion* eq = equation("y", "1");
  MemoryStream memory;
  RTFWriter writer(memory, doc.guiservice(), 96, 96, false, true);
  ASSERT_EQ(writer.write_region(eq, true, false), 1);
  EXPECT_NE(memory.written().find("{\\*\\objdata }"), std::string::npos) << memory.written();
  // A stream standing for a record file it lacks writes nothing.
  TsryFileStream missing(nullptr);
  RTFWriter none(missing, doc.guiservice(), 96, 96, false, true);
  EXPECT_EQ(none.write_region(eq, true, true), 0);
  eq->destroy();
}

TEST_F(RtfObjects, RegionArchivesReadOnlyAsTheExpectedClass) {
  eqRegion* eq = equation("z", "7");
  const std::vector<uint8_t> bytes = archive_region_bytes(*eq, &doc);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(region_from_archive_bytes(bytes, &doc, &BitmapRegion::tsclassBitmapRegion), nullptr);
  docRegion* back = region_from_archive_bytes(bytes, &doc, &eqRegion::tsclasseqRegion);
  ASSERT_NE(back, nullptr);
  back->destroy();
  std::vector<uint8_t> damaged(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
  EXPECT_EQ(region_from_archive_bytes(damaged, &doc, &eqRegion::tsclasseqRegion), nullptr);
  eq->destroy();
}

// The metafile's records, word by word, as the format lays them out.
TEST_F(RtfObjects, BitmapMetafileLayout) {
  const std::vector<uint8_t> dib(41, 7);  // odd: padded to a whole word
  const std::vector<uint8_t> bits = bitmap_metafile_bits(dib, 3, 2, 40, 16);
  const auto word = [&](size_t at) { return bits[at] | bits[at + 1] << 8; };
  const auto dword = [&](size_t at) { return static_cast<uint32_t>(word(at) | word(at + 2) << 16); };
  ASSERT_EQ(bits.size() % 2, 0u);
  EXPECT_EQ(word(0), 1);
  EXPECT_EQ(word(2), 9);
  EXPECT_EQ(dword(6), bits.size() / 2) << "size in words";
  // map mode, window origin, window extent (height, width), stretch record, end record.
  EXPECT_EQ(word(22), 0x0103);
  EXPECT_EQ(word(24), 8);
  EXPECT_EQ(word(30), 0x020B);
  EXPECT_EQ(word(40), 0x020C);
  EXPECT_EQ(word(42), 16);
  EXPECT_EQ(word(44), 40);
  const uint32_t stretch = dword(46);
  EXPECT_EQ(stretch, 3u + 2 + 1 + 8 + 21);
  EXPECT_EQ(dword(12), stretch) << "the largest record";
  EXPECT_EQ(word(50), 0x0F43);
  EXPECT_EQ(dword(52), 0x00CC0020u);
  EXPECT_EQ(word(58), 2);   // source height
  EXPECT_EQ(word(60), 3);   // source width
  EXPECT_EQ(word(66), 16);  // destination height
  EXPECT_EQ(word(68), 40);
  const size_t end = 46 + stretch * 2;
  EXPECT_EQ(dword(end), 3u);
  EXPECT_EQ(word(end + 4), 0);
  EXPECT_EQ(end + 6, bits.size());
  // Sizes the 16-bit fields cannot hold give none.
  EXPECT_TRUE(bitmap_metafile_bits(dib, 3, 2, 40000, 16).empty());
  EXPECT_TRUE(bitmap_metafile_bits({}, 3, 2, 40, 16).empty());
}

// An equation's picture group, read back by an independent metafile reader.
TEST_F(RtfObjects, EquationPictureReadsBackInAnIndependentReader) {
  eqRegion* eq = equation("p", "1");
  MemoryStream out;
  RTFWriter writer(out, doc.guiservice());
  ASSERT_EQ(writer.write_region(eq, true, true), 1);
  eq->destroy();
  const std::string& rtf = out.written();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(rtf, m,
                                std::regex("\\{\\\\result \\{\\\\pict\\\\dn6\\\\wmetafile8\\\\picw([0-9]+)\\\\pich([0-9]+)"
                                           "\\\\picwgoal600\\\\pichgoal240 ([0-9a-f]+)\\}\\}\\}$")))
      << rtf;
  EXPECT_EQ(m[1].str(), "1058");  // 40 pixels at 96 per inch in hundredths of a millimetre
  EXPECT_EQ(m[2].str(), "423");
  const std::string hex = m[3].str();
  std::vector<uint8_t> bits;
  for (size_t k = 0; k + 1 < hex.size(); k += 2) bits.push_back(static_cast<uint8_t>(std::stoi(hex.substr(k, 2), nullptr, 16)));

  if (!std::filesystem::exists("/usr/bin/wmf2svg")) TS_SKIP_WITHOUT("wmf2svg (libwmf-bin)");
  // A placeable header in front, as metafile files carry it: 40 x 16 units at 96 an inch.
  std::vector<uint8_t> file{0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 40, 0, 16, 0, 96, 0, 0, 0, 0, 0};
  uint16_t sum = 0;
  for (size_t k = 0; k < file.size(); k += 2) sum ^= static_cast<uint16_t>(file[k] | file[k + 1] << 8);
  file.push_back(static_cast<uint8_t>(sum));
  file.push_back(static_cast<uint8_t>(sum >> 8));
  file.insert(file.end(), bits.begin(), bits.end());
  const auto dir = std::filesystem::temp_directory_path() / ("rtf_objects_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "eq.wmf", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                         static_cast<std::streamsize>(file.size()));
  const std::string command = "/usr/bin/wmf2svg -o " + (dir / "eq.svg").string() + " " + (dir / "eq.wmf").string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[512];
  std::string said;
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) said += buffer;
  ASSERT_EQ(pclose(pipe), 0) << said;
  std::ifstream svg_file(dir / "eq.svg");
  const std::string svg((std::istreambuf_iterator<char>(svg_file)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(dir);
  EXPECT_NE(svg.find("<image"), std::string::npos) << svg.substr(0, 2000);
}

}  // namespace
