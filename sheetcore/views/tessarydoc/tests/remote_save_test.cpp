// Saving to and opening from web places through a WebDAV resource: the local copy, the upload,
// the download, the status the server allows, and failures.
#include <filesystem>
#include <fstream>
#include <map>

#include "document_fixture.h"
#include "platform/error_info.h"
#include "testsupport/scoped_env.h"
#include "sheetcore/framework_exceptions.h"
#include "webdav/dav_resource.h"
#include "sheetcore/tessary_doc.h"

namespace {

struct Server {
  std::map<std::string, std::string> files;
  std::vector<std::string> opened;
  bool refuse_upload = false;
  bool writable = true;
  int kind = 0;  // the location kind OpenURL answers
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
  HRESULT CheckIn(const std::string&) override { return E_NOTIMPL; }
  HRESULT CheckOut() override { return E_NOTIMPL; }
  HRESULT UndoCheckOut() override { return E_NOTIMPL; }
  HRESULT Publish() override { return E_NOTIMPL; }
  HRESULT Delete() override { return E_NOTIMPL; }
  HRESULT Exists(bool*) override { return E_NOTIMPL; }
  HRESULT CreateCollection() override { return E_NOTIMPL; }
  HRESULT GetProperty(const std::string&, std::string*) override { return E_NOTIMPL; }
  HRESULT GetSiteURL(std::string*) override { return E_NOTIMPL; }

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
      {"document library", kUrl, 4, "checked out"},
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
