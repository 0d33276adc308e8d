// Whole pages of a worksheet read back by independent tools: html5lib parses them (only the
// errors the format itself causes), Python's base64 decodes each archive to the bytes the
// exporter archived, Pillow reads each picture at its region's size; and no text of the
// worksheet becomes markup.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "htmlexport/html_page_export.h"
#include "htmlwriter/html_region_export.h"
#include "htmlwriter/html_writer.h"
#include "locators/locator.h"
#include "platform/class_table.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/text_state.h"
#include "textdata/text_style.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "testsupport/scoped_home.h"
#include "testsupport/skip.h"
#include "webimages/write_bitmap.h"
#include "sheetcore/tessary_doc.h"

namespace {

constexpr const char* kPython = "/usr/bin/python3";
// A name that would be markup if it were not escaped.
const std::string kNasty = "A \"quoted\" <x-injected> & 'name'";

bool have_page_tools() {
  return std::system("/usr/bin/python3 -c 'import html5lib, PIL' 2>/dev/null") == 0;
}

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::vector<std::string> lines_starting(const std::string& report, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix + " ", 0) == 0) out.push_back(line.substr(prefix.size() + 1));
  return out;
}

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string read_all(ItsFile* f) {
  f->Rewind();
  std::string out;
  char buffer[256];
  for (uint32_t n; (n = f->Read(buffer, sizeof buffer, "test")) > 0;) out.append(buffer, n);
  return out;
}

class WebPage : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/htmlexport_page_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    std::filesystem::create_directories(dir + "/pics");
    std::filesystem::create_directories(dir + "/data");
    old_sink = attach_application_host(&sink);
    reset_data_file_number();
  }
  void TearDown() override {
    attach_application_host(old_sink);
    std::filesystem::remove_all(dir);
  }

  static ts::ComPtr<IWriteBitmap2> bitmap_writer() {
    ts::testing::ScopedHome home(TS_BUILD_HOME);
    ts::ComPtr<IWriteBitmap2> writer;
    EXPECT_EQ(ts::create_object("Orvantis.WriteBitmap", IWriteBitmap2::iid, reinterpret_cast<void**>(&writer)), S_OK);
    return writer;
  }

  docRegionAttribute* link_to(const std::string& target, int kind, const char* status) {
    auto* a = new docRegionAttribute(kind, "", status);
    Locator where;
    where.Read(target);
    a->set_locator(where);
    return a;
  }

  // A worksheet of one region of each kind this part writes: text with a style, a link and
  // a tag; an area start marker named with markup characters; a page break; a picture.
  void fill() {
    auto* text = RegionObj<TextRegion>::create();
    text->Attach(doc.get());
    text->setBox(shpBox(40, 20, 300, 60, 40, 50));
    text->insert_text("Hello <b>world</b> & \"friends\"\rSecond line");
    text->RegionAttribute(link_to("http://example.com/a\\b\"<x-injected>", 16, kNasty.c_str()), 0);
    text->set_tag_attribute(kNasty);
    doc->insert_region(text, 1, false, false);

    auto* lock = RegionObj<Lock>::create();
    lock->Init(shpBox(0, 100, 600, 108, 0, 104), 1);
    lock->set_name(kNasty);
    doc->insert_region(lock, 1, false, false);
    lock_region = lock;

    auto* brk = RegionObj<PageBreak>::create();
    brk->Init(shpBox(0, 150, 0, 150, 0, 150));
    doc->insert_region(brk, 1, false, false);

    auto* picture = RegionObj<BitmapRegion>::create();
    auto dib = std::make_unique<ts_dibitmap>();
    ASSERT_TRUE(dib->create24(30, 20));
    const shpBox box(60, 200, 90, 220, 60, 215);
    picture->Init(std::move(dib), &box, 0);
    picture->setBox(box);
    picture->RegionAttribute(link_to("other.htm", 3, "to the other page"), 0);
    picture->set_tag_attribute("pic");
    doc->insert_region(picture, 1, false, false);
  }

  // Writes the page and reads it with the check script.
  std::string export_page(htmlExportOptions o, const std::string& name = "page.htm") {
    page = dir + "/" + name;
    {
      std::ofstream file(page, std::ios::binary);
      HTMLFileStream stream(file);
      HTMLWriter writer(stream, doc->guiservice(), o, true, 600);
      writer.set_page_folder(dir);
      auto bitmaps = bitmap_writer();
      HtmlRegionContext ctx;
      ctx.bitmaps = bitmaps.Get();
      ctx.image_folder = "pics";
      ctx.data_folder = "data";
      ctx.include_data = !o.plain;
      write_worksheet_page(doc.get(), writer, ctx, "My <title>");
    }
    return run(std::string(kPython) + " " TS_TEST_DATA_DIR "/check_page.py '" + page + "'");
  }

  std::string expected_archive(docRegion* region) {
    htmlExportOptions o;
    std::ostringstream sink_text;
    HTMLFileStream stream(sink_text);
    HTMLWriter writer(stream, doc->guiservice(), o, true, 600);
    std::string alt;
    std::unique_ptr<ItsFile> file = make_region_archive(region, writer, "", alt);
    return file ? read_all(file.get()) : std::string();
  }

  std::string dir, page;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
  docRegion* lock_region = nullptr;
  sheet_testing::RecordingHost sink;
  ApplicationHost* old_sink = nullptr;
};

// Only the errors the format itself causes: no document type and the end tags of void
// elements.
void expect_only_format_errors(const std::string& report) {
  for (const std::string& e : lines_starting(report, "error")) {
    const bool allowed = e == "expected-doctype-but-got-start-tag html" || e == "unexpected-end-tag meta" ||
                         e == "unexpected-end-tag embed";
    EXPECT_TRUE(allowed) << e;
  }
}

TEST_F(WebPage, PositionedPageParsesAndCarriesEveryRegionWithItsData) {
  if (!have_page_tools()) TS_SKIP_WITHOUT("python3-html5lib and python3-pil");
  fill();
  const std::string report = export_page(htmlExportOptions{});
  SCOPED_TRACE(report);
  expect_only_format_errors(report);
  const auto regions = lines_starting(report, "region");
  ASSERT_EQ(regions.size(), 4u);
  EXPECT_EQ(regions[0], "TXT position:absolute;top:20;left:40;width:260");
  EXPECT_EQ(regions[1], "LOCKRGN position:absolute;top:100;left:0");
  EXPECT_EQ(regions[2].substr(0, 10), "PAGEBREAK ");
  EXPECT_EQ(regions[3], "BMPREGION position:absolute;top:200;left:60");
  // The area marker's archive decodes to exactly the bytes archived.
  const auto data = lines_starting(report, "base64");
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0], hex(expected_archive(lock_region)));
  // The picture at the region's size.
  EXPECT_EQ(lines_starting(report, "image"), std::vector<std::string>{"./pics/IMG0004.PNG 30 20"});
  // Nothing the worksheet holds became markup; its texts come back as they were.
  for (const std::string& tag : lines_starting(report, "tag")) EXPECT_NE(tag, "x-injected");
  const auto attrs = lines_starting(report, "attr");
  EXPECT_NE(std::find(attrs.begin(), attrs.end(), "name=" + kNasty), attrs.end());
  EXPECT_NE(std::find(attrs.begin(), attrs.end(), "tsd:linkstatus=" + kNasty), attrs.end());
  EXPECT_NE(std::find(attrs.begin(), attrs.end(), "href=http://example.com/a/b\"<x-injected>"), attrs.end());
  const std::string text = lines_starting(report, "text").at(0);
  EXPECT_NE(text.find("My <title>"), std::string::npos);
  EXPECT_NE(text.find("Hello <b>world</b> & \"friends\""), std::string::npos);
}

TEST_F(WebPage, DataFilesBesideThePageHoldTheArchive) {
  if (!have_page_tools()) TS_SKIP_WITHOUT("python3-html5lib and python3-pil");
  fill();
  htmlExportOptions o;
  o.embed_data = false;
  const std::string report = export_page(o);
  SCOPED_TRACE(report);
  expect_only_format_errors(report);
  EXPECT_TRUE(lines_starting(report, "base64").empty());
  EXPECT_EQ(lines_starting(report, "alt"), std::vector<std::string>{});
  const auto attrs = lines_starting(report, "attr");
  EXPECT_NE(std::find(attrs.begin(), attrs.end(), "tsd:alt=./data/data0.dat"), attrs.end());
  std::ifstream in(dir + "/data/data0.dat", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, expected_archive(lock_region));
}

TEST_F(WebPage, PlainPageCarriesNoWorksheetAttributesButThePageBreak) {
  if (!have_page_tools()) TS_SKIP_WITHOUT("python3-html5lib and python3-pil");
  fill();
  htmlExportOptions o;
  o.plain = true;
  const std::string report = export_page(o);
  SCOPED_TRACE(report);
  expect_only_format_errors(report);
  for (const std::string& a : lines_starting(report, "attr")) {
    if (a.rfind("tsd:", 0) == 0) {
      EXPECT_EQ(a, "tsd:region=PAGEBREAK");
    }
  }
  EXPECT_TRUE(lines_starting(report, "base64").empty());
  EXPECT_EQ(lines_starting(report, "image").size(), 1u);
  std::ifstream in(page);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(html.find("Generator"), std::string::npos);
}

// View mode's grey is only shown on the screen: the page takes the worksheet's own background.
TEST_F(WebPage, APageWrittenInViewModeHasTheWorksheetsOwnBackground) {
  fill();
  doc->set_local_background_color(tsryRGBcolor(255, 255, 200));
  doc->change_background_to_view_mode();
  ASSERT_EQ(doc->get_background_color(), tsryRGBcolor(192, 192, 192));
  export_page(htmlExportOptions{});
  std::ifstream in(page);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(html.find("ffffc8"), std::string::npos) << html.substr(0, 600);
  EXPECT_EQ(html.find("c0c0c0"), std::string::npos) << html.substr(0, 600);
}

TEST_F(WebPage, TableLayoutPlacesRegionsInCellsAndFallsBackOnOverlap) {
  if (!have_page_tools()) TS_SKIP_WITHOUT("python3-html5lib and python3-pil");
  fill();
  htmlExportOptions o;
  o.no_template = false;
  std::string report = export_page(o);
  {
    SCOPED_TRACE(report);
    expect_only_format_errors(report);
    EXPECT_TRUE(sink.texts.empty());
    const auto regions = lines_starting(report, "region");
    ASSERT_EQ(regions.size(), 4u);
    const auto tags = lines_starting(report, "tag");
    EXPECT_NE(std::find(tags.begin(), tags.end(), "td"), tags.end());
    EXPECT_EQ(std::find(tags.begin(), tags.end(), "layer"), tags.end());
    const auto attrs = lines_starting(report, "attr");
    EXPECT_NE(std::find(attrs.begin(), attrs.end(), "tsd:style=position:absolute;top:200;left:60"), attrs.end());
  }
  // A second picture on top of the first: the layout gives way to positioned elements.
  auto* over = RegionObj<BitmapRegion>::create();
  auto dib = std::make_unique<ts_dibitmap>();
  ASSERT_TRUE(dib->create24(30, 20));
  const shpBox box(62, 202, 92, 222, 62, 217);
  over->Init(std::move(dib), &box, 0);
  over->setBox(box);
  doc->insert_region(over, 1, false, false);
  report = export_page(o, "second.htm");
  SCOPED_TRACE(report);
  expect_only_format_errors(report);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("overlap"), std::string::npos);
  const auto tags = lines_starting(report, "tag");
  EXPECT_EQ(std::find(tags.begin(), tags.end(), "td"), tags.end());
  EXPECT_EQ(lines_starting(report, "region").size(), 5u);
  // The second export found the first pictures there and took free names.
  EXPECT_EQ(lines_starting(report, "image").size(), 2u);
  for (const std::string& image : lines_starting(report, "image")) EXPECT_EQ(image.find("missing"), std::string::npos);
}

TEST_F(WebPage, TemplateSurroundsTheRegions) {
  if (!have_page_tools()) TS_SKIP_WITHOUT("python3-html5lib and python3-pil");
  fill();
  const std::string tpl = dir + "/template.htm";
  std::ofstream(tpl) << "<html>\n<head>\n<!-- #BeginEditable \"Title\" -->\n<title>Old</title>\n"
                        "<!-- #EndEditable -->\n<!-- #BeginEditable \"MathMLstyles\" -->\n<style></style>\n"
                        "<!-- #EndEditable -->\n</head>\n<body>\n<p>Before</p>\n"
                        "<!-- #BeginEditable \"MathMLcontent\" -->\n<p>Dropped</p>\n<!-- #EndEditable -->\n"
                        "<p>After</p>\n</body>\n</html>\n";
  htmlExportOptions o;
  o.no_template = false;
  o.template_name = tpl;
  o.title = "New & <improved>";
  const std::string report = export_page(o);
  SCOPED_TRACE(report);
  expect_only_format_errors(report);
  const std::string text = lines_starting(report, "text").at(0);
  EXPECT_EQ(text.find("Old"), std::string::npos);
  EXPECT_EQ(text.find("Dropped"), std::string::npos);
  EXPECT_NE(text.find("New & <improved>"), std::string::npos);
  EXPECT_LT(text.find("Before"), text.find("Hello"));
  EXPECT_LT(text.find("Hello"), text.find("After"));
  EXPECT_EQ(lines_starting(report, "region").size(), 4u);
}

// A template's own body tag, however it is written, carries the worksheet's settings as the
// page's would; a template without one gets the page's body tag before the regions; a plain
// page's template body stays as it is.
TEST_F(WebPage, TemplateBodyCarriesTheWorksheetSettings) {
  if (!have_page_tools()) TS_SKIP_WITHOUT("python3-html5lib and python3-pil");
  fill();
  struct Case {
    const char* name;
    const char* body;  // the template's body tag, or "" for none
    bool plain;
    const char* kept;  // what of the template's tag must stay
  };
  const Case cases[] = {
      {"bare", "<body>\n", false, "\"\n>\n"},
      {"attributes", "<BODY bgcolor=\"#ffffff\">\n", false, "\n bgcolor=\"#ffffff\">\n"},
      {"over lines", "<Body\n  class=\"page\">\n", false, "\n  class=\"page\">\n"},
      {"none", "", false, ""},
      {"plain", "<body class=\"page\">\n", true, "<body class=\"page\">\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tpl = dir + "/" + c.name + ".tpl";
    std::ofstream(tpl) << "<html>\n<head>\n<!-- #BeginEditable \"MathMLstyles\" -->\n<!-- #EndEditable -->\n"
                          "</head>\n"
                       << c.body << "<!-- #BeginEditable \"MathMLcontent\" -->\n<!-- #EndEditable -->\n"
                       << (*c.body != '\0' ? "</body>\n" : "") << "</html>\n";
    htmlExportOptions o;
    o.no_template = false;
    o.template_name = tpl;
    o.plain = c.plain;
    const std::string report = export_page(o, std::string(c.name) + ".htm");
    SCOPED_TRACE(report);
    expect_only_format_errors(report);
    const auto attrs = lines_starting(report, "attr");
    const auto calc = std::count_if(attrs.begin(), attrs.end(),
                                    [](const std::string& a) { return a.rfind("tsd:calcoptions=", 0) == 0; });
    EXPECT_EQ(calc, c.plain ? 0 : 1);
    std::ifstream in(page);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find(c.kept), std::string::npos);
    const size_t body = html.find("tsd:calcoptions");
    if (!c.plain) {
      ASSERT_NE(body, std::string::npos);
      EXPECT_LT(body, html.find("tsd:region"));
    }
  }
}

TEST_F(WebPage, TheArchiveReadsBackWithTheDocumentAndItsNormalStyleKnown) {
  fill();
  const std::string bytes = expected_archive(lock_region);
  ASSERT_FALSE(bytes.empty());
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "test");
  // Trailing zero bytes, as a decoder padding its last group would leave, do no harm.
  file->Write("\0\0", 2, "test");
  file->Rewind();
  tsArchive ar(file.get(), doc.get());
  ar.Open(tsArchive::reading);
  ar.MapObject(doc.get());
  ar.MapObject(doc->text_state().GetNormalStyle());
  std::unique_ptr<tsObject> read(ar.ReadObject(&docRegion::tsclassdocRegion));
  auto* lock = dynamic_cast<Lock*>(read.get());
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->name(), kNasty);
  EXPECT_EQ(lock->getBox(), lock_region->getBox());
}

}  // namespace
