// File Send Mail through the document: the copy handed over, the document left as it was, and
// every way the hand-off can fail.
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "document_fixture.h"
#include "platform/message_texts.h"
#include "sheetcore/program_services.h"
#include "sheetcore/save_formats.h"
#include "testsupport/scoped_env.h"

namespace {

class SendMailTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    std::filesystem::create_directory(path("tmp"));
    tmpdir_ = std::make_unique<ts::testing::ScopedEnv>("TMPDIR", path("tmp"));
  }
  void TearDown() override {
    tmpdir_.reset();
    DocumentTest::TearDown();
  }
  // The mail hand-off the program around the document lends it.
  MailHandoff& handoff() { return program_services_of(sink)->hand_to_mail; }
  // A hand-off that takes the copy and remembers what it found while it had it.
  void take_copies() {
    handoff() = [this](const std::string& attachment) {
      attachments.push_back(attachment);
      return std::string();
    };
  }
  // The folders left in the temporary folder.
  size_t mail_folders() const {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(path("tmp"))) n += e.is_directory() ? 1 : 0;
    return n;
  }

  std::vector<std::string> attachments;

 private:
  std::unique_ptr<ts::testing::ScopedEnv> tmpdir_;
};

struct SentCase {
  const char* what;
  bool saved_first;  // the worksheet has a file of its own
  bool modified;
  const char* attachment_name;
};

TEST_F(SendMailTest, TheCopyHoldsTheWorksheetAsItIsAndTheDocumentStaysAsItWas) {
  const SentCase cases[] = {
      {"saved, unchanged", true, false, "a.tsd"},
      {"saved, changed since", true, true, "a.tsd"},
      {"untitled, changed", false, true, "Untitled.tsd"},
      {"untitled, unchanged", false, false, "Untitled.tsd"},
  };
  take_copies();
  for (const SentCase& c : cases) {
    SCOPED_TRACE(c.what);
    attachments.clear();
    std::unique_ptr<CTessaryDoc> doc;
    if (c.saved_first) {
      doc = saved_document("a.tsd", 7);
    } else {
      doc = std::make_unique<CTessaryDoc>(true, false);
      ASSERT_TRUE(doc->OnNewDocument());
    }
    doc->core()->set_last_region_tag(c.modified ? 42 : 7);
    doc->SetModifiedFlag(c.modified);
    const std::string own_path = doc->GetPathName();
    const std::string own_bytes = c.saved_first ? file_bytes(path("a.tsd")) : std::string();

    ASSERT_TRUE(doc->OnFileSendMail()) << (sink.texts.empty() ? "" : sink.texts.back());

    ASSERT_EQ(attachments.size(), 1u);
    const std::filesystem::path copy(attachments[0]);
    EXPECT_EQ(copy.filename().string(), c.attachment_name);
    EXPECT_EQ(copy.parent_path().parent_path().string(), path("tmp"));
    struct stat st {};
    ASSERT_EQ(::stat(copy.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "a private folder";
    // An ordinary worksheet file with what the window shows, unsaved changes included.
    CTessaryDoc reopened(true, false);
    ASSERT_TRUE(reopened.OnOpenDocument(attachments[0].c_str()));
    EXPECT_EQ(reopened.core()->get_last_region_tag(), c.modified ? 42u : 7u);

    EXPECT_EQ(doc->IsModified(), c.modified);
    EXPECT_EQ(doc->plain_file(), 0);
    EXPECT_EQ(doc->GetPathName(), own_path);
    if (c.saved_first) {
      EXPECT_EQ(file_bytes(path("a.tsd")), own_bytes) << "the own file is not written";
      ASSERT_NE(doc->held_file(), nullptr);
      EXPECT_EQ(doc->held_file()->path(), path("a.tsd"));
    } else {
      EXPECT_EQ(doc->held_file(), nullptr);
    }
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
  }
  EXPECT_EQ(mail_folders(), 4u) << "the hand-off keeps each copy for the mail program";
}

TEST_F(SendMailTest, TheCopyTakesTheSaveTypesFormatAndExtension) {
  take_copies();
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnNewDocument());
  doc.set_save_type(SAVE_30900);
  doc.core()->set_last_region_tag(5);
  ASSERT_TRUE(doc.OnFileSendMail());
  ASSERT_EQ(attachments.size(), 1u);
  EXPECT_EQ(TestBody::last_version, 30900u);
  EXPECT_EQ(doc.save_type(), static_cast<unsigned>(SAVE_30900));
  EXPECT_EQ(std::filesystem::path(attachments[0]).extension(), ".tsd");
}

struct FailedCase {
  const char* what;
  int way;  // 0 refused by the hand-off, 1 no hand-off, 2 the save fails
};

TEST_F(SendMailTest, NothingHandedOverIsSaidLeavesNoCopyAndRestoresTheFlags) {
  const FailedCase cases[] = {{"refused", 0}, {"no mail program", 1}, {"save fails", 2}};
  for (const FailedCase& c : cases) {
    for (const bool modified : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (modified ? ", modified" : ", unmodified"));
      std::string handed;
      handoff() = nullptr;
      if (c.way != 1)
        handoff() = [&](const std::string& attachment) {
          handed = attachment;
          return std::string("no mail client is set up");
        };
      TestBody::fault = c.way == 2 ? BodyFault::serial_after_bytes : BodyFault::none;
      auto doc = std::make_unique<CTessaryDoc>(true, false);
      ASSERT_TRUE(doc->OnNewDocument());
      doc->SetModifiedFlag(modified);
      sink.texts.clear();

      EXPECT_FALSE(doc->OnFileSendMail());

      EXPECT_EQ(doc->IsModified(), modified);
      EXPECT_EQ(doc->plain_file(), 0);
      EXPECT_TRUE(doc->GetPathName().empty());
      EXPECT_EQ(mail_folders(), 0u) << "the copy's folder is removed";
      EXPECT_EQ(handed.empty(), c.way != 0) << "only a hand-off that is there sees a copy, of a save that worked";
      ASSERT_EQ(sink.texts.size(), 1u);
      if (c.way == 0) EXPECT_EQ(sink.texts[0], "no mail client is set up");
      if (c.way == 1) EXPECT_EQ(sink.texts[0], Msg("MailNoProgram"));
      if (c.way == 2) EXPECT_NE(sink.texts[0].find("Untitled.tsd"), std::string::npos) << sink.texts[0];
      TestBody::fault = BodyFault::none;
    }
  }
}

TEST_F(SendMailTest, AnExceptionOfTheHandOffPassesOnAndLeavesTheDocumentAsItWas) {
  handoff() = [](const std::string&) -> std::string { throw std::runtime_error("hand-off broke"); };
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_THROW(doc.OnFileSendMail(), std::runtime_error);
  EXPECT_EQ(doc.plain_file(), 0);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(mail_folders(), 0u);
}

TEST_F(SendMailTest, WithoutATemporaryFolderNoCopyIsMade) {
  take_copies();
  ts::testing::ScopedEnv missing("TMPDIR", path("no/such/folder"));
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_FALSE(doc.OnFileSendMail());
  EXPECT_TRUE(attachments.empty());
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts[0].rfind("No copy of the worksheet could be made", 0), 0u) << sink.texts[0];
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
