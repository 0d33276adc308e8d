// The Save As steps of the document with a scripted box.
#include <functional>

#include "document_fixture.h"
#include "sheetcore/application_host.h"
#include "sheetcore/save_as_box.h"
#include "sheetcore/save_formats.h"

namespace {

// The document fixture's boxes, with a Save As box that answers when told to.
class SaveAsHost final : public HeadlessApplicationHost {
 public:
  explicit SaveAsHost(ApplicationHost& boxes) : boxes_(boxes) {}
  MessageAnswer show_message(const MessageBoxRequest& box) override { return boxes_.show_message(box); }
  bool choose_save_as(const SaveAsRequest& request, SaveAsChoice& choice) override {
    return chooser && chooser(request, choice);
  }
  std::function<bool(const SaveAsRequest&, SaveAsChoice&)> chooser;

 private:
  ApplicationHost& boxes_;
};

class SaveAsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    previous_ = attach_application_host(&host_);
  }
  void TearDown() override {
    attach_application_host(previous_);
    DocumentTest::TearDown();
  }
  // The box answers with this path and file type and records what it was asked.
  void answer(const std::string& name, int index) {
    host_.chooser = [this, name, index](const SaveAsRequest& request, SaveAsChoice& choice) {
      requests.push_back(request);
      choice.path = path(name);
      choice.filter_index = index;
      return true;
    };
  }
  std::vector<SaveAsRequest> requests;

 private:
  ApplicationHost* previous_ = nullptr;
  SaveAsHost host_{sink};
};

bool exporter(docDocument&, TSRY_FILE*, unsigned) { return true; }

}  // namespace

TEST_F(SaveAsTest, SaveAsRenamesTheDocumentAfterTheChosenFile) {
  auto doc = saved_document("a.tsd", 1);
  answer("b.tsd", 1);
  ASSERT_TRUE(doc->DoSave(nullptr, 1));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].name, path("a.tsd"));
  EXPECT_EQ(requests[0].filter_index, 1);
  EXPECT_EQ(doc->GetPathName(), path("b.tsd"));
  EXPECT_EQ(doc->GetTitle(), "b.tsd");
  EXPECT_EQ(doc->held_file()->path(), path("b.tsd"));
  EXPECT_EQ(CTessaryApp::instance().recent_files().front(), path("b.tsd"));
  EXPECT_EQ(TestBody::last_version, 31100);
  // A copy (mode 0) keeps the name.
  answer("c.tsd", 1);
  ASSERT_TRUE(doc->DoSave(nullptr, 0));
  EXPECT_EQ(doc->GetPathName(), path("b.tsd"));
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"a.tsd", "b.tsd", "c.tsd"}));
}

TEST_F(SaveAsTest, AnOlderGenerationAsksFirstUnlessItIsTheSaveTypeAlready) {
  auto doc = saved_document("a.tsd", 1);
  answer("old.tsd", 5);  // generation 31005
  sink.answer = MessageAnswer::cancel;
  EXPECT_FALSE(doc->DoSave(nullptr, 1));
  EXPECT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(folder_names(), std::vector<std::string>{"a.tsd"});
  EXPECT_EQ(doc->save_type(), SAVE_CURRENT);
  sink.answer = MessageAnswer::ok;
  ASSERT_TRUE(doc->DoSave(nullptr, 1));
  EXPECT_EQ(sink.texts.size(), 2u);
  EXPECT_EQ(TestBody::last_version, 31005);
  EXPECT_EQ(doc->save_type(), SAVE_31005);
  ASSERT_TRUE(doc->DoSave(nullptr, 1));  // already that generation: no question
  EXPECT_EQ(sink.texts.size(), 2u);
  EXPECT_EQ(requests.back().filter_index, 5);
}

TEST_F(SaveAsTest, AReadOnlyChoiceIsRefusedAndAFailedNewFileIsRemoved) {
  auto doc = saved_document("a.tsd", 1);
  write_bytes(path("ro.tsd"), "kept");
  ASSERT_EQ(::chmod(path("ro.tsd").c_str(), 0444), 0);
  answer("ro.tsd", 1);
  sink.texts.clear();
  EXPECT_FALSE(doc->DoSave(nullptr, 1));
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("read-only"), std::string::npos);
  EXPECT_EQ(file_bytes(path("ro.tsd")), "kept");

  answer("new.tsd", 1);
  TestBody::fault = BodyFault::other_after_bytes;
  EXPECT_FALSE(doc->DoSave(nullptr, 1));
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"a.tsd", "ro.tsd"}));
  EXPECT_EQ(doc->GetPathName(), path("a.tsd"));
}

TEST_F(SaveAsTest, WithoutAUserNothingIsChosen) {
  auto doc = saved_document("a.tsd", 1);
  doc->SetModifiedFlag(true);
  EXPECT_FALSE(doc->DoSave(nullptr, 1));
  std::string error;
  EXPECT_TRUE(FAILED(doc->AutomationSaveAs(path("b.tsd"), 1, &error)));  // format 1 asks
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(folder_names(), std::vector<std::string>{"a.tsd"});
}

TEST_F(SaveAsTest, ExportsChosenInTheBoxKeepTheSaveType) {
  auto doc = saved_document("a.tsd", 1);
  set_worksheet_body_io({TestBody::read, TestBody::write, nullptr, exporter});
  doc->SetModifiedFlag(true);
  answer("a.rtf", 3);
  ASSERT_TRUE(doc->DoSave(nullptr, 1));
  EXPECT_EQ(doc->save_type(), SAVE_CURRENT);
  EXPECT_EQ(doc->GetPathName(), path("a.tsd"));
  EXPECT_TRUE(doc->IsModified());
  // The round-trip page becomes the document.
  answer("a.htm", 2);
  ASSERT_TRUE(doc->DoSave(nullptr, 1));
  EXPECT_EQ(doc->save_type(), SAVE_WEB_PAGE_WITH_DATA);
  EXPECT_EQ(doc->GetPathName(), path("a.htm"));
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->held_file(), nullptr);  // a page document holds no file
}

TEST_F(SaveAsTest, AnEBookSaveIsACopy) {
  auto doc = saved_document("a.tsd", 1);
  doc->SetHandbook();
  doc->SetModifiedFlag(true);
  answer("copy.tsd", 1);
  ASSERT_TRUE(doc->DoSave(nullptr, 1));
  EXPECT_EQ(requests[0].name, "");  // no name proposed in e-book mode
  EXPECT_EQ(doc->GetPathName(), path("a.tsd"));
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(SaveAsTest, AFailedEBookCopyKeepsTheChanges) {
  auto doc = saved_document("a.tsd", 1);
  doc->SetHandbook();
  doc->SetModifiedFlag(true);
  answer("copy.tsd", 1);
  TestBody::fault = BodyFault::serial_after_bytes;
  EXPECT_FALSE(doc->DoSave(nullptr, 1));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(folder_names(), std::vector<std::string>{"a.tsd"});
}
