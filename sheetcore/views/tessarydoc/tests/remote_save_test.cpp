// Saving to and opening from web places through a WebDAV resource: the local copy, the upload,
// the download, the status the server allows, and failures.
#include <filesystem>
#include <fstream>
#include <map>

#include "document_fixture.h"
#include "platform/error_info.h"
#include "testsupport/scoped_env.h"
#include "sheetcore/framework_exceptions.h"
#include "sheetcore/tessary_app.h"
#include "webdav/dav_resource.h"
#include "webdav/library_prompts.h"
#include "sheetcore/tessary_doc.h"

namespace {

struct Server {
  std::map<std::string, std::string> files;
  std::vector<std::string> opened;
  bool refuse_upload = false;
  bool writable = true;
  int kind = 0;  // the location kind OpenURL answers
  // A document library's answers: checked in (a check-out is needed), checked out, undoable.
  bool needs_checkout = false;
  bool checked_out = false;
  bool can_undo = true;
  bool locked = false;
  HRESULT state_failure = S_OK;
  HRESULT checkout_failure = S_OK;
  bool refuse_download = false;
  std::vector<std::string> versioning;  // CHECKOUT, CHECKIN comment, UNCHECKOUT, UNLOCK
};
Server* g_server = nullptr;

class FakeResource final : public IDAVResource {
 public:
  HRESULT OpenURL(const std::string& url, int, int* result) override {
    url_ = url;
    g_server->opened.push_back(url);
    if (result != nullptr) *result = g_server->kind;
    return S_OK;
  }
  HRESULT DownloadFile(const std::string& local_path) override {
    if (g_server->refuse_download) return ts::set_error_info(E_FAIL, "GET answered 503 Service Unavailable");
    const auto found = g_server->files.find(url_);
    if (found == g_server->files.end()) return ts::set_error_info(E_FAIL, "GET answered 404 Not Found");
    std::ofstream(local_path, std::ios::binary) << found->second;
    return S_OK;
  }
  HRESULT IsWritable(bool* writable) override {
    *writable = g_server->writable;
    return S_OK;
  }
  HRESULT UploadFile(const std::string& local_path) override {
    if (g_server->refuse_upload) return ts::set_error_info(E_ACCESSDENIED, "the server refused the upload");
    g_server->files[url_] = file_bytes(local_path);
    return S_OK;
  }
  HRESULT GetURL(std::string* url) override {
    *url = url_;
    return S_OK;
  }
  HRESULT CheckIn(const std::string& comment) override {
    g_server->versioning.push_back("CHECKIN " + comment);
    g_server->checked_out = false;
    return S_OK;
  }
  HRESULT CheckOut() override {
    if (FAILED(g_server->checkout_failure)) return ts::set_error_info(g_server->checkout_failure, "CHECKOUT answered 423 Locked");
    g_server->versioning.push_back("CHECKOUT");
    g_server->checked_out = true;
    return S_OK;
  }
  HRESULT UndoCheckOut() override {
    g_server->versioning.push_back("UNCHECKOUT");
    g_server->checked_out = false;
    return S_OK;
  }
  HRESULT Publish() override {
    g_server->versioning.push_back("PUBLISH");
    return S_OK;
  }
  HRESULT CheckoutState(int question, bool* answer) override {
    if (FAILED(g_server->state_failure)) return ts::set_error_info(g_server->state_failure, "PROPFIND answered 503");
    *answer = question == 1 ? g_server->needs_checkout && !g_server->checked_out
              : question == 0 ? g_server->checked_out
                              : g_server->checked_out && g_server->can_undo;
    return S_OK;
  }
  HRESULT IsLocked(bool* locked) override {
    *locked = g_server->locked;
    return S_OK;
  }
  HRESULT Unlock() override {
    g_server->versioning.push_back("UNLOCK");
    g_server->locked = false;
    return S_OK;
  }
  HRESULT Delete() override { return E_NOTIMPL; }
  HRESULT Exists(bool*) override { return E_NOTIMPL; }
  HRESULT CreateCollection() override { return E_NOTIMPL; }
  HRESULT GetProperty(const std::string&, std::string*) override { return E_NOTIMPL; }
  HRESULT GetSiteURL(std::string* url) override {
    *url = "http://dav.example/";
    return S_OK;
  }

 private:
  std::string url_;
};

class RemoteSaveTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    g_server = &server;
    set_dav_resource_maker([] { return std::make_unique<FakeResource>(); });
  }
  void TearDown() override {
    reset_dav_resource_maker();
    g_server = nullptr;
    DocumentTest::TearDown();
  }
  Server server;
};

const std::string kUrl = "http://dav.example/sheets/a.tsd";

}  // namespace

TEST_F(RemoteSaveTest, SaveToAWebPlaceUploadsTheWrittenFile) {
  CTessaryDoc doc(true, false);
  doc.core()->set_last_region_tag(12);
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(doc.OnSaveDocument(kUrl.c_str())) << (sink.texts.empty() ? "" : sink.texts.back());
  EXPECT_EQ(server.opened, std::vector<std::string>{kUrl});
  ASSERT_EQ(server.files.count(kUrl), 1u);
  EXPECT_EQ(server.files[kUrl].substr(0, 6), "TSBODY");
  EXPECT_FALSE(doc.IsModified());
  ASSERT_NE(doc.dav_resource(), nullptr);
  EXPECT_GT(doc.location_kind(), 1);
  ASSERT_NE(doc.held_file(), nullptr);  // the local copy
  const std::string copy = doc.held_file()->path();
  EXPECT_TRUE(file_exists(copy));

  // Named after the place, a later save writes the local copy and uploads it again.
  doc.SetPathName(kUrl, true);
  EXPECT_EQ(doc.GetPathName(), kUrl);
  doc.core()->set_last_region_tag(13);
  ASSERT_TRUE(doc.DoFileSave());
  EXPECT_EQ(server.opened.size(), 1u);
  const std::string uploaded = server.files[kUrl];
  EXPECT_EQ(uploaded, file_bytes(doc.held_file()->path()));
  EXPECT_EQ(uploaded[6], 13);

  // Closing the document removes its local copy.
  const std::string latest = doc.held_file()->path();
  doc.OnCloseDocument();
  EXPECT_FALSE(file_exists(latest));
}

TEST_F(RemoteSaveTest, ARefusedUploadFailsTheSaveAndKeepsTheLocalDocument) {
  auto doc = saved_document("a.tsd", 1);
  server.refuse_upload = true;
  sink.texts.clear();
  EXPECT_FALSE(doc->OnSaveDocument(kUrl.c_str()));
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("refused the upload"), std::string::npos) << sink.texts[0];
  EXPECT_NE(sink.texts[0].find(kUrl), std::string::npos);
  EXPECT_EQ(doc->dav_resource(), nullptr);
  EXPECT_EQ(doc->location_kind(), 0);
  ASSERT_NE(doc->held_file(), nullptr);
  EXPECT_EQ(doc->held_file()->path(), path("a.tsd"));
}

TEST_F(RemoteSaveTest, ACopyToAWebPlaceLeavesTheDocumentAsItWas) {
  auto doc = saved_document("a.tsd", 1);
  doc->set_plain_file(1);
  ASSERT_TRUE(doc->OnSaveDocument(kUrl.c_str()));
  doc->set_plain_file(0);
  EXPECT_EQ(server.files.count(kUrl), 1u);
  EXPECT_EQ(doc->dav_resource(), nullptr);
  ASSERT_NE(doc->held_file(), nullptr);
  EXPECT_EQ(doc->held_file()->path(), path("a.tsd"));
}

// Opening from a web place: a local copy in the temporary folder, named after the place,
// saved back there, removed on close.
class RemoteOpenTest : public RemoteSaveTest {
 protected:
  void SetUp() override {
    RemoteSaveTest::SetUp();
    std::filesystem::create_directories(path("tmp"));
    tmpdir = std::make_unique<ts::testing::ScopedEnv>("TMPDIR", path("tmp"));
    CTessaryDoc source(true, false);
    source.core()->set_last_region_tag(21);
    EXPECT_TRUE(source.OnSaveDocument(kUrl.c_str()));
    source.OnCloseDocument();
    server.opened.clear();
  }
  size_t local_copies() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(path("tmp")),
                                             std::filesystem::directory_iterator()));
  }
  std::unique_ptr<ts::testing::ScopedEnv> tmpdir;
};

TEST_F(RemoteOpenTest, OpensALocalCopySavesItBackAndRemovesItOnClose) {
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnOpenDocument(kUrl.c_str())) << (sink.texts.empty() ? "" : sink.texts.back());
  EXPECT_EQ(server.opened, std::vector<std::string>{kUrl});
  EXPECT_EQ(doc.core()->get_last_region_tag(), 21u) << "read from the server's bytes";
  EXPECT_EQ(doc.GetPathName(), kUrl);
  EXPECT_GT(doc.location_kind(), 1);
  EXPECT_EQ(doc.file_status(), FILE_WRITABLE);
  EXPECT_TRUE(doc.deferred_message_boxes().empty());
  ASSERT_NE(doc.held_file(), nullptr);
  const std::string copy = doc.held_file()->path();
  EXPECT_EQ(copy.rfind(path("tmp") + "/TS", 0), 0u) << copy;
  EXPECT_EQ(copy.substr(copy.size() - 4), ".tsd");

  doc.core()->set_last_region_tag(22);
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(doc.DoFileSave());
  EXPECT_EQ(server.files[kUrl][6], 22) << "the save went back to the place";
  EXPECT_EQ(server.opened.size(), 1u);
  doc.OnCloseDocument();
  EXPECT_EQ(local_copies(), 0u);
}

TEST_F(RemoteOpenTest, AServerThatRefusesWritingOpensReadOnly) {
  server.writable = false;
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnOpenDocument(kUrl.c_str()));
  EXPECT_EQ(doc.file_status(), FILE_READ_ONLY);
  ASSERT_EQ(doc.deferred_message_boxes().size(), 1u);
  EXPECT_NE(doc.deferred_message_boxes()[0].text.find(kUrl), std::string::npos);
  doc.OnCloseDocument();
}

TEST_F(RemoteOpenTest, FailuresSayWhyAndLeaveNoCopyBehind) {
  const struct {
    const char* what;
    std::string url;
    int kind;
    const char* said;
  } cases[] = {
      {"missing", "http://dav.example/sheets/missing.tsd", 0, "404"},
      {"missing from a library", "http://dav.example/sheets/missing.tsd", 4, "404"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.kind = c.kind;
    sink.texts.clear();
    CTessaryDoc doc(true, false);
    EXPECT_FALSE(doc.OnOpenDocument(c.url.c_str()));
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_NE(sink.texts[0].find(c.said), std::string::npos) << sink.texts[0];
    EXPECT_NE(sink.texts[0].find(c.url), std::string::npos) << sink.texts[0];
    EXPECT_EQ(doc.dav_resource(), nullptr);
    EXPECT_EQ(doc.location_kind(), 0);
    EXPECT_EQ(local_copies(), 0u);
  }
}

TEST(DispatchErrors, ResultsBecomeTextAndCode) {
  struct Row {
    uint32_t result;
    const char* text;
    uint16_t code;
  };
  const Row rows[] = {{0x80040201u, "IDispatch error #1", 1},
                      {0x80040CB6u, "IDispatch error #2742", 0x0AB6},
                      {0x80040200u, "Unknown error 0x80040200", 0},
                      {0x80004005u, "Unknown error 0x80004005", 0}};
  for (const Row& r : rows) {
    const COleDispatchException e = dispatch_exception_of(static_cast<HRESULT>(r.result));
    EXPECT_EQ(e.m_strDescription, r.text);
    EXPECT_EQ(e.m_wCode, r.code);
  }
}

namespace {

// A document library: the check-out question on opening, the check-in question on closing.
class LibraryDocumentTest : public RemoteOpenTest {
 protected:
  void SetUp() override {
    RemoteOpenTest::SetUp();
    server.kind = 4;
    server.needs_checkout = true;
    LibraryPrompts prompts;
    prompts.checkout = [this](const std::string& url) {
      asked.push_back("checkout " + url);
      return checkout_answer;
    };
    prompts.checkin = [this](const std::string& url, IDAVResource&) {
      asked.push_back("checkin " + url);
      return checkin_answer;
    };
    prompts.checkin_form = [this](const std::string& form, std::string& comment, bool& publish) {
      asked.push_back("form " + form);
      comment = "new units";
      publish = false;
      return form_ok;
    };
    program_services_of(sink)->library = std::move(prompts);
  }
  void TearDown() override {
    RemoteOpenTest::TearDown();
  }
  int checkout_answer = LIBRARY_CHECK_OUT;
  int checkin_answer = LIBRARY_KEEP_CHECKED_OUT;
  bool form_ok = true;
  std::vector<std::string> asked;
};

TEST_F(LibraryDocumentTest, TheCheckOutAnswerDecidesHowTheWorksheetOpens) {
  struct Case {
    int answer;
    bool opens;
    int status;
    std::vector<std::string> versioning;
  };
  const Case cases[] = {
      {LIBRARY_CHECK_OUT, true, FILE_WRITABLE, {"CHECKOUT"}},
      {LIBRARY_OPEN_READ_ONLY, true, FILE_READ_ONLY, {}},
      {LIBRARY_CANCEL, false, FILE_WRITABLE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    checkout_answer = c.answer;
    server.checked_out = false;
    server.versioning.clear();
    asked.clear();
    sink.texts.clear();
    CTessaryDoc doc(true, false);
    EXPECT_EQ(doc.OnOpenDocument(kUrl.c_str()), c.opens);
    EXPECT_EQ(asked, std::vector<std::string>{"checkout " + kUrl});
    EXPECT_EQ(server.versioning, c.versioning);
    EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
    // The offered check-out stands for the read-only note.
    EXPECT_TRUE(doc.deferred_message_boxes().empty());
    if (c.opens) {
      EXPECT_EQ(doc.location_kind(), 4);
      EXPECT_EQ(doc.file_status(), c.status);
      EXPECT_EQ(doc.core()->get_last_region_tag(), 21u);
    } else {
      EXPECT_EQ(doc.dav_resource(), nullptr);
      EXPECT_EQ(local_copies(), 0u);
      EXPECT_EQ(CTessaryApp::instance().recent_files().front(), kUrl) << "the place is remembered";
    }
    // Closing asks about the check-out only when this user holds it.
    checkin_answer = LIBRARY_KEEP_CHECKED_OUT;
    asked.clear();
    EXPECT_TRUE(doc.CanCloseFrame());
    EXPECT_EQ(asked.size(), c.answer == LIBRARY_CHECK_OUT ? 1u : 0u);
    doc.OnCloseDocument();
  }
}

TEST_F(LibraryDocumentTest, WithoutAnyoneToAskItOpensReadOnly) {
  program_services_of(sink)->library = LibraryPrompts();
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnOpenDocument(kUrl.c_str()));
  EXPECT_EQ(doc.file_status(), FILE_READ_ONLY);
  EXPECT_TRUE(server.versioning.empty());
  EXPECT_TRUE(doc.deferred_message_boxes().empty());
  doc.OnCloseDocument();

  // A document that needs no check-out opens as its check-out allows, with the note when
  // read-only.
  for (const bool out : {true, false}) {
    server.needs_checkout = false;
    server.checked_out = out;
    CTessaryDoc other(true, false);
    ASSERT_TRUE(other.OnOpenDocument(kUrl.c_str()));
    EXPECT_EQ(other.file_status(), out ? FILE_WRITABLE : FILE_READ_ONLY);
    EXPECT_EQ(other.deferred_message_boxes().size(), out ? 0u : 1u);
    other.OnCloseDocument();
  }
}

TEST_F(LibraryDocumentTest, TheCheckInAnswerDecidesWhatClosingDoes) {
  struct Case {
    int answer;
    bool form_ok;
    bool closes;
    std::vector<std::string> versioning;
  };
  const Case cases[] = {
      {LIBRARY_CHECK_IN, true, true, {"CHECKIN new units"}},
      {LIBRARY_CHECK_IN, false, false, {}},
      {LIBRARY_UNDO_CHECKOUT, true, true, {"UNCHECKOUT"}},
      {LIBRARY_KEEP_CHECKED_OUT, true, true, {}},
      {LIBRARY_CANCEL, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.answer) + (c.form_ok ? "" : " form cancelled"));
    checkout_answer = LIBRARY_CHECK_OUT;
    server.checked_out = false;
    CTessaryDoc doc(true, false);
    ASSERT_TRUE(doc.OnOpenDocument(kUrl.c_str()));
    server.versioning.clear();
    asked.clear();
    checkin_answer = c.answer;
    form_ok = c.form_ok;
    EXPECT_EQ(doc.CanCloseFrame(), c.closes);
    EXPECT_EQ(server.versioning, c.versioning);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], "checkin " + kUrl);
    if (c.answer == LIBRARY_CHECK_IN)
      EXPECT_EQ(asked.at(1), "form http://dav.example/?Cmd=CHECKIN&DocumentURL=" + kUrl);
    doc.OnCloseDocument();
  }
}

TEST_F(LibraryDocumentTest, AFailingServerIsReportedAndKeepsTheWorksheetOpen) {
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnOpenDocument(kUrl.c_str()));
  server.state_failure = E_FAIL;
  sink.texts.clear();
  // Asking whether it is checked out fails: the document stays open and says why.
  EXPECT_FALSE(doc.CanCloseFrame());
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("503"), std::string::npos) << sink.texts[0];
  doc.OnCloseDocument();

  // Opening fails the same way.
  sink.texts.clear();
  CTessaryDoc again(true, false);
  EXPECT_FALSE(again.OnOpenDocument(kUrl.c_str()));
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("503"), std::string::npos) << sink.texts[0];
  EXPECT_EQ(local_copies(), 0u);
}

TEST_F(LibraryDocumentTest, ClosingReleasesALockTheDocumentHolds) {
  server.kind = 2;
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnOpenDocument(kUrl.c_str()));
  server.locked = true;
  EXPECT_TRUE(doc.CanCloseFrame());
  doc.OnCloseDocument();
  EXPECT_EQ(server.versioning, std::vector<std::string>{"UNLOCK"});
}

TEST_F(LibraryDocumentTest, APasswordInTheAddressIsNeitherShownNorRemembered) {
  const std::string secret_url = "http://ann:s3cret@dav.example/sheets/a.tsd";
  server.files[secret_url] = server.files[kUrl];
  checkout_answer = LIBRARY_CANCEL;
  CTessaryDoc cancelled(true, false);
  EXPECT_FALSE(cancelled.OnOpenDocument(secret_url.c_str()));
  EXPECT_EQ(CTessaryApp::instance().recent_files().front(), kUrl);

  checkout_answer = LIBRARY_CHECK_OUT;
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnOpenDocument(secret_url.c_str()));
  EXPECT_EQ(doc.GetPathName(), kUrl);
  EXPECT_EQ(doc.GetTitle(), kUrl);
  EXPECT_EQ(CTessaryApp::instance().recent_files().front(), kUrl);
  // Saving still reaches the place through the resource, which keeps the full address.
  doc.core()->set_last_region_tag(23);
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(doc.DoFileSave()) << (sink.texts.empty() ? "" : sink.texts.back());
  EXPECT_EQ(server.files[secret_url][6], 23);
  for (const std::string& said : sink.texts) EXPECT_EQ(said.find("s3cret"), std::string::npos) << said;
  doc.OnCloseDocument();
}

// File Check Out and Check In of an open library worksheet.
TEST_F(LibraryDocumentTest, CheckOutReadsTheWorksheetAgainWritableAndCheckInLeavesItReadOnly) {
  checkout_answer = LIBRARY_OPEN_READ_ONLY;
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnOpenDocument(kUrl.c_str()));
  EXPECT_EQ(doc.file_status(), FILE_READ_ONLY);
  EXPECT_TRUE(doc.can_check_out());
  EXPECT_FALSE(doc.can_check_in());
  const std::string first_copy = doc.held_file()->path();
  server.files[kUrl][6] = 30;  // a version saved meanwhile by someone else

  ASSERT_TRUE(doc.OnFileCheckout()) << (sink.texts.empty() ? "" : sink.texts.back());
  EXPECT_EQ(server.versioning, std::vector<std::string>{"CHECKOUT"});
  EXPECT_EQ(doc.file_status(), FILE_WRITABLE);
  EXPECT_EQ(doc.core()->get_last_region_tag(), 30u) << "read again from the server";
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.can_check_in());
  EXPECT_FALSE(doc.can_check_out());
  EXPECT_EQ(doc.GetPathName(), kUrl);
  EXPECT_FALSE(file_exists(first_copy));
  EXPECT_EQ(local_copies(), 1u);
  EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
  EXPECT_TRUE(doc.deferred_message_boxes().empty());

  // Check In saves the changes first; a cancelled comment checks nothing in.
  doc.core()->set_last_region_tag(31);
  doc.SetModifiedFlag(true);
  form_ok = false;
  EXPECT_FALSE(doc.OnFileCheckin());
  EXPECT_EQ(server.files[kUrl][6], 31);
  EXPECT_EQ(server.versioning, std::vector<std::string>{"CHECKOUT"});
  EXPECT_EQ(doc.file_status(), FILE_WRITABLE);
  EXPECT_TRUE(doc.can_check_in());

  form_ok = true;
  asked.clear();
  ASSERT_TRUE(doc.OnFileCheckin());
  EXPECT_EQ(asked, std::vector<std::string>{"form http://dav.example/?Cmd=CHECKIN&DocumentURL=" + kUrl});
  EXPECT_EQ(server.versioning, (std::vector<std::string>{"CHECKOUT", "CHECKIN new units"}));
  EXPECT_EQ(doc.file_status(), FILE_READ_ONLY);
  EXPECT_TRUE(doc.can_check_out());
  EXPECT_FALSE(doc.can_check_in());

  // Checked in, closing asks nothing.
  asked.clear();
  EXPECT_TRUE(doc.CanCloseFrame());
  EXPECT_TRUE(asked.empty());
  doc.OnCloseDocument();
  EXPECT_EQ(local_copies(), 0u);
}

TEST_F(LibraryDocumentTest, TheCommandsApplyOnlyToLibraryWorksheets) {
  struct Case {
    int kind;
    int answer;
    bool check_in;
    bool check_out;
  };
  const Case cases[] = {
      {4, LIBRARY_CHECK_OUT, true, false},
      {4, LIBRARY_OPEN_READ_ONLY, false, true},
      {2, LIBRARY_CHECK_OUT, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.answer));
    server.kind = c.kind;
    server.checked_out = false;
    checkout_answer = c.answer;
    CTessaryDoc doc(true, false);
    ASSERT_TRUE(doc.OnOpenDocument(kUrl.c_str()));
    EXPECT_EQ(doc.can_check_in(), c.check_in);
    EXPECT_EQ(doc.can_check_out(), c.check_out);
    server.versioning.clear();
    if (!c.check_in) EXPECT_FALSE(doc.OnFileCheckin());
    if (!c.check_out) EXPECT_FALSE(doc.OnFileCheckout());
    EXPECT_TRUE(server.versioning.empty());
    doc.OnCloseDocument();
  }
  CTessaryDoc local(true, false);
  EXPECT_FALSE(local.can_check_in());
  EXPECT_FALSE(local.can_check_out());
}

TEST_F(LibraryDocumentTest, CheckOutOfAChangedWorksheetAsksBeforeGivingTheChangesUp) {
  struct Case {
    const char* what;
    bool script_call;
    MessageAnswer answer;
    bool checked_out;
    size_t boxes;
  };
  const Case cases[] = {
      {"cancelled", false, MessageAnswer::cancel, false, 1},
      {"agreed", false, MessageAnswer::ok, true, 1},
      {"during a script's call", true, MessageAnswer::ok, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    checkout_answer = LIBRARY_OPEN_READ_ONLY;
    server.checked_out = false;
    server.versioning.clear();
    CTessaryDoc doc(true, false);
    ASSERT_TRUE(doc.OnOpenDocument(kUrl.c_str()));
    doc.core()->set_last_region_tag(40);
    doc.SetModifiedFlag(true);
    sink.texts.clear();
    sink.answer = c.answer;
    AutomationFlag::m_lCallCount = c.script_call ? 1 : 0;
    EXPECT_EQ(doc.OnFileCheckout(), c.checked_out);
    AutomationFlag::m_lCallCount = 0;
    sink.answer = MessageAnswer::ok;
    ASSERT_EQ(sink.texts.size(), c.boxes);
    if (c.boxes != 0) EXPECT_NE(sink.texts[0].find("given up"), std::string::npos) << sink.texts[0];
    EXPECT_EQ(server.versioning.size(), c.checked_out ? 1u : 0u);
    EXPECT_EQ(doc.core()->get_last_region_tag(), c.checked_out ? 21u : 40u);
    EXPECT_EQ(doc.IsModified(), !c.checked_out);
    doc.OnCloseDocument();
  }
}

TEST_F(LibraryDocumentTest, AFailedCheckOutOrReadKeepsTheWorksheetAsItWas) {
  checkout_answer = LIBRARY_OPEN_READ_ONLY;
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnOpenDocument(kUrl.c_str()));
  const std::string copy = doc.held_file()->path();

  // The server refuses the check-out: said, and nothing changes.
  server.checkout_failure = E_ACCESSDENIED;
  EXPECT_FALSE(doc.OnFileCheckout());
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("423"), std::string::npos) << sink.texts[0];
  EXPECT_NE(sink.texts[0].find(kUrl), std::string::npos) << sink.texts[0];
  EXPECT_EQ(doc.file_status(), FILE_READ_ONLY);
  EXPECT_TRUE(doc.can_check_out());

  // Checked out but not read again: the worksheet keeps its copy and content, now writable.
  server.checkout_failure = S_OK;
  server.refuse_download = true;
  sink.texts.clear();
  EXPECT_FALSE(doc.OnFileCheckout());
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("503"), std::string::npos) << sink.texts[0];
  EXPECT_EQ(server.versioning, std::vector<std::string>{"CHECKOUT"});
  EXPECT_EQ(doc.core()->get_last_region_tag(), 21u);
  ASSERT_NE(doc.held_file(), nullptr);
  EXPECT_EQ(doc.held_file()->path(), copy);
  EXPECT_TRUE(file_exists(copy));
  EXPECT_EQ(local_copies(), 1u);
  EXPECT_EQ(doc.GetPathName(), kUrl);
  EXPECT_EQ(doc.location_kind(), 4);
  EXPECT_EQ(doc.file_status(), FILE_WRITABLE);
  EXPECT_TRUE(doc.can_check_in());

  // Its changes go back to the server.
  server.refuse_download = false;
  doc.core()->set_last_region_tag(24);
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(doc.DoFileSave()) << (sink.texts.empty() ? "" : sink.texts.back());
  EXPECT_EQ(server.files[kUrl][6], 24);
  doc.OnCloseDocument();
  EXPECT_EQ(local_copies(), 0u);
}

TEST_F(LibraryDocumentTest, CheckOutReadsAgainFromTheAddressWithItsCredentials) {
  const std::string secret_url = "http://ann:s3cret@dav.example/sheets/a.tsd";
  server.files[secret_url] = server.files[kUrl];
  checkout_answer = LIBRARY_OPEN_READ_ONLY;
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnOpenDocument(secret_url.c_str()));
  ASSERT_TRUE(doc.OnFileCheckout()) << (sink.texts.empty() ? "" : sink.texts.back());
  EXPECT_EQ(server.opened.back(), secret_url);
  EXPECT_EQ(doc.GetPathName(), kUrl);
  doc.OnCloseDocument();
}

}  // namespace
