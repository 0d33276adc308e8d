// Saving a worksheet as RTF through Save As: what independent readers find in the file, and what
// the save leaves of the document.
#include <cstdio>
#include <string>

#include "document_fixture.h"
#include "sheetcore/application_host.h"
#include "sheetcore/region.h"
#include "sheetcore/save_as_box.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "testsupport/skip.h"

namespace {

class RtfSaveHost final : public HeadlessApplicationHost {
 public:
  explicit RtfSaveHost(ApplicationHost& boxes) : boxes_(boxes) {}
  MessageAnswer show_message(const MessageBoxRequest& box) override { return boxes_.show_message(box); }
  bool choose_save_as(const SaveAsRequest&, SaveAsChoice& choice) override {
    choice = chosen;
    return true;
  }
  SaveAsChoice chosen;

 private:
  ApplicationHost& boxes_;
};

bool have(const char* tool) { return std::filesystem::exists(std::string("/usr/bin/") + tool); }

// A command's standard output; false when it did not run or failed.
bool output_of(const std::string& command, std::string& output) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  output.clear();
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  return ::pclose(pipe) == 0;
}

// Filter index 3 of the Save As box: RTF, protected or not.
constexpr int kRtfFilter = 3;

class RtfSaveTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The worksheet body is written by the real writer: the saved worksheet must open again.
    reset_worksheet_body_io();
    previous_ = attach_application_host(&host_);
  }
  void TearDown() override {
    attach_application_host(previous_);
    DocumentTest::TearDown();
  }

  // A saved worksheet `a.tsd`: two text regions on the first page, an equation between them and
  // a third text region two pages further down.
  std::unique_ptr<CTessaryDoc> worksheet() {
    auto doc = std::make_unique<CTessaryDoc>(true, false);
    docDocument& core = *doc->core();
    add_text(core, "Beam under a spread load", 20);
    auto* equation = new eqRegion();
    equation->setBox(shpBox(20, 80, 120, 110, 20, 95));
    core.insert_region(equation, 1, false, false);
    add_text(core, "The moment is largest at midspan.", 140);
    add_text(core, "Notes on the last page", 20 + 2 * core.find_v_dist(1));
    EXPECT_EQ(doc->AutomationSaveAs(path("a.tsd"), 9), S_OK);
    EXPECT_EQ(doc->GetPathName(), std::string());  // an automation save keeps the document's name
    doc->SetPathName(path("a.tsd"), false);
    doc->SetModifiedFlag(true);
    return doc;
  }
  void host_chooses(const std::string& target, int filter = kRtfFilter) {
    host_.chosen.path = target;
    host_.chosen.filter_index = filter;
  }
  void save_as(CTessaryDoc& doc, const std::string& name, int filter) {
    host_chooses(path(name), filter);
    ASSERT_TRUE(doc.DoSave(nullptr, 1)) << (sink.texts.empty() ? "" : sink.texts.back());
  }

 private:
  static void add_text(docDocument& core, const std::string& text, long top) {
    auto* region = new TextRegion();
    region->Attach(&core);
    region->insert_text(text);
    region->setBox(shpBox(20, top, 400, top + 30, 20, top + 15));
    core.insert_region(region, 1, false, false);
  }

  ApplicationHost* previous_ = nullptr;
  RtfSaveHost host_{sink};
};

}  // namespace

TEST_F(RtfSaveTest, SaveAsRtfWritesTheWorksheetsTextForOtherReaders) {
  auto doc = worksheet();
  save_as(*doc, "a.rtf", kRtfFilter);
  const std::string rtf = file_bytes(path("a.rtf"));
  ASSERT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf.substr(0, 80);
  EXPECT_NE(rtf.find("\\page"), std::string::npos);  // the last region is on a later page
  EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();

  if (!have("unrtf")) TS_SKIP_WITHOUT("unrtf");
  if (!have("pandoc")) TS_SKIP_WITHOUT("pandoc");
  std::string text;
  ASSERT_TRUE(output_of("unrtf --text '" + path("a.rtf") + "' 2>/dev/null", text));
  std::string plain;
  ASSERT_TRUE(output_of("pandoc -f rtf -t plain --wrap=none '" + path("a.rtf") + "'", plain));
  for (const char* expected : {"Beam under a spread load", "The moment is largest at midspan.", "Notes on the last page"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << "unrtf: " << text;
    EXPECT_NE(plain.find(expected), std::string::npos) << "pandoc: " << plain;
  }
  // In order, as the worksheet reads.
  EXPECT_LT(plain.find("Beam"), plain.find("The moment"));
  EXPECT_LT(plain.find("The moment"), plain.find("Notes"));
}

TEST_F(RtfSaveTest, AnRtfExportLeavesTheDocumentAsItWas) {
  auto doc = worksheet();
  const std::string worksheet_bytes = file_bytes(path("a.tsd"));
  save_as(*doc, "copy.rtf", kRtfFilter);
  // Not saved as a worksheet: same name, same save type, the changes still unsaved, the
  // worksheet file untouched, the export not on the recent-file list.
  EXPECT_EQ(doc->GetPathName(), path("a.tsd"));
  EXPECT_EQ(doc->save_type(), SAVE_CURRENT);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(file_bytes(path("a.tsd")), worksheet_bytes);
  for (const std::string& recent : CTessaryApp::instance().recent_files()) EXPECT_NE(recent, path("copy.rtf"));
  // The next Save writes the worksheet, and it opens with its regions.
  ASSERT_TRUE(doc->OnFileSave());
  EXPECT_FALSE(doc->IsModified());
  CTessaryDoc reopened(true, false);
  ASSERT_TRUE(reopened.OnOpenDocument(path("a.tsd").c_str()));
  std::vector<docRegion*> regions;
  reopened.core()->get_all_regions(regions);
  EXPECT_EQ(regions.size(), 4u);
}

TEST_F(RtfSaveTest, AFailedRtfSaveIsReportedAndTheNextSaveIsStillAWorksheet) {
  auto doc = worksheet();
  sink.texts.clear();
  host_chooses(path("missing/a.rtf"));
  EXPECT_FALSE(doc->DoSave(nullptr, 1));
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("missing/a.rtf"), std::string::npos) << sink.texts[0];
  EXPECT_EQ(doc->save_type(), SAVE_CURRENT);
  EXPECT_TRUE(doc->IsModified());
  // File Save writes the worksheet under its own name, not RTF.
  ASSERT_TRUE(doc->OnFileSave());
  EXPECT_EQ(file_bytes(path("a.tsd")).rfind("{\\rtf", 0), std::string::npos);
  CTessaryDoc reopened(true, false);
  EXPECT_TRUE(reopened.OnOpenDocument(path("a.tsd").c_str()));
}
