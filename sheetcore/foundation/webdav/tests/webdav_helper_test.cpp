// The versioning requests and the library operations against a recording server.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "../../locators/tests/tiny_http_server.h"
#include "sheetcore/application_host.h"
#include "webdav/dav_helper.h"

namespace {

class Recorder {
 public:
  HttpAnswer answer(const std::string& method, const std::string& path, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(method + " " + path + (method == "CHECKIN" ? " " + body : ""));
    if (method == "PROPFIND") {
      if (!existing.count(path)) return {404, "", ""};
      return {207,
              "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>" + path +
                  "</D:href><D:propstat><D:prop><D:resourcetype/></D:prop>"
                  "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response></D:multistatus>",
              ""};
    }
    if (refused.count(method)) return {409, "", ""};
    return {200, "", ""};
  }
  std::vector<std::string> log() {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }

  std::set<std::string> existing;
  std::set<std::string> refused;

 private:
  std::mutex mutex_;
  std::vector<std::string> log_;
};

// The check-in box, scripted: it answers OK or Cancel with a comment and publish choice.
class CheckinHost final : public HeadlessApplicationHost {
 public:
  bool check_in(const std::string& page_url, std::string& comment_out, bool& publish_out) override {
    ++shown;
    page = page_url;
    comment_out = comment;
    publish_out = publish;
    return ok;
  }
  bool ok = true;
  std::string comment = "fixed the units";
  bool publish = true;
  std::string page;
  int shown = 0;
};

class DavHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { attach_application_host(&dialog); }
  void TearDown() override { attach_application_host(nullptr); }
  CheckinHost& dialog_script() { return dialog; }

  CheckinHost dialog;

  std::unique_ptr<DavResource> open(const std::string& path) {
    auto r = std::make_unique<DavResource>();
    int opened = 0;
    EXPECT_EQ(r->OpenURL(server.url(path), 0, &opened), S_OK);
    return r;
  }

  Recorder recorder;
  TinyHttpServer server{[this](const std::string& m, const std::string& p, const std::string& b) {
    return recorder.answer(m, p, b);
  }};
};

const char* kCheckinBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<D:checkin xmlns:D=\"DAV:\"><D:comment>fixed the units"
    "</D:comment></D:checkin>";

TEST_F(DavHelperTest, CheckingInAPageCoversItsExistingCompanionFolders) {
  recorder.existing = {"/lib/report_files"};
  auto page = open("/lib/report.htm");
  EXPECT_TRUE(DAVHelper::Checkin(page.get()));
  EXPECT_EQ(dialog_script().page, server.url("/") + "?Cmd=CHECKIN&DocumentURL=" + server.url("/lib/report.htm"));
  const std::vector<std::string> expected = {
      std::string("CHECKIN /lib/report.htm ") + kCheckinBody,
      "PUBLISH /lib/report.htm",
      "PROPFIND /lib/report_files",
      std::string("CHECKIN /lib/report_files ") + kCheckinBody,
      "PUBLISH /lib/report_files",
      "PROPFIND /lib/report_pictures",
  };
  EXPECT_EQ(recorder.log(), expected);
}

TEST_F(DavHelperTest, AWorksheetHasNoCompanionFoldersAndCancelCallsNothing) {
  auto sheet = open("/lib/a.tsd");
  dialog_script().publish = false;
  EXPECT_TRUE(DAVHelper::Checkin(sheet.get()));
  EXPECT_EQ(recorder.log(), std::vector<std::string>{std::string("CHECKIN /lib/a.tsd ") + kCheckinBody});

  dialog_script().ok = false;
  EXPECT_FALSE(DAVHelper::Checkin(sheet.get()));
  EXPECT_EQ(recorder.log().size(), 1u);
  attach_application_host(nullptr);
  EXPECT_FALSE(DAVHelper::Checkin(sheet.get()));  // no dialog: cancelled
}

TEST_F(DavHelperTest, CheckOutUndoAndPublishReachThePageAndItsFolders) {
  recorder.existing = {"/p_pictures"};
  auto page = open("/p.HTML");
  DAVHelper::Checkout(page.get());
  DAVHelper::UndoCheckout(page.get());
  DAVHelper::Publish(page.get());
  const std::vector<std::string> expected = {
      "CHECKOUT /p.HTML",   "PROPFIND /p_files",   "PROPFIND /p_pictures", "CHECKOUT /p_pictures",
      "UNCHECKOUT /p.HTML", "PROPFIND /p_files",   "PROPFIND /p_pictures", "UNCHECKOUT /p_pictures",
      "PUBLISH /p.HTML",    "PROPFIND /p_files",   "PROPFIND /p_pictures", "PUBLISH /p_pictures",
  };
  EXPECT_EQ(recorder.log(), expected);
}

TEST_F(DavHelperTest, OperationCodesOutsideTheTableDoNothing) {
  auto r = open("/x.tsd");
  const int codes[] = {3, 4, 5, 6, 8, 1, -1, 2};
  DAVHelper::DoOps(r.get(), codes, 8, "");
  DAVHelper::DoOps(r.get(), codes, 0, "");
  EXPECT_EQ(recorder.log(), (std::vector<std::string>{"CHECKOUT /x.tsd", "UNCHECKOUT /x.tsd"}));
}

TEST_F(DavHelperTest, FailuresBecomeErrorsThatNameTheRequest) {
  recorder.refused = {"CHECKOUT"};
  auto r = open("/locked.tsd");
  try {
    DAVHelper::Checkout(r.get());
    FAIL() << "no error";
  } catch (const DavError& e) {
    EXPECT_EQ(e.hr, E_FAIL);
    EXPECT_NE(std::string(e.what()).find("409"), std::string::npos);
  }
  EXPECT_THROW(DAVHelper::Publish(nullptr), DavError);
  DavResource unbound;
  std::string url;
  EXPECT_EQ(unbound.GetURL(&url), E_UNEXPECTED);
  int opened = 0;
  EXPECT_EQ(unbound.OpenURL("C:\\local\\a.tsd", 0, &opened), E_INVALIDARG);
}

TEST(DavUrls, WebDavUrlsAndCompanionFolders) {
  EXPECT_TRUE(DAVHelper::IsWebDAVURL("https://server/lib/a.tsd"));
  EXPECT_FALSE(DAVHelper::IsWebDAVURL("C:\\lib\\a.tsd"));
  EXPECT_FALSE(DAVHelper::IsWebDAVURL("file:///C:/lib/a.tsd"));
  EXPECT_FALSE(DAVHelper::IsWebDAVURL(nullptr));
  EXPECT_EQ(DAVHelper::GetHTMLSubfolderURL("http://s/lib/report.htm", 522), "http://s/lib/report_files");
  EXPECT_EQ(DAVHelper::GetHTMLSubfolderURL("http://s/lib/report.htm", 523), "http://s/lib/report_pictures");
}

}  // namespace
