// Web pages through the worksheet document: saved as save types 11 and 12 and opened again by
// their extension, and the two-step import (probe, then finish).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "htmlimport/web_page_import.h"
#include "htmlwriter/html_export_options.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "web/web_page_drivers.h"

namespace fs = std::filesystem;

namespace {

class PageDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = attach_application_host(&boxes);
    folder = fs::temp_directory_path() /
             ("web_page_open_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    fs::remove_all(folder);
    attach_application_host(old_);
  }
  static void add_text(docDocument& doc, int top, const std::string& text) {
    auto* t = RegionObj<TextRegion>::create();
    t->Attach(&doc);
    t->setBox(shpBox(16, top, 300, top + 20, 16, top + 12));
    t->insert_text(text);
    doc.insert_region(t, 1, false, false);
  }
  static void add_area(docDocument& doc, int top, const std::string& name) {
    doc.set_cursor({16, top});
    doc.tsSETLOCK_CMD();
    for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
      if (Lock* l = r->castToLock(); l != nullptr && l->getBox().top() == top) l->set_name(name);
  }

  sheet_testing::RecordingHost boxes;
  fs::path folder;

 private:
  ApplicationHost* old_ = nullptr;
};

TEST_F(PageDocument, SavedWithDataItOpensAsAWorksheetPage) {
  const std::string page = (folder / "sheet.htm").string();
  {
    CTessaryDoc doc(true, false);
    ASSERT_TRUE(doc.OnNewDocument());
    add_text(*doc.core(), 16, "first");
    add_area(*doc.core(), 60, "kept");
    doc.SetModifiedFlag(true);
    doc.set_save_type(SAVE_WEB_PAGE_WITH_DATA);
    ASSERT_TRUE(doc.OnSaveDocument(page.c_str())) << (boxes.texts.empty() ? "" : boxes.texts.back());
    EXPECT_FALSE(doc.IsModified());  // the page with data is the document from now on
    EXPECT_TRUE(fs::is_directory(folder / "sheet_images"));
  }
  CTessaryDoc opened(true, false);
  ASSERT_TRUE(opened.OnOpenDocument(page.c_str())) << (boxes.texts.empty() ? "" : boxes.texts.back());
  EXPECT_EQ(opened.save_type(), SAVE_WEB_PAGE_WITH_DATA);
  EXPECT_EQ(opened.held_file(), nullptr);  // a page is not held
  EXPECT_EQ(opened.GetPathName(), page);
  std::vector<int> kinds;
  for (docRegion* r = opened.core()->first_region(); r != nullptr; r = docDocument::next_region(r))
    kinds.push_back(r->region_type());
  EXPECT_EQ(kinds, (std::vector<int>{RK_TEXT, RK_LOCK, RK_LOCK}));
}

TEST_F(PageDocument, APlainPageIsAnExportThatDoesNotOpenAsAWorksheet) {
  const std::string page = (folder / "plain.html").string();
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnNewDocument());
  add_text(*doc.core(), 16, "only text");
  doc.SetModifiedFlag(true);
  doc.set_save_type(SAVE_WEB_PAGE);
  ASSERT_TRUE(doc.OnSaveDocument(page.c_str()));
  EXPECT_TRUE(doc.IsModified());  // an export leaves the document's changes standing
  boxes.texts.clear();
  CTessaryDoc opened(true, false);
  EXPECT_FALSE(opened.OnOpenDocument(page.c_str()));
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_NE(boxes.texts.back().find("plain.html"), std::string::npos) << boxes.texts.back();
}

TEST_F(PageDocument, AFailedSaveKeepsTheOldPage) {
  const std::string page = (folder / "sheet.htm").string();
  { std::ofstream(page) << "old page"; }
  { std::ofstream(folder / "sheet_images") << "a file where the folder goes"; }
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnNewDocument());
  add_text(*doc.core(), 16, "text");
  doc.set_save_type(SAVE_WEB_PAGE_WITH_DATA);
  EXPECT_FALSE(doc.OnSaveDocument(page.c_str()));
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_NE(boxes.texts.back().find("sheet_images"), std::string::npos) << boxes.texts.back();
  std::ifstream in(page);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "old page");
}

TEST_F(PageDocument, ProbingKeepsTheReaderForTheFinishingCall) {
  const std::string page = (folder / "sheet.htm").string();
  {
    auto doc = std::make_unique<docDocument>(false);
    add_text(*doc, 16, "probed");
    htmlExportOptions options;
    std::string message;
    ASSERT_TRUE(export_html(*doc, page, true, options, &message)) << message;
  }
  auto doc = std::make_unique<docDocument>(false);
  WebPageImport import;
  bool has_data = false;
  std::string message;
  ASSERT_TRUE(import.import_html(*doc, page, {}, &has_data, true, &message)) << message;
  EXPECT_TRUE(import.pending());
  EXPECT_EQ(doc->first_region(), nullptr);  // probing reads no region
  ASSERT_TRUE(import.import_html(*doc, page, {}, &has_data, false, &message)) << message;
  EXPECT_FALSE(import.pending());
  EXPECT_TRUE(has_data);
  ASSERT_NE(doc->first_region(), nullptr);
  EXPECT_EQ(static_cast<TextRegion*>(doc->first_region())->text().find("probed") != std::string::npos, true);
  // A probe of something that is no page leaves nothing pending.
  EXPECT_FALSE(import.import_html(*doc, (folder / "missing.htm").string(), {}, &has_data, true, &message));
  EXPECT_FALSE(import.pending());
  EXPECT_NE(message.find("missing.htm"), std::string::npos) << message;
}

}  // namespace
