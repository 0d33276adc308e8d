// A worksheet of a document library on a loopback WebDAV server: opened read-only, checked out
// in place, changed, saved and checked in, through the real WebDAV client.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "../../../foundation/locators/tests/tiny_http_server.h"
#include "document_fixture.h"
#include "testsupport/scoped_env.h"
#include "webdav/dav_resource.h"
#include "webdav/library_prompts.h"

namespace {

// One versioned document: its bytes, whether it is checked out, and the requests seen.
struct LibraryServer {
  std::string body;
  bool checked_out = false;
  std::vector<std::string> log;
  std::mutex mutex;

  HttpAnswer answer(const std::string& method, const std::string& path, const std::string& request) {
    std::lock_guard<std::mutex> lock(mutex);
    if (method != "PROPFIND" && method != "OPTIONS") log.push_back(method);
    if (path != "/lib/a.tsd") return {404, "", ""};
    if (method == "GET") return {200, body, ""};
    if (method == "PUT") {
      if (!checked_out) return {409, "", ""};
      body = request;
      return {201, "", ""};
    }
    if (method == "CHECKOUT") {
      if (checked_out) return {409, "", ""};
      checked_out = true;
      return {200, "", ""};
    }
    if (method == "CHECKIN") {
      if (!checked_out) return {409, "", ""};
      checked_out = false;
      log.back() += request.find("<D:comment>fixed units</D:comment>") != std::string::npos ? " commented" : "";
      return {201, "", ""};
    }
    if (method == "OPTIONS") return {200, "", "Allow: OPTIONS, GET, PUT, PROPFIND, CHECKIN, CHECKOUT\r\n"};
    if (method != "PROPFIND") return {405, "", ""};
    const std::string state = checked_out ? "<D:checked-out><D:href>/v/1</D:href></D:checked-out>"
                                          : "<D:checked-in><D:href>/v/1</D:href></D:checked-in>";
    return {207,
            "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>" + path +
                "</D:href><D:propstat><D:prop>" + state +
                "</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response></D:multistatus>",
            ""};
  }
  std::vector<std::string> requests() {
    std::lock_guard<std::mutex> lock(mutex);
    return log;
  }
};

class LibraryServerTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    std::filesystem::create_directories(path("tmp"));
    tmpdir = std::make_unique<ts::testing::ScopedEnv>("TMPDIR", path("tmp"));
    // The served worksheet: written locally, its bytes put on the server.
    CTessaryDoc source(true, false);
    source.core()->set_last_region_tag(21);
    ASSERT_EQ(source.AutomationSaveAs(path("a.tsd"), 9), S_OK);
    library.body = file_bytes(path("a.tsd"));
    LibraryPrompts prompts;
    prompts.checkout = [](const std::string&) { return LIBRARY_OPEN_READ_ONLY; };
    prompts.checkin_form = [](const std::string&, std::string& comment, bool& publish) {
      comment = "fixed units";
      publish = false;
      return true;
    };
    program_services_of(sink)->library = std::move(prompts);
  }
  void TearDown() override {
    tmpdir.reset();
    DocumentTest::TearDown();
  }

  LibraryServer library;
  TinyHttpServer server{[this](const std::string& m, const std::string& p, const std::string& b) {
    return library.answer(m, p, b);
  }};
  std::unique_ptr<ts::testing::ScopedEnv> tmpdir;
};

TEST_F(LibraryServerTest, CheckOutChangeAndCheckInThroughTheServer) {
  const std::string url = server.url("/lib/a.tsd");
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnOpenDocument(url.c_str())) << (sink.texts.empty() ? "" : sink.texts.back());
  EXPECT_EQ(doc.location_kind(), DAV_KIND_LIBRARY);
  EXPECT_EQ(doc.file_status(), FILE_READ_ONLY);
  EXPECT_TRUE(doc.can_check_out());

  ASSERT_TRUE(doc.OnFileCheckout()) << (sink.texts.empty() ? "" : sink.texts.back());
  EXPECT_TRUE(library.checked_out);
  EXPECT_EQ(doc.file_status(), FILE_WRITABLE);
  EXPECT_TRUE(doc.can_check_in());
  EXPECT_EQ(doc.core()->get_last_region_tag(), 21u);

  doc.core()->set_last_region_tag(22);
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(doc.OnFileCheckin()) << (sink.texts.empty() ? "" : sink.texts.back());
  EXPECT_FALSE(library.checked_out);
  EXPECT_EQ(library.body[6], 22) << "saved before the check-in";
  EXPECT_EQ(doc.file_status(), FILE_READ_ONLY);
  EXPECT_TRUE(doc.can_check_out());
  EXPECT_TRUE(sink.texts.empty()) << sink.texts.front();
  EXPECT_EQ(library.requests(), (std::vector<std::string>{"GET", "CHECKOUT", "GET", "PUT", "CHECKIN commented"}));
  doc.OnCloseDocument();
}

TEST_F(LibraryServerTest, ADocumentCheckedOutElsewhereIsReportedAndStaysReadOnly) {
  const std::string url = server.url("/lib/a.tsd");
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnOpenDocument(url.c_str()));
  library.checked_out = true;  // someone else took it meanwhile
  EXPECT_FALSE(doc.OnFileCheckout());
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("409"), std::string::npos) << sink.texts[0];
  EXPECT_EQ(doc.file_status(), FILE_READ_ONLY);
  EXPECT_EQ(doc.core()->get_last_region_tag(), 21u);
  doc.OnCloseDocument();
}

}  // namespace
