// What a library's server says about a document: the location kind OpenURL finds, the answers to
// the check-out questions, and URLs without their credentials.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "../../locators/tests/tiny_http_server.h"
#include "dav_request.h"
#include "platform/error_info.h"
#include "webdav/dav_resource.h"

namespace {

// A versioned document: checked in, checked out, or not under version control at all.
struct VersionedServer {
  enum State { kPlain, kCheckedIn, kCheckedOut };
  State state = kCheckedIn;
  std::string allow = "OPTIONS, GET, PUT, PROPFIND, CHECKIN, CHECKOUT, UNCHECKOUT";
  int propfind_status = 207;
  std::vector<std::string> log;
  std::mutex mutex;

  HttpAnswer answer(const std::string& method, const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    log.push_back(method + " " + path);
    if (method == "OPTIONS") return {200, "", "Allow: " + allow + "\r\n"};
    if (method != "PROPFIND") return {405, "", ""};
    if (propfind_status != 207) return {propfind_status, "", ""};
    const std::string found = state == kCheckedIn    ? "<D:checked-in><D:href>/v/1</D:href></D:checked-in>"
                              : state == kCheckedOut ? "<D:checked-out><D:href>/v/1</D:href></D:checked-out>"
                                                     : "";
    const std::string missing = state == kCheckedIn    ? "<D:checked-out/>"
                                : state == kCheckedOut ? "<D:checked-in/>"
                                                       : "<D:checked-in/><D:checked-out/>";
    return {207,
            "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>" + path +
                "</D:href>" + (found.empty() ? "" : "<D:propstat><D:prop>" + found +
                                                        "</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat>") +
                "<D:propstat><D:prop>" + missing +
                "</D:prop><D:status>HTTP/1.1 404 Not Found</D:status></D:propstat></D:response></D:multistatus>",
            ""};
  }
  size_t requests() {
    std::lock_guard<std::mutex> lock(mutex);
    return log.size();
  }
};

class LibraryState : public ::testing::Test {
 protected:
  int open(int option) {
    int kind = -1;
    EXPECT_EQ(resource.OpenURL(server.url("/lib/a.tsd"), option, &kind), S_OK);
    return kind;
  }
  bool ask(int question) {
    bool answer = !false;
    EXPECT_EQ(resource.CheckoutState(question, &answer), S_OK) << ts::take_error_description();
    return answer;
  }

  VersionedServer versions;
  TinyHttpServer server{[this](const std::string& m, const std::string& p, const std::string&) {
    return versions.answer(m, p);
  }};
  DavResource resource;
};

TEST_F(LibraryState, OpenFindsALibraryOnlyWhenAskedAndTheDocumentIsVersioned) {
  struct Case {
    VersionedServer::State state;
    int propfind_status;
    int kind;
  };
  const Case cases[] = {{VersionedServer::kCheckedIn, 207, DAV_KIND_LIBRARY},
                        {VersionedServer::kCheckedOut, 207, DAV_KIND_LIBRARY},
                        {VersionedServer::kPlain, 207, DAV_KIND_WEBDAV},
                        {VersionedServer::kCheckedIn, 404, DAV_KIND_WEBDAV},
                        {VersionedServer::kCheckedIn, 500, DAV_KIND_WEBDAV}};
  for (const Case& c : cases) {
    versions.state = c.state;
    versions.propfind_status = c.propfind_status;
    EXPECT_EQ(open(DAV_OPEN_ASK_KIND), c.kind) << c.state << " " << c.propfind_status;
    EXPECT_EQ(ts::take_error_description(), "") << "a failed question leaves no error behind";
  }
  const size_t before = versions.requests();
  EXPECT_EQ(open(0), DAV_KIND_WEBDAV);
  EXPECT_EQ(versions.requests(), before) << "binding alone asks the server nothing";
}

TEST_F(LibraryState, TheCheckOutQuestionsFollowTheServer) {
  open(0);
  versions.state = VersionedServer::kCheckedIn;
  EXPECT_TRUE(ask(DAV_NEEDS_CHECKOUT));
  EXPECT_FALSE(ask(DAV_CHECKED_OUT));
  EXPECT_FALSE(ask(DAV_CAN_UNDO_CHECKOUT));
  bool mine = true;
  EXPECT_EQ(resource.IsCheckedOutToMe(&mine), S_OK);
  EXPECT_FALSE(mine);

  versions.state = VersionedServer::kCheckedOut;
  EXPECT_FALSE(ask(DAV_NEEDS_CHECKOUT));
  EXPECT_TRUE(ask(DAV_CHECKED_OUT));
  EXPECT_TRUE(ask(DAV_CAN_UNDO_CHECKOUT));
  EXPECT_EQ(resource.IsCheckedOutToMe(&mine), S_OK);
  EXPECT_TRUE(mine);

  // Undoing needs the method among those the server allows, as a whole word.
  for (const char* allow : {"OPTIONS, GET, CHECKIN", "GET,XUNCHECKOUT", "UNCHECKOUTS"}) {
    versions.allow = allow;
    EXPECT_FALSE(ask(DAV_CAN_UNDO_CHECKOUT)) << allow;
  }
  for (const char* allow : {"uncheckout", "GET,UNCHECKOUT", "UNCHECKOUT, GET"}) {
    versions.allow = allow;
    EXPECT_TRUE(ask(DAV_CAN_UNDO_CHECKOUT)) << allow;
  }
}

TEST_F(LibraryState, FailuresAreReportedNotGuessed) {
  bool answer = false;
  EXPECT_EQ(resource.CheckoutState(DAV_NEEDS_CHECKOUT, &answer), E_UNEXPECTED) << "not bound";
  ts::take_error_description();
  open(0);
  EXPECT_EQ(resource.CheckoutState(7, &answer), E_INVALIDARG);
  ts::take_error_description();
  EXPECT_EQ(resource.CheckoutState(DAV_NEEDS_CHECKOUT, nullptr), E_POINTER);
  versions.propfind_status = 403;
  EXPECT_EQ(resource.CheckoutState(DAV_CHECKED_OUT, &answer), E_ACCESSDENIED);
  EXPECT_NE(ts::take_error_description().find("403"), std::string::npos);
  // This object takes no locks, so closing never removes another holder's lock.
  bool locked = true;
  EXPECT_EQ(resource.IsLocked(&locked), S_OK);
  EXPECT_FALSE(locked);
}

TEST(DavUrls, CredentialsAreLeftOut) {
  struct Case {
    const char* url;
    const char* shown;
  };
  const Case cases[] = {
      {"http://ann:secret@dav.example/a.tsd", "http://dav.example/a.tsd"},
      {"https://ann@dav.example:8443/x", "https://dav.example:8443/x"},
      {"http://ann:p@ss@dav.example/a", "http://dav.example/a"},
      {"http://dav.example/mail@home.tsd", "http://dav.example/mail@home.tsd"},
      {"http://dav.example?x=a@b", "http://dav.example?x=a@b"},
      {"http://u:pw@dav.example", "http://dav.example"},
      {"C:\\sheets\\a@b.tsd", "C:\\sheets\\a@b.tsd"},
  };
  for (const Case& c : cases) EXPECT_EQ(dav_url_without_credentials(c.url), c.shown) << c.url;
}

TEST(DavAnswers, HeadersAreFoundByNameWithoutRegardToCase) {
  DavAnswer answer;
  answer.headers = "HTTP/1.1 200 OK\r\nallow:  GET, PUT \r\nX-Other: 1\r\n\r\n";
  EXPECT_EQ(dav_header(answer, "Allow"), "GET, PUT");
  EXPECT_EQ(dav_header(answer, "x-other"), "1");
  EXPECT_EQ(dav_header(answer, "Allo"), "");
  EXPECT_EQ(dav_header(answer, "Missing"), "");
  EXPECT_EQ(http_header_value("Allow: \r\nX: a\r\n", "Allow"), "") << "blanks alone are no value";
}

}  // namespace
