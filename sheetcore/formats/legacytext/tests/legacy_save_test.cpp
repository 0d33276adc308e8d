#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "legacy_fixture.h"
#include "locators/locator_files.h"
#include "platform/windows_path.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/legacy_body.h"

namespace {

TEST_F(LegacySave, SavedBodiesReadBackTheSame) {
  struct Placed {
    int left, align_y;
    unsigned long tag;
    bool highlight, selected;
  };
  const Placed placed[] = {{13, 29, 3, true, false}, {100, 29, 7, false, true}, {5, 203, 11, true, true},
                           {260, 90, 12, false, false}};
  for (const Placed& p : placed) {
    LineEquation* eq = add_eq(p.left, p.align_y, ("v" + std::to_string(p.tag) + ":=1").c_str(), p.tag);
    eq->SetFlag(p.highlight ? RF_HIGHLIGHT : 0u, RF_HIGHLIGHT);
    eq->setSelectState(p.selected ? 2 : 0);
  }
  doc->first_region()->RegionAttribute(new docRegionAttribute(RC_NONE, nullptr, "status"), 0);
  doc->set_last_region_tag(12);

  std::string text;
  ASSERT_EQ(save(text).code, 0);
  EXPECT_EQ(text.rfind(".TSRY 304020000 1 90 12 0\n", 0), 0u) << text;
  EXPECT_EQ(legacy_body_version(), 304020000u);

  const auto before = reading_order(*doc);
  std::vector<std::tuple<int, int, unsigned long, int, int, std::string>> expected;
  for (docRegion* r : before)
    expected.emplace_back(r->getBox().left() / 8, r->getBox().alignPtY() / 8, r->get_region_tag(),
                          r->GetFlag(RF_HIGHLIGHT), r->getSelectState(), static_cast<LineEquation*>(r)->line);

  const LegacyReadResult r = read_back();
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  const auto after = regions();
  ASSERT_EQ(after.size(), expected.size());
  for (size_t i = 0; i < after.size(); ++i) {
    const auto& [col, line, tag, highlight, selected, body] = expected[i];
    EXPECT_EQ(after[i]->getBox().left(), col * 8) << i;
    EXPECT_EQ(after[i]->getBox().alignPtY(), line * 8) << i;
    EXPECT_EQ(after[i]->get_region_tag(), tag);
    EXPECT_EQ(after[i]->GetFlag(RF_HIGHLIGHT), highlight);
    EXPECT_EQ(after[i]->getSelectState(), selected);
    EXPECT_EQ(static_cast<LineEquation*>(after[i])->line, body);
  }
  ASSERT_NE(after[0]->RegionAttribute(0), nullptr);
  EXPECT_EQ(after[0]->RegionAttribute(0)->status_text().value_or(""), "status");
  EXPECT_EQ(doc->get_last_region_tag(), 12u);
}

TEST_F(LegacySave, EmbeddedRegionsWriteNothing) {
  LineEquation* host = add_eq(16, 16, "h:=1", 1);
  LineEquation* inner = RegionObj<LineEquation>::create();
  inner->setBox(shpBox(400, 400, 440, 416, 400, 404));
  inner->line = "inner";
  inner->set_region_tag(2);
  inner->set_embedding_region(host);
  doc->insert_region(inner, 0, false, false);
  add_eq(48, 64, "n:=2", 3);

  std::string text;
  ASSERT_EQ(save(text).code, 0);
  EXPECT_EQ(text.find("inner"), std::string::npos);
  EXPECT_NE(text.find(".EQN 6 4 3 0 0 0\n"), std::string::npos) << text;  // from the host, not the inner one
  ASSERT_EQ(read_back().code, 0);
  ASSERT_EQ(regions().size(), 2u);
  EXPECT_EQ(regions()[1]->getBox().left(), 48);
  EXPECT_EQ(regions()[1]->getBox().alignPtY(), 64);
}

TEST_F(LegacySave, PageBreaksIncludesAndAreasRoundTrip) {
  ASSERT_EQ(read(".TSRY 30402 1 90\n.EQN 1 1 1 0 0 0\na:=1\n.PBK 2 0 2 0 0 0\nC x1,1,0,0\n"
                 ".INC 3 1 3 0 0 0\nlib.tsd\n.LOC 2 0 4 0 0 0\n_ 1 0 _\n.EQN 2 1 5 0 0 0\nb:=1\n"
                 ".LOC 2 0 6 0 0 0\n_ 0 0 _\n")
                .code,
            0);
  std::vector<std::pair<int, unsigned long>> kinds;
  for (docRegion* r : regions()) kinds.emplace_back(r->region_type(), r->get_region_tag());
  std::string text;
  ASSERT_EQ(save(text).code, 0);
  reset_area_marker_pairing();
  ASSERT_EQ(read_back().code, 0);
  std::vector<std::pair<int, unsigned long>> again;
  for (docRegion* r : regions()) again.emplace_back(r->region_type(), r->get_region_tag());
  EXPECT_EQ(again, kinds) << text;
  EXPECT_STREQ(regions()[2]->RegionAttribute(0)->command(), "lib.tsd");
}

// A region without a form of its own and without a picture is named, and the save fails.
TEST_F(LegacySave, AnUnwritableRegionIsNamed) {
  add_eq(16, 16, "a:=1", 1);
  docRegion* blank = region_at(80, 80, 80, 80);
  blank->set_region_tag(2);
  doc->insert_region(blank, 0, false, false);
  add_eq(16, 160, "b:=1", 3);

  std::string text;
  const LegacySaveResult r = save(text);
  EXPECT_NE(r.code, 0);
  ASSERT_EQ(r.unwritten.size(), 1u);
  EXPECT_EQ(r.unwritten[0], "docRegion 2");
  EXPECT_EQ(r.problem, "no form in this format and no picture could be drawn of region at 80, 80 (docRegion 2)");
  // What was written still places the regions after it right.
  ASSERT_EQ(read_back().code, 0);
  ASSERT_EQ(regions().size(), 2u);
  EXPECT_EQ(regions()[1]->getBox().alignPtY(), 160);
}

TEST_F(LegacySave, ThroughTheArchivePlainAndCompressed) {
  add_eq(16, 24, "a:=1", 1);
  add_eq(32, 80, "b:=2", 2);
  std::unique_ptr<ItsFile> out(ItsFile::NewMemoryFile());
  {
    tsArchive archive(out.get());
    ASSERT_TRUE(write60_with_hdr(*doc, archive));
  }
  out->Rewind();
  std::string raw(4096, '\0');
  raw.resize(out->Read(raw.data(), 4096, ""));
  const std::string bytes = raw;
  ASSERT_EQ(bytes.rfind(".TSRY 304020000", 0), 0u);

  // The same lines compressed, as an older program wrote them.
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_legacy.tsd";
  {
    TSRY_FILE f;
    ASSERT_EQ(open_record_file(f, RF_WRITE | RF_COMPRESSED, Locator(ts::posix_to_windows_path(path))), 1);
    ASSERT_EQ(save_legacy_body(*doc, &f).code, 0);
    f.close();
  }
  std::ifstream in(path, std::ios::binary);
  const std::string compressed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  ASSERT_EQ(compressed.rfind(".TSDCOMPRESSION", 0), 0u);

  for (const std::string* body : {&bytes, &compressed}) {
    auto file = std::unique_ptr<ItsFile>(ItsFile::NewMemoryFile());
    file->Write(body->data(), static_cast<uint32_t>(body->size()), "");
    file->Rewind();
    tsArchive archive(file.get());
    std::string tag, version;
    archive.Read_Header(&tag, &version);
    doc = std::make_unique<docDocument>(false, &framework);
    ASSERT_TRUE(read60_with_hdr(*doc, archive, (tag + version).c_str()));
    ASSERT_EQ(regions().size(), 2u);
    EXPECT_EQ(static_cast<LineEquation*>(regions()[1])->line, "b:=2");
    EXPECT_EQ(regions()[1]->getBox().alignPtY(), 80);
  }
}

TEST_F(LegacySave, APartlyReadBodyIsReportedByTheDocumentRead) {
  const std::string body = ".TSRY 30402 1 90\n.EQN 1 1 2 0 0 0\na:=1\n.OLE 1 1 3 0 0 0\nx\n";
  auto file = std::unique_ptr<ItsFile>(ItsFile::NewMemoryFile());
  file->Write(body.data(), static_cast<uint32_t>(body.size()), "");
  file->Rewind();
  tsArchive archive(file.get());
  std::string tag, version;
  archive.Read_Header(&tag, &version);
  std::string stopped;
  EXPECT_FALSE(read60_with_hdr(*doc, archive, (tag + version).c_str(), &stopped));
  EXPECT_EQ(stopped, "line 4: .OLE 1 1 3 0 0 0");
  EXPECT_EQ(regions().size(), 1u);
  ASSERT_FALSE(messages.boxes.empty());
  EXPECT_NE(messages.boxes.back().text.find("line 4: .OLE"), std::string::npos);
  EXPECT_EQ(doc->MultStyle(), 7);
}

// A memory file that runs out of room after the third region's body.
int write_until_full(docRegion& region, TSRY_FILE* file) {
  if (write_line_equation(region, file) != 1) return 0;
  if (region.get_region_tag() == 3) file->status = RF_STATUS_END;
  return 1;
}

TEST_F(LegacySave, AFileThatCannotTakeTheBodyFailsTheSave) {
  for (unsigned long tag = 1; tag <= 5; ++tag) add_eq(16, static_cast<int>(24 * tag), "x:=1", tag);
  set_legacy_equation_form({&make_line_equation, &read_line_equation, &write_until_full});
  std::string text;
  const LegacySaveResult full = save(text);
  EXPECT_NE(full.code, 0);
  EXPECT_EQ(full.problem, "math region at 16, 60 (EQN 3): its body: there is too little memory") << full.problem;
  EXPECT_EQ(text.find(".EQN 3 0 4 "), std::string::npos) << text;  // nothing after the full one

  // A file already in error takes no region.
  messages.boxes.clear();
  RecordFilePtr broken = begun_memory_record_file();
  broken->write_error = true;
  const LegacySaveResult refused = save_legacy_body(*doc, broken.get());
  EXPECT_NE(refused.code, 0);
  EXPECT_EQ(refused.problem, "the worksheet's settings: there is too little memory") << refused.problem;
  EXPECT_TRUE(messages.boxes.empty());  // the caller reports the problem
}

TEST_F(LegacySave, OneMarkedRegionAsText) {
  LineEquation* first = add_eq(40, 64, "a:=1", 1);
  add_eq(48, 80, "b:=2", 2);
  LineEquation* third = add_eq(16, 120, "c:=3", 3);
  third->setSelectState(2);
  first->SetFlag(RF_HIGHLIGHT, RF_HIGHLIGHT);
  struct Case {
    bool zero;
    const char* header;
  };
  // From the next selected region (the second is not selected): (40 - 16, 64 - 120) in twelfths.
  const Case cases[] = {{false, ".EQN -7 3 1 0 1 0\n"}, {true, ".EQN 0 0 1 0 1 0\n"}};
  for (const Case& c : cases) {
    RecordFilePtr out = begun_memory_record_file();
    EXPECT_EQ(write_marked_region(*doc, out.get(), *first, c.zero), 1);
    out->close();
    EXPECT_EQ(file_text(*out), std::string(c.header) + "a:=1\n") << c.zero;
  }
  // The last region has none after it: its own place.
  RecordFilePtr out = begun_memory_record_file();
  EXPECT_EQ(write_marked_region(*doc, out.get(), *third, false), 1);
  out->close();
  EXPECT_EQ(file_text(*out).rfind(".EQN 15 2 3 0 0 1\n", 0), 0u) << file_text(*out);
}

}  // namespace
