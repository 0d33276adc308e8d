// The page writer's own texts: skeleton, region elements, hyperlinks, pictures, templates and
// free picture names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "htmlwriter/html_region_export.h"
#include "htmlwriter/html_writer.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"

namespace {

class Writer : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/htmlexport_writer_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs `body` on a writer with the options and answers the page text.
  template <class Body>
  std::string page(const htmlExportOptions& o, Body&& body) {
    std::ostringstream out;
    {
      HTMLFileStream stream(out);
      HTMLWriter writer(stream, nullptr, o, true, 500);
      writer.set_page_folder(dir);
      body(writer);
    }
    return out.str();
  }

  std::string dir;
};

TEST_F(Writer, SkeletonTexts) {
  htmlExportOptions o;
  o.title = "T & <u>";
  const std::string text = page(o, [](HTMLWriter& w) {
    w.begin_html();
    w.write_head_start("file", true);
    w.write_style_start("#102030");
    w.end_style();
    w.begin_script();
    w.end_head();
  });
  EXPECT_EQ(text,
            std::string("<html xmlns:tsd=\"") + kTsdNamespaceUrn +
                "\"\n xmlns:m=\"http://www.w3.org/1998/Math/MathML\">\n<head>\n"
                "<meta http-equiv=\"Content-Type\" content=\"text/html\"></meta>\n"
                "<meta name=Generator content=\"" + kHtmlGeneratorName + "\"></meta>\n"
                "<meta name=ProgID content=\"Tessary\"></meta>\n<meta name=Version content=\"11.0\"></meta>\n"
                "<meta name=MathML content=\"true\"></meta>\n<title>\nT &amp; &lt;u&gt;</title>\n"
                "<style type=\"text/css\">\nbody { background : #102030 }\n"
                ".equation { margin-top: 0.5em; margin-bottom: 1em }\n</style>\n"
                "<script id=\"clientEventHandlersJS\" language=\"javascript\">\n<!--\n\n//-->\n</script>\n</head>\n");
}

TEST_F(Writer, PluginElementOnlyForTheOutsideRendererOnPagesWithData) {
  struct Case {
    int mathml, renderer;
    bool plain, written;
  };
  for (const Case& c : {Case{1, 0, false, true}, Case{0, 0, false, false}, Case{1, 1, false, false},
                        Case{1, 0, true, false}}) {
    htmlExportOptions o;
    o.mathml_output = c.mathml;
    o.mathml_renderer = c.renderer;
    o.plain = c.plain;
    const std::string text = page(o, [](HTMLWriter& w) { w.write_mathml_plugin_embed(); });
    EXPECT_EQ(text.find("<EMBED TYPE=\"application/x-techexplorer\"\n       MMLDATA=\"\"\n       HEIGHT=3 WIDTH=3 "
                        "NAME=\"techexplorer\">\n</EMBED>\n") == 0,
              c.written);
  }
}

TEST_F(Writer, RegionElementsWithLayersAnchorsAndPositions) {
  auto* brk = RegionObj<Lock>::create();
  const std::string text = page(htmlExportOptions{}, [&](HTMLWriter& w) {
    w.begin_region_div_with_alt(shpPoint(7, 9), brk, "data/data3.dat");
    w.begin_layer();
    w.write_anchor("");
    w.write_anchor("t\"1");
    w.end_layer();
    w.end_div();
    w.begin_layer_with_width(shpBox(10, 20, 110, 40, 10, 30));
    w.write_box_style(shpBox(10, 20, 110, 40, 10, 30));
    w.set_table_layout(true);
    w.write_position_style(shpPoint(-3, 4));
  });
  EXPECT_EQ(text,
            "<div tsd:region=\"LOCKRGN\" tsd:alt=\"./data/data3.dat\"\n"
            "tsd:properties=\"border:false\"\n"
            "tsd:areaproperties=\"showname:false;showline:true;showicon:true;showtime:true\"\n"
            " style=\"position:absolute;top:9;left:7\">\n<layer >\n<a name=\"t&quot;1\"></a>\n</layer>\n</div>\n"
            "<layer width=100>\n style=\"position:absolute;top:20;left:10;width:100\"\n tsd:style=\"position:absolute;"
            "top:4;left:-3\"\n");
  brk->destroy();
}

TEST_F(Writer, HyperlinksTurnBackslashesAndEscapeEveryText) {
  struct Case {
    bool plain;
    int command;
    const char* status;
    const char* expected;
  };
  const Case cases[] = {
      {false, 16, "go 'there' <now>",
       "<a href=\"C:/dir/a&quot;b.htm#x\" onmouseover=\"window.status='go \\'there\\' &lt;now&gt;';return true;\" "
       "onmouseout=\"window.status='';return true\" target=new tsd:linkcmd=\"16\" tsd:linkstatus=\"go 'there' "
       "&lt;now&gt;\" tsd:wholeregion=\"1\" tsd:linkrelative=\"1\">\n"},
      {true, 3, "", "<a href=\"C:/dir/a&quot;b.htm#x\">\n"},
  };
  for (const Case& c : cases) {
    htmlExportOptions o;
    o.plain = c.plain;
    EXPECT_EQ(page(o, [&](HTMLWriter& w) { w.begin_hyperlink(c.command, "#x", c.status, "C:\\dir\\a\"b.htm", true, true); }),
              c.expected);
  }
}

TEST_F(Writer, PicturesCarryTheirArchive) {
  std::unique_ptr<ItsFile> data(ItsFile::NewMemoryFile());
  data->Write("abcd", 4, "test");
  htmlExportOptions plain;
  plain.plain = true;
  EXPECT_EQ(page(htmlExportOptions{}, [&](HTMLWriter& w) { w.write_region_image_with_data("pics/IMG0001.PNG", data.get()); }),
            "<img src=\"./pics/IMG0001.PNG\" tsd:base64encoded=\n\"YWJjZA==\"\n border=0>\n");
  EXPECT_EQ(page(htmlExportOptions{}, [&](HTMLWriter& w) { w.write_region_image_with_alt("a b.PNG", "data/data1.dat"); }),
            "<img src=\"./a b.PNG\" tsd:alt=\"data/data1.dat\" border=0>\n");
  EXPECT_EQ(page(plain, [&](HTMLWriter& w) { w.write_region_image_with_alt("x.PNG", "data/data1.dat"); }),
            "<img src=\"./x.PNG\" border=0>\n");
}

TEST_F(Writer, PictureNamesNeverReplaceAFileAndHonourTheBuffer) {
  std::ofstream(dir + "/IMG0007.PNG") << "taken";
  std::ofstream(dir + "/IMG0008.PNG") << "taken";
  char name[256];
  ASSERT_TRUE(unique_image_file_name(7, dir.c_str(), "IMG", "PNG", name, sizeof name));
  EXPECT_EQ(std::string(name), dir + "/IMG0009.PNG");
  ASSERT_TRUE(unique_image_file_name(12345, dir.c_str(), "IMG", "JPG", name, sizeof name));
  EXPECT_EQ(std::string(name), dir + "/IMG12345.JPG");
  // Too small a buffer: nothing but an empty text.
  char small[8] = "xxxxxxx";
  EXPECT_FALSE(unique_image_file_name(7, dir.c_str(), "IMG", "PNG", small, sizeof small));
  EXPECT_STREQ(small, "");
  EXPECT_FALSE(unique_image_file_name(7, dir.c_str(), "IMG", "PNG", nullptr, 0));
  // Every name taken: none given.
  const std::string full = dir + "/full";
  std::filesystem::create_directories(full);
  for (int t = 0; t <= 10000; ++t) {
    char n[32];
    std::snprintf(n, sizeof n, "/IMG%04d.PNG", 3 + t);
    std::ofstream(full + n);
  }
  EXPECT_FALSE(unique_image_file_name(3, full.c_str(), "IMG", "PNG", name, sizeof name));
  EXPECT_STREQ(name, "");
  std::string page_name, disk;
  htmlExportOptions o;
  std::ostringstream out;
  HTMLFileStream stream(out);
  HTMLWriter w(stream, nullptr, o, true, 500);
  w.set_page_folder(dir);
  EXPECT_FALSE(unique_page_image_name(w, 3, "full", page_name, disk));
  ASSERT_TRUE(unique_page_image_name(w, 7, "", page_name, disk));
  EXPECT_EQ(page_name, "IMG0009.PNG");
  EXPECT_EQ(disk, dir + "/IMG0009.PNG");
}

TEST_F(Writer, TemplateWithoutContentRegionIsCopiedWhole) {
  const std::string tpl = dir + "/t.htm";
  std::ofstream(tpl) << "<html>\r\n<!-- #beginEDITABLE \"MathMLheaders\" -->\nold\n<!-- #EndEditable -->\nrest\n";
  htmlExportOptions o;
  o.no_template = false;
  o.template_name = tpl;
  o.mathml_output = 1;
  bool copied = false;
  const std::string text = page(o, [&](HTMLWriter& w) {
    copied = w.copy_template_head(true, "#ffffff");
    EXPECT_FALSE(w.template_open());
    w.copy_template_tail();
  });
  EXPECT_TRUE(copied);
  EXPECT_EQ(text.find("old"), std::string::npos);
  EXPECT_EQ(text.find("<html>\n<!-- #beginEDITABLE \"MathMLheaders\" -->\n<meta name=Generator"), 0u) << text;
  EXPECT_NE(text.find("<!-- #EndEditable -->\nrest\n"), std::string::npos);
  o.template_name = dir + "/missing.htm";
  EXPECT_EQ(page(o, [&](HTMLWriter& w) { EXPECT_FALSE(w.copy_template_head(true, "#ffffff")); }), "");
}

TEST_F(Writer, RegionKindNamesAndImageExtensions) {
  EXPECT_STREQ(region_kind_name(0), "EQN");
  EXPECT_STREQ(region_kind_name(5), "LOCKRGN");
  EXPECT_STREQ(region_kind_name(11), "COLLAPSEBAR");
  EXPECT_STREQ(region_kind_name(3), "");
  EXPECT_STREQ(region_kind_name(12), "");
  EXPECT_STREQ(region_kind_name(-1), "");
  for (const auto& [format, ext] : {std::pair{0, "JPG"}, std::pair{1, "PNG"}, std::pair{2, ""}}) {
    htmlExportOptions o;
    o.image_format = format;
    std::ostringstream out;
    HTMLFileStream stream(out);
    EXPECT_STREQ(HTMLWriter(stream, nullptr, o, true, 1).image_extension(), ext);
  }
}

TEST_F(Writer, LongLinesBreakAtBlanksBefore79Columns) {
  std::ostringstream out;
  {
    HTMLFileStream s(out);
    s.add(std::string(50, 'a') + " " + std::string(40, 'b') + " c");
    s.add(std::string(100, 'x'));
  }
  std::istringstream lines(out.str());
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], std::string(50, 'a'));
  EXPECT_EQ(got[1], " " + std::string(40, 'b') + " c");
  EXPECT_EQ(got[2], std::string(100, 'x'));
}

}  // namespace
