// The web page export driver: the page and its folders, what it deletes and keeps, failures
// that leave the old page, plain pages, and the texts of failed COM calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "htmlwriter/html_export_options.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/region_kinds.h"
#include "testsupport/scoped_home.h"
#include "web/web_page_drivers.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

class PageExport : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("web_export_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    page = folder / "sheet.htm";
    doc = std::make_unique<docDocument>(false);
    auto* start = new Lock;
    start->set_name("Area \"A\" <b>");
    start->setBox(shpBox(0, 20, 600, 28, 0, 28));
    doc->insert_region(start, 1, false, false);
    options.no_template = true;
    options.embed_data = false;
  }
  void TearDown() override { fs::remove_all(folder); }

  bool run(bool with_data, std::string* message = nullptr) {
    return export_html(*doc, page.string(), with_data, options, message);
  }
  // Files in the folder whose names hold the temporary marker.
  int temporaries() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().find(".partial-") != std::string::npos) ++n;
    return n;
  }

  fs::path folder, page;
  std::unique_ptr<docDocument> doc;
  htmlExportOptions options;
};

TEST_F(PageExport, WritesThePageAndDeletesOnlyItsOwnFiles) {
  fs::create_directories(folder / "sheet_images");
  fs::create_directories(folder / "sheet_data");
  write_file(folder / "sheet_images" / "IMG0007.PNG", "old picture");
  write_file(folder / "sheet_images" / "holiday.png", "mine");
  write_file(folder / "sheet_images" / "IMG7.PNG", "mine too");
  write_file(folder / "sheet_data" / "data3.dat", "old data");
  write_file(folder / "sheet_data" / "notes.txt", "mine");
  const fs::path cwd = fs::current_path();
  std::string message;
  ASSERT_TRUE(run(true, &message)) << message;
  EXPECT_EQ(fs::current_path(), cwd);
  EXPECT_FALSE(fs::exists(folder / "sheet_images" / "IMG0007.PNG"));
  EXPECT_FALSE(fs::exists(folder / "sheet_data" / "data3.dat"));
  EXPECT_TRUE(fs::exists(folder / "sheet_images" / "holiday.png"));
  EXPECT_TRUE(fs::exists(folder / "sheet_images" / "IMG7.PNG"));
  EXPECT_TRUE(fs::exists(folder / "sheet_data" / "notes.txt"));
  EXPECT_EQ(temporaries(), 0);
  const std::string html = read_file(page);
  EXPECT_NE(html.find("tsd:numberformat"), std::string::npos);
  EXPECT_NE(html.find("<body"), std::string::npos);
  // The area's name only escaped.
  EXPECT_EQ(html.find("\"A\" <b>"), std::string::npos);
  EXPECT_NE(html.find("Area &quot;A&quot; &lt;b&gt;"), std::string::npos);
  // The bar's archive went to a data file beside the page.
  EXPECT_TRUE(fs::exists(folder / "sheet_data" / "data0.dat"));
}

TEST_F(PageExport, FailedFolderLeavesTheOldPage) {
  write_file(page, "old page");
  write_file(folder / "sheet_images", "a file where the folder goes");
  std::string message;
  EXPECT_FALSE(run(true, &message));
  EXPECT_NE(message.find("sheet_images"), std::string::npos) << message;
  EXPECT_EQ(read_file(page), "old page");
  EXPECT_EQ(temporaries(), 0);
}

TEST_F(PageExport, MissingImageWriterLeavesTheOldPage) {
  write_file(page, "old page");
  {
    ts::testing::ScopedHome empty;  // a registry that knows no web image writer
    std::string message;
    EXPECT_FALSE(run(false, &message));
    EXPECT_NE(message.find("image writer"), std::string::npos) << message;
  }
  EXPECT_EQ(read_file(page), "old page");
}

TEST_F(PageExport, PlainPageCarriesNoWorksheetData) {
  ASSERT_TRUE(run(false));
  const std::string html = read_file(page);
  EXPECT_EQ(html.find("tsd:"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "sheet_data"));
}

TEST_F(PageExport, ATemplateIsUsedOnlyWithTheTableLayout) {
  const fs::path tpl = folder / "template.htm";
  write_file(tpl, "<html><body>\n<p>TEMPLATE TEXT</p>\n"
                  "<!-- #BeginEditable \"MathMLcontent\" -->\n<!-- #EndEditable -->\n"
                  "</body></html>\n");
  options.template_name = tpl.string();
  options.no_template = true;  // positioned regions: the template is not read
  ASSERT_TRUE(run(true));
  EXPECT_EQ(read_file(page).find("TEMPLATE TEXT"), std::string::npos);
  options.template_name = tpl.string();
  options.no_template = false;
  ASSERT_TRUE(run(true));
  EXPECT_NE(read_file(page).find("TEMPLATE TEXT"), std::string::npos);
}

TEST_F(PageExport, ExportingAgainReplacesTheFirstExportsFiles) {
  options.embed_data = false;
  ASSERT_TRUE(run(true));
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder / "sheet_data"))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> first = files();
  ASSERT_FALSE(first.empty());
  ASSERT_TRUE(run(true));
  EXPECT_EQ(files(), first);  // the same names again, not a second set beside the first
}

TEST(PageFileNames, OnlyTheExportsOwnNames) {
  const struct {
    const char* name;
    bool picture, data;
  } cases[] = {{"IMG0001.PNG", true, false}, {"IMG12345.JPG", true, false},
               {"IMG001.PNG", false, false}, {"IMG0001.png", false, false},
               {"IMGabcd.PNG", false, false}, {"data0.dat", false, true},
               {"data17.dat", false, true},  {"data.dat", false, false},
               {"data1.dat.bak", false, false}, {"mydata1.dat", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(is_export_picture_name(c.name), c.picture) << c.name;
    EXPECT_EQ(is_export_data_name(c.name), c.data) << c.name;
  }
  EXPECT_EQ(page_picture_folder("/a/b/sheet.htm"), "sheet_images");
  EXPECT_EQ(page_data_folder("sheet.html"), "sheet_data");
}

TEST(ComErrors, Texts) {
  EXPECT_EQ(com_error_text(static_cast<HRESULT>(0x80040205u), nullptr), "IDispatch error #5");
  EXPECT_EQ(com_error_text(static_cast<HRESULT>(0x80040205u), "Described"), "Described");
  EXPECT_EQ(com_error_text(static_cast<HRESULT>(0x80040200u), ""), "Unknown error 0x80040200");
  EXPECT_EQ(com_error_text(static_cast<HRESULT>(0x80004005u), nullptr), "Unknown error 0x80004005");
  EXPECT_EQ(com_error_text(static_cast<HRESULT>(0x8004FFFFu), nullptr), "IDispatch error #65023");
}

TEST(ComErrors, ShownUnlessAnAutomationCallRuns) {
  struct Sink final : HeadlessApplicationHost {
    MessageAnswer show_message(const MessageBoxRequest& box) override {
      texts.push_back(box.text);
      return MessageAnswer::ok;
    }
    std::vector<std::string> texts;
  } sink;
  ApplicationHost* old = attach_application_host(&sink);
  report_com_error(static_cast<HRESULT>(0x80040205u), nullptr);
  AutomationFlag::m_lCallCount = 1;
  report_com_error(static_cast<HRESULT>(0x80040206u), nullptr);
  AutomationFlag::m_lCallCount = 0;
  attach_application_host(old);
  EXPECT_EQ(sink.texts, std::vector<std::string>{"IDispatch error #5"});
}

}  // namespace
