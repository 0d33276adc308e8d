#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/tsry_app.h"
#include "engine_fixture.h"
#include "platform/message_texts.h"
#include "records/record_file.h"
#include "sheetcore/application_host.h"
#include "sheetcore/config_text.h"
#include "sheetcore/tessary_doc.h"

namespace {


RecordFilePtr memory_file() {
  RecordFilePtr f = begun_memory_record_file();
  EXPECT_TRUE(f);
  return f;
}

void rewind(TSRY_FILE* f) {
  f->close();
  f->position = 0;
  f->status = 0;
}

RecordFilePtr file_with(const std::string& text) {
  RecordFilePtr f = memory_file();
  f->write(text.data(), 1, text.size());
  rewind(f.get());
  return f;
}

// The lines writeConfig writes, without their ".CMD " prefix and line ends.
std::vector<std::string> config_lines(docDocument& doc, int mode) {
  RecordFilePtr f = memory_file();
  EXPECT_EQ(doc.writeConfig(f.get(), mode), 1);
  rewind(f.get());
  std::vector<std::string> lines;
  char buffer[4096];
  while (f->gets(buffer, sizeof buffer) != nullptr) {
    cut_config_line(buffer);
    EXPECT_EQ(std::strncmp(buffer, ".CMD ", 5), 0) << buffer;
    lines.emplace_back(buffer + 5);
  }
  return lines;
}

void read_lines(docDocument& doc, const std::vector<std::string>& lines) {
  for (const std::string& l : lines) {
    std::vector<char> text(l.begin(), l.end());
    text.push_back('\0');
    doc.process_command_from_file(text.data(), nullptr);
  }
}

void command(docDocument& doc, const std::string& line) { read_lines(doc, {line}); }

IBuiltIn* builtins(docDocument& doc) {
  void* made = nullptr;
  EXPECT_TRUE(SUCCEEDED(doc.engine()->QueryInterface(IBuiltIn::iid, &made)));
  return static_cast<IBuiltIn*>(made);
}

struct Builtins {
  double tol = 0;
  int32_t origin = 0, colwidth = 0, precision = 0, units = 0;
  bool operator==(const Builtins&) const = default;
};

Builtins builtins_of(docDocument& doc) {
  Builtins v;
  IBuiltIn* b = builtins(doc);
  b->get_TOL(&v.tol);
  b->get_ORIGIN(&v.origin);
  b->get_PRNCOLWIDTH(&v.colwidth);
  b->get_PRNPRECISION(&v.precision);
  b->get_UnitSystem(&v.units);
  b->Release();
  return v;
}

std::string word_of(const std::string& line) { return line.substr(0, line.find(' ')); }

}  // namespace

class ConfigLinesTest : public EngineDocTest {
 protected:
  void fill_settings(docDocument& d) {
    IBuiltIn* b = builtins(d);
    b->put_TOL(3e-17);  // far below what six decimals can hold
    b->put_ORIGIN(1);
    b->put_PRNCOLWIDTH(12);
    b->put_PRNPRECISION(5);
    b->put_UnitSystem(4);  // SI
    b->Release();
    DocumentSettings& s = d.settings();
    s.format.SetDisplayPrecision(7);
    s.format.SetThreshold(9);
    s.format.SetTrailingZeros(1);
    s.left_margin = 1.1;
    s.right_margin = 0.3;
    s.top_margin = 0.123456789;
    s.bottom_margin = 2;
    s.page_option1 = 3;
    s.header.flags = 3 | HeaderFooterPart::kLeftEnabled | HeaderFooterPart::kRightEnabled;
    s.header.left = "Beam check";
    s.header.right = "page one";
    s.header.in_use = true;
    s.footer.flags = HeaderFooterPart::kCentreEnabled;
    s.footer.centre = "draft";
    s.footer.in_use = true;
    s.parprops.left_indent = 40;
    s.parprops.right_indent = 12;
    s.parprops.justification = 2;
    s.dims.set_display_dim(1);
    s.colours = {tsryRGBcolor(1, 2, 3), tsryRGBcolor(200, 100, 50)};
    d.font_styles().set_font_info(14, "Courier New", 9, 1, 0, 1, 0);
    d.font_styles().set_style_name(4, "Big Names");
    d.font_styles().set_font_info(4, "Serif", 14, 0, 1, 0, 0);
  }
};

TEST_F(ConfigLinesTest, WhatIsWrittenReadsBackToTheSameSettings) {
  fill_settings(*doc);
  const std::vector<std::string> lines = config_lines(*doc, 1);

  CTessaryDoc other_framework;
  docDocument copy(true, &other_framework);
  ASSERT_NE(copy.engine(), nullptr);
  read_lines(copy, lines);

  EXPECT_EQ(builtins_of(copy), builtins_of(*doc));
  EXPECT_EQ(builtins_of(copy).units, 4) << "SI stays SI";
  EXPECT_EQ(builtins_of(copy).tol, 3e-17);
  const DocumentSettings& a = doc->settings();
  const DocumentSettings& b = copy.settings();
  EXPECT_EQ(b.format, a.format);
  EXPECT_EQ(b.left_margin, a.left_margin);
  EXPECT_EQ(b.right_margin, a.right_margin);
  EXPECT_EQ(b.top_margin, a.top_margin);
  EXPECT_EQ(b.bottom_margin, a.bottom_margin);
  EXPECT_EQ(b.page_option1, a.page_option1);
  EXPECT_EQ(b.header, a.header);
  EXPECT_EQ(b.footer, a.footer);
  EXPECT_EQ(b.parprops, a.parprops);
  EXPECT_EQ(b.dims.get_display_dim(), 1);
  EXPECT_EQ(b.colours, a.colours);
  for (int id : {0, 1, 4, 5, 10, 14, 15}) {
    char fa[FACE_SIZE] = {}, fb[FACE_SIZE] = {};
    int pa[5], pb[5];
    doc->font_styles().get_font_info(id, fa, &pa[0], &pa[1], &pa[2], &pa[3], &pa[4]);
    copy.font_styles().get_font_info(id, fb, &pb[0], &pb[1], &pb[2], &pb[3], &pb[4]);
    EXPECT_STREQ(fb, fa) << id;
    EXPECT_EQ(std::vector<int>(pb, pb + 5), std::vector<int>(pa, pa + 5)) << id;
  }
  EXPECT_STREQ(copy.font_styles().get_style_name(4), "Big Names");
}

TEST_F(ConfigLinesTest, CommandWordsComeInTheirFixedOrder) {
  fill_settings(*doc);
  doc->default_tab_stops() = {{96, 'L'}, {144, 'L'}};
  std::vector<std::string> words;
  for (const std::string& l : config_lines(*doc, 1))
    if (words.empty() || words.back() != word_of(l)) words.push_back(word_of(l));
  const std::vector<std::string> expected = {
      "FORMAT", "SET", "PRINT_SETUP", "HEADER_FOOTER", "HEADER_FOOTER_FONT",
      "DEFAULT_TEXT_PARPROPS", "DEFINE_FONTSTYLE_NAME", "DEFINE_FONTSTYLE", "UNITS",
      "DIMENSIONS_ANALYSIS", "TABSTOP", "COLORTAB_ENTRY"};
  EXPECT_EQ(words, expected);

  const std::vector<std::string> plain = config_lines(*doc, 0);
  for (const std::string& l : plain)
    EXPECT_TRUE(word_of(l) != "HEADER_FOOTER" && word_of(l) != "HEADER_FOOTER_FONT" &&
                word_of(l) != "DEFAULT_TEXT_PARPROPS")
        << l;
  EXPECT_NE(std::find(plain.begin(), plain.end(), "UNITS 4"), plain.end());
  EXPECT_NE(std::find(plain.begin(), plain.end(), "TABSTOP 1.5"), plain.end());
}

TEST_F(ConfigLinesTest, SetLinesSetPairsAndReportAMissingNumber) {
  command(*doc, "SET TOL 0.001 ORIGIN 1");
  EXPECT_EQ(builtins_of(*doc).tol, 0.001);
  EXPECT_EQ(builtins_of(*doc).origin, 1);
  EXPECT_TRUE(host.texts.empty());

  command(*doc, "SET prnprecision 4 ORIGIN x");
  EXPECT_EQ(builtins_of(*doc).precision, 4) << "the pairs before the fault apply";
  EXPECT_EQ(builtins_of(*doc).origin, 1);
  ASSERT_EQ(host.texts.size(), 1u);
  EXPECT_NE(host.texts[0].find("x"), std::string::npos);

  command(*doc, "SET SOMETHING 5 PRNCOLWIDTH 9.7");
  EXPECT_EQ(builtins_of(*doc).colwidth, 9) << "unknown names are skipped, numbers truncated";
  command(*doc, "SET ORIGIN 1e300 PRNPRECISION nan");
  EXPECT_EQ(builtins_of(*doc).origin, 2147483647) << "integers are held to their range";
}

TEST_F(ConfigLinesTest, UnitsWithoutAnEngineAreWrittenAsOne) {
  docDocument bare(false, &framework);
  const std::vector<std::string> lines = config_lines(bare, 0);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "UNITS 1"), lines.end());
  for (const std::string& l : lines) EXPECT_NE(word_of(l), "SET");
}

TEST(ConfigFileVersion, OldOrMalformedFilesAreRefusedWhole) {
  struct Case {
    const char* text;
    int is_default;
    const char* message;  // null: accepted
  };
  const Case cases[] = {
      {".TSC 29999\nBKCOLOR 1 2 3\n", 1, "ObsoleteTscDefault"},
      {".TSC 29999\nBKCOLOR 1 2 3\n", 0, "ObsoleteTscFile"},
      {".TSD 31000\nBKCOLOR 1 2 3\n", 1, "ObsoleteTscDefault"},
      {"", 1, "ObsoleteTscDefault"},
      {".TSC -5\nBKCOLOR 1 2 3\n", 1, "ObsoleteTscDefault"},
      {".TSC\nBKCOLOR 1 2 3\n", 0, "ObsoleteTscFile"},
      {".TSC 30000\nBKCOLOR 1 2 3\n", 1, nullptr},
      {".TSC 31100\r\nBKCOLOR 1 2 3 ; a comment\r\n", 0, nullptr},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    ApplicationHost* old = attach_application_host(&sink);
    CTessaryDoc framework;
    docDocument doc(false, &framework);
    RecordFilePtr f = file_with(c.text);
    doc.ConfigureFile(f.get(), c.is_default);
    attach_application_host(old);
    if (c.message == nullptr) {
      EXPECT_TRUE(sink.texts.empty()) << c.text;
      EXPECT_EQ(doc.get_local_background_color(), tsryRGBcolor(1, 2, 3)) << c.text;
    } else {
      ASSERT_EQ(sink.texts.size(), 1u) << c.text;
      EXPECT_EQ(sink.texts[0], Msg(c.message)) << c.text;
      EXPECT_EQ(doc.get_local_background_color(), tsryRGBcolor(255, 255, 255)) << c.text;
    }
  }
}

TEST_F(DocTest, PrintSetupTakesFiveOrTwoNumbers) {
  DocumentSettings& s = doc->settings();
  s.top_margin = 0.9;
  command(*doc, "PRINT_SETUP 1.0 0.5 -1 0.75 0");
  EXPECT_EQ(s.left_margin, 1.0);
  EXPECT_EQ(s.right_margin, 0.5);
  EXPECT_EQ(s.top_margin, 0.9) << "a negative margin leaves it";
  EXPECT_EQ(s.bottom_margin, 0.75);

  s.right_margin = 0.4;
  command(*doc, "PRINT_SETUP 1.25 2");
  EXPECT_EQ(s.left_margin, 1.25);
  EXPECT_EQ(s.top_margin, 0.0);
  EXPECT_EQ(s.bottom_margin, 0.0);
  EXPECT_EQ(s.right_margin, 0.4);
  EXPECT_EQ(s.page_option1, 2);

  command(*doc, "PRINT_SETUP 1 1 1 1 4 6");
  EXPECT_EQ(s.page_option2, 6) << "a sixth number is the second option";
}

TEST_F(DocTest, HeaderTextsTravelAsWordsAndStayInTheirFields) {
  HeaderFooterPart& h = doc->settings().header;
  h.flags = HeaderFooterPart::kLeftEnabled | HeaderFooterPart::kRightEnabled;
  h.left = "left side";
  h.centre = "hidden";  // its enable bit is clear
  h.right = "r";
  const std::vector<std::string> lines = config_lines(*doc, 1);
  const auto it = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return word_of(l) == "HEADER_FOOTER"; });
  ASSERT_NE(it, lines.end());
  EXPECT_EQ(*it, "HEADER_FOOTER 0 0 left^side *empty* r 0 0 *empty* *empty* *empty*");

  docDocument copy(false, &framework);
  command(copy, *it);
  EXPECT_EQ(copy.settings().header.left, "left side");
  EXPECT_EQ(copy.settings().header.centre, "") << "*empty* reads back as no text";
  EXPECT_EQ(copy.settings().footer.right, "");
  EXPECT_TRUE(copy.settings().header.in_use);

  command(copy, "HEADER_FOOTER 0 1 " + std::string(5000, 'x') + " a b 0 0 c d e");
  EXPECT_EQ(copy.settings().header.left.size(), HeaderFooterPart::kTextSize - 1);
  EXPECT_EQ(copy.settings().header.flags & 1u, 1u);
  EXPECT_EQ(copy.settings().footer.right, "e");
}

TEST_F(DocTest, LongerCommandWordsWinOverTheirPrefixes) {
  const HeaderFooterPart before = doc->settings().header;
  command(*doc, "HEADER_FOOTER_FONT fontID=14 family=Times^New points=11 bold=1 italic=0 "
                "underline=0 colrid=3");
  EXPECT_EQ(doc->settings().header, before);
  char face[FACE_SIZE] = {};
  int points = 0;
  doc->font_styles().get_font_info(14, face, &points, nullptr, nullptr, nullptr, nullptr);
  EXPECT_STREQ(face, "Times New");
  EXPECT_EQ(points, 11);

  command(*doc, "DEFINE_FONTSTYLE_NAME fontID=5 name=My^Style");
  EXPECT_STREQ(doc->font_styles().get_style_name(5), "My Style");
  command(*doc, "  DEFINE_FONTSTYLE fontID=5 family=Mono points=8 bold=0 italic=0 underline=0");
  doc->font_styles().get_font_info(5, face, &points, nullptr, nullptr, nullptr, nullptr);
  EXPECT_STREQ(face, "Mono");
  EXPECT_STREQ(doc->font_styles().get_style_name(5), "My Style");
}

TEST_F(DocTest, DefaultParagraphPropertiesTakeThreeOrSixNumbers) {
  DefaultParProps& p = doc->settings().parprops;
  p = {1, 2, 3, 4, 5, 6};
  command(*doc, "DEFAULT_TEXT_PARPROPS 10 20 2");
  EXPECT_EQ(p, (DefaultParProps{10, 20, 3, 4, 2, 6}));
  command(*doc, "DEFAULT_TEXT_PARPROPS 7 8 1 30 0 1");
  EXPECT_EQ(p, (DefaultParProps{7, 8, 1, 30, 0, 1}));
  command(*doc, "DEFAULT_TEXT_PARPROPS 99");
  EXPECT_EQ(p, (DefaultParProps{7, 8, 1, 30, 0, 1})) << "too few numbers change nothing";
}

TEST_F(DocTest, ColoursKeepTheirLowBitsAndMissingOnesAre255) {
  command(*doc, "BKCOLOR 300 2");
  EXPECT_EQ(doc->get_local_background_color(), tsryRGBcolor(44, 2, 255));
  command(*doc, "EQUATIONCOLOR 0 0 128");
  EXPECT_EQ(doc->get_equation_color(), tsryRGBcolor(0, 0, 128));
  command(*doc, "HILIGHTCOLOR 1 1 1");
  EXPECT_EQ(doc->get_region_hilight_color(), tsryRGBcolor(1, 1, 1));
  command(*doc, "COLORTAB_ENTRY 5 6 7");
  command(*doc, "COLORTAB_ENTRY 5 6 7");
  EXPECT_EQ(doc->settings().colours, std::vector<tsryRGBcolor>{tsryRGBcolor(5, 6, 7)});
  command(*doc, "NOT_A_COMMAND 1 2 3");
  command(*doc, "   ");
}

TEST(FilenameBindings, AWorksheetBodyBindsOnlyFilesInsideItsFolder) {
  struct Case {
    const char* file;
    bool applied;
  };
  const Case cases[] = {
      {"data.csv", true},          {"sub/data.csv", true},    {"sub/../data.csv", true},
      {"./a/b/../c.txt", true},    {"/etc/passwd", false},    {"../secret.txt", false},
      {"sub/../../x.txt", false},  {"C:\\data\\x.csv", false}, {"\\\\server\\share", false},
      {"http://host/x.csv", false}, {"file:///tmp/x", false}, {"~/x.csv", false},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    ApplicationHost* old = attach_application_host(&sink);
    CTessaryDoc framework;
    docDocument doc(false, &framework);
    command(doc, std::string("FILENAME v ") + c.file);
    attach_application_host(old);
    const char* bound = doc.file_table().get_filename("v");
    if (c.applied) {
      ASSERT_NE(bound, nullptr) << c.file;
      EXPECT_STREQ(bound, c.file);
      EXPECT_TRUE(sink.texts.empty()) << c.file;
    } else {
      EXPECT_EQ(bound, nullptr) << c.file;
      ASSERT_EQ(sink.texts.size(), 1u) << c.file;
      EXPECT_NE(sink.texts[0].find(c.file), std::string::npos) << sink.texts[0];
    }
  }
}

TEST(FilenameBindings, TheUsersOwnConfigurationBindsAnywhere) {
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  RecordFilePtr f = file_with(".TSC 31100\nFILENAME v /srv/data/x.csv\nFILENAME nothing\n");
  doc.ConfigureFile(f.get(), 1);
  ASSERT_NE(doc.file_table().get_filename("v"), nullptr);
  EXPECT_STREQ(doc.file_table().get_filename("v"), "/srv/data/x.csv");
  EXPECT_EQ(doc.file_table().get_filename("nothing"), nullptr);

  command(doc, "FILENAME w /srv/data/y.csv");
  EXPECT_EQ(doc.file_table().get_filename("w"), nullptr) << "a body line after it is not trusted";
}

TEST(GeneratedPalette, ColourRecordsFollowTheCountLine) {
  struct Case {
    const char* text;
    int size;
  };
  const Case cases[] = {
      {".TSC 31000\nGENERATED_PALETTE 3\n1 2 3\n4 5 6\n7 8 9\nBKCOLOR 9 9 9\n", 3},
      {".TSC 31000\nGENERATED_PALETTE 5\n1 2 3\n", 0},  // fewer records than announced
      {".TSC 31000\nGENERATED_PALETTE 65535\n1 2 3\nBKCOLOR 9 9 9\n", 0},
      {".TSC 31000\nGENERATED_PALETTE -2\nBKCOLOR 9 9 9\n", 0},
  };
  for (const Case& c : cases) {
    CTessaryDoc framework;
    docDocument doc(false, &framework);
    RecordFilePtr f = file_with(c.text);
    doc.ConfigureFile(f.get(), 1);
    EXPECT_EQ(doc.palettes().generated_palette_size(), c.size) << c.text;
    if (std::strstr(c.text, "BKCOLOR") != nullptr) {
      EXPECT_EQ(doc.get_local_background_color(), tsryRGBcolor(9, 9, 9)) << c.text;
    }
  }
}

TEST(DocumentInit, ReadsTheDefaultConfigurationFromTheWorkingFolder) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/tsc_init_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path folder(pattern);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  TsryApp::Instance();
  struct Case {
    const char* text;  // null: no file
    tsryRGBcolor background;
    size_t warnings;
  };
  const Case cases[] = {
      {nullptr, tsryRGBcolor(255, 255, 255), 0},
      {".TSC 31100\nBKCOLOR 7 8 9\n", tsryRGBcolor(7, 8, 9), 0},
      {".TSC 29999\nBKCOLOR 7 8 9\n", tsryRGBcolor(255, 255, 255), 1},
  };
  for (const Case& c : cases) {
    if (c.text != nullptr) std::ofstream(folder / "tsry.tsc") << c.text;
    RecordingSink sink;
    ApplicationHost* old = attach_application_host(&sink);
    CTessaryDoc framework;
    docDocument doc(false, &framework);
    doc.document_init(0);
    attach_application_host(old);
    EXPECT_EQ(doc.get_local_background_color(), c.background) << (c.text ? c.text : "no file");
    EXPECT_EQ(sink.texts.size(), c.warnings);
    EXPECT_FALSE(doc.is_changed());
  }
  fs::current_path(previous);
  TsryApp::free_instance();
  fs::remove_all(folder);
}
