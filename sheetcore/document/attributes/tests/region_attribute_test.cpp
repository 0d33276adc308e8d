#include "sheetcore/region_attribute.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "locators/locator.h"
#include "sheetcore/archive_file.h"
#include "records/record_file.h"
#include "records/record_io.h"

namespace {

docRegionAttribute parsed(const std::vector<std::string>& lines) {
  docRegionAttribute a;
  size_t i = 0;
  a.parse_records([&](std::string& out) {
    if (i == lines.size()) return false;
    out = lines[i++];
    return true;
  });
  return a;
}

// The records the attribute writes to a memory record file, read back as lines.
std::vector<std::string> written_records(const docRegionAttribute& a) {
  TSRY_FILE* file = new_memory_record_file();
  begin_memory_record_file(file);
  EXPECT_EQ(a.unparse(file), 0);
  file->seek(0, SEEK_SET);
  const size_t end = file->length;
  std::vector<std::string> lines;
  std::string line;
  while (static_cast<size_t>(file->tell()) < end && readrec_cstring(file, line) == 0) lines.push_back(line);
  free_record_file(file);
  return lines;
}

struct ParseCase {
  std::vector<std::string> lines;
  int kind;
  const char* command;  // null: absent
  const char* status;
};

TEST(RegionAttributeParse, KeywordsTargetsAndPrecedence) {
  const ParseCase cases[] = {
      {{".GOTO toc", ".ATT_END"}, RC_TOC, nullptr, nullptr},
      {{".GOTO Next_Page"}, RC_NEXT_PAGE, nullptr, nullptr},
      {{".GOTO chapter2"}, RC_GOTO, "chapter2", nullptr},
      {{".GOTO  two blanks"}, RC_GOTO, " two blanks", nullptr},
      {{".LINK file:a.tsw", ".GOTO TOC"}, RC_LINK, nullptr, nullptr},
      {{".PRINT", ".POPUP note"}, RC_POPUP, "note", nullptr},
      {{".POPUP note", ".PRINT"}, RC_POPUP, "note", nullptr},
      {{".STATUS first", ".STATUS second"}, RC_NONE, nullptr, "first"},
      {{".PASTE FILE data.txt"}, RC_PASTE_FILE, "data.txt", nullptr},
      {{".PASTE DIRECT", "x:=1", "y:=2", ".ATT_END", "z"}, RC_PASTE_DIRECT, "x:=1\ny:=2", nullptr},
      {{".PASTE DIRECT", ".STATUS s", ".ATT_END"}, RC_PASTE_DIRECT, ".STATUS s", "s"},
      {{".PASTE OTHER"}, RC_NONE, nullptr, nullptr},
      {{".LAUNCHAPP calc.exe"}, RC_LAUNCHAPP, "calc.exe", nullptr},
      {{".DLLSTRING lib.dll"}, RC_DLLSTRING, "lib.dll", nullptr},
      {{".PASTEKEY abc"}, RC_PASTEKEY, "abc", nullptr},
      {{".PALETTE p"}, RC_PALETTE, "p", nullptr},
      {{".VEXO cmd"}, RC_VEXO, "cmd", nullptr},
      {{".PASTEDOC 0"}, RC_PASTEDOC, nullptr, nullptr},
      {{".HANDBOOK_GLOBAL"}, RC_HANDBOOK_GLOBAL, nullptr, nullptr},
      {{".UNKNOWN x", "plain", ".ZOOM_GRF"}, RC_ZOOM_GRF, nullptr, nullptr},
      {{".goto toc"}, RC_NONE, nullptr, nullptr},  // keywords are case-sensitive
      {{".POPUP"}, RC_POPUP, "", nullptr},
      {{}, RC_NONE, nullptr, nullptr},
  };
  for (const ParseCase& c : cases) {
    const docRegionAttribute a = parsed(c.lines);
    const std::string where = c.lines.empty() ? "(none)" : c.lines[0];
    EXPECT_EQ(a.kind(), c.kind) << where;
    EXPECT_EQ(a.command_text().has_value(), c.command != nullptr) << where;
    if (c.command && a.command_text()) {
      EXPECT_EQ(*a.command_text(), c.command) << where;
    }
    EXPECT_EQ(a.status_text().has_value(), c.status != nullptr) << where;
    if (c.status && a.status_text()) {
      EXPECT_EQ(*a.status_text(), c.status) << where;
    }
  }
}

TEST(RegionAttributeParse, LinkIsReadAsACarriedPlace) {
  const docRegionAttribute a = parsed({".LINK http://example.org/a.tsw"});
  ASSERT_NE(a.get_locator(), nullptr);
  EXPECT_TRUE(a.get_locator()->carried());
  EXPECT_EQ(a.kind(), RC_LINK);
}

// Every kind that the legacy lines keep comes back the same after writing and reading.
TEST(RegionAttributeLines, RoundTripOfEveryKeptKind) {
  const int kept[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  for (int kind : kept) {
    const bool takes_text = kind == 1 || kind == 2 || kind == 3 || kind == 16 || kind == 18 || kind == 19 ||
                            kind == 22 || kind == 28;
    const docRegionAttribute a(kind, takes_text ? (kind == 2 ? "a\nb" : "arg") : nullptr, "tip");
    const std::vector<std::string> lines = written_records(a);
    ASSERT_GE(lines.size(), 3u) << kind;
    EXPECT_EQ(lines.front(), ".ATT");
    EXPECT_EQ(lines.back(), ".ATT_END");
    const docRegionAttribute b = parsed(std::vector<std::string>(lines.begin() + 1, lines.end()));
    EXPECT_EQ(b.kind(), kind);
    EXPECT_EQ(b.command_text(), a.command_text()) << kind;
    EXPECT_EQ(b.status_text(), a.status_text()) << kind;
  }
}

TEST(RegionAttributeLines, KindsWithoutLinesAndTheStringForm) {
  for (int kind : {RC_DLLSTRING, RC_HANDBOOK_GLOBAL, RC_HANDBOOK_FORW, RC_INDEX_ENTRY, RC_TAG_NAME, RC_NONE})
    EXPECT_EQ(written_records(docRegionAttribute(kind, "x")), (std::vector<std::string>{".ATT", ".ATT_END"}))
        << kind;
  EXPECT_EQ(written_records(docRegionAttribute(RC_DLLSTRING, "x", "s")),
            (std::vector<std::string>{".ATT", ".STATUS s", ".ATT_END"}));

  std::string out;
  docRegionAttribute(RC_INDEX_ENTRY, "entry").unparse(out);
  EXPECT_EQ(out, ".ATT\n.INDEX entry\n.ATT_END\n");
  out.clear();
  docRegionAttribute(RC_PASTE_DIRECT, "l1\nl2").unparse(out);
  EXPECT_EQ(out, ".ATT\n.PASTE DIRECT\nl1\nl2\n.ATT_END\n");
  out.clear();
  docRegionAttribute popup(RC_POPUP, "text");
  popup.unparse(out);
  EXPECT_EQ(out, ".ATT\n.POPUP text\n.ATT_END\n");
  out.clear();
  popup.set_locator(Locator("http://example.org/p.htm"));
  popup.unparse(out);
  std::string where;
  popup.get_locator()->Write(where);
  EXPECT_EQ(out, ".ATT\n.POPUP " + where + " \n.ATT_END\n");
}

TEST(RegionAttribute, ConstructionAndCopies) {
  EXPECT_EQ(docRegionAttribute(0, nullptr).kind(), RC_NONE);
  docRegionAttribute a(RC_LINK, "c", "s", 7, 9);
  a.set_locator(Locator("http://example.org/x"));
  const docRegionAttribute b(a);
  EXPECT_NE(b.get_locator(), a.get_locator());
  EXPECT_EQ(b.first_number(), 7u);
  EXPECT_EQ(b.second_number(), 9u);
  docRegionAttribute c;
  c = a;
  const docRegionAttribute& same = c;
  c = same;  // assignment to itself keeps the text
  EXPECT_EQ(*c.status_text(), "s");
  a.set_command(0);
  EXPECT_EQ(a.kind(), RC_NONE);
  a.set_status_text(nullptr);
  EXPECT_FALSE(a.status_text().has_value());
}

TEST(RegionAttribute, BinaryRoundTrip) {
  const docRegionAttribute with_all(RC_LINK, "cmd", "tip", 3, 4);
  docRegionAttribute linked(with_all);
  linked.set_locator(Locator("http://example.org/a.tsw"));
  for (const docRegionAttribute* a : {&linked, new docRegionAttribute(RC_POPUP, nullptr, nullptr, 0, 0)}) {
    std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
    {
      tsArchive ar(f.get());
      ar.Write_Header(31100);
      ar << static_cast<const tsObject*>(a);
    }
    f->Rewind();
    tsArchive ar(f.get());
    ASSERT_TRUE(ar.Read_Header());
    docRegionAttribute* back = nullptr;
    ar >> back;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->kind(), a->kind());
    EXPECT_EQ(back->status_text(), a->status_text());
    EXPECT_EQ(back->command_text(), a->command_text());
    EXPECT_EQ(back->first_number(), a->first_number());
    EXPECT_EQ(back->second_number(), a->second_number());
    EXPECT_EQ(back->get_locator() != nullptr, a->get_locator() != nullptr);
    if (back->get_locator()) {
      EXPECT_TRUE(back->get_locator()->carried());
    }
    delete back;
    if (a != &linked) delete a;
  }
}

TEST(RegionAttribute, HandbookActionKinds) {
  for (int k = -1; k <= 40; ++k) {
    const bool expected = k >= 1 && k <= 19 && k != 7 && k != 11 && k != 12 && k != 13 && k != 14 && k != 15 &&
                          k != 18;
    EXPECT_EQ(is_handbook_action_kind(k), expected) << k;
  }
}

// Launch, library, paste-file and link lines are data: reading and writing them starts nothing.
TEST(RegionAttribute, ProgramAndFileLinesAreDataOnly) {
  const std::string marker = ::testing::TempDir() + "attribute_ran_" + std::to_string(getpid());
  std::remove(marker.c_str());
  const std::string command = "touch " + marker;
  for (const std::string& line : {".LAUNCHAPP " + command, ".DLLSTRING " + marker, ".PASTE FILE " + marker,
                                  ".LINK file:" + marker}) {
    const docRegionAttribute a = parsed({line, ".ATT_END"});
    written_records(a);
    std::string text;
    a.unparse(text);
  }
  EXPECT_NE(access(marker.c_str(), F_OK), 0);
}

}  // namespace
