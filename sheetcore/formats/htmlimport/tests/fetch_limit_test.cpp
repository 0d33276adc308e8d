// A page whose server never answers ends the import as a failure within the time limit, and
// the fetches of one page together end within the page's time limit, side by side.
#include <chrono>

#include "import_fixture.h"
#include "loopback_server.h"

namespace htmlimport_test {
namespace {

TEST_F(ImportTest, AStalledPageFailsWithinTheTimeLimit) {
  const LoopbackServer server;
  ASSERT_NE(server.port(), 0);
  html_load_limits().fetch_seconds = 1;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/sheet.htm";
  const auto begun = std::chrono::steady_clock::now();
  EXPECT_EQ(import_from(url.c_str(), nullptr), E_FAIL);
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(10));
  EXPECT_TRUE(reported("could not be fetched in time"));
  EXPECT_TRUE(regions().empty());
}

// Five pictures on a server that accepts and never answers: the first fetch takes the page's
// whole time, the others are not tried, and the import ends with the pictures reported.
TEST_F(ImportTest, StalledPicturesShareOnePageTimeLimit) {
  const LoopbackServer server;
  ASSERT_NE(server.port(), 0);
  html_load_limits().page_time = std::chrono::milliseconds(500);
  std::string body;
  for (int i = 0; i < 5; ++i)
    body += "<img tsd:region=\"BMPREGION\" src=\"http://127.0.0.1:" + std::to_string(server.port()) + "/p" +
            std::to_string(i) + ".png\" style=\"position:absolute;top:" + std::to_string(40 * i) + ";left:0\">\n";
  const auto begun = std::chrono::steady_clock::now();
  EXPECT_EQ(import_page(page(body)), S_OK);
  // The fetch limit (60 s) alone would hold the import five minutes.
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
  EXPECT_TRUE(picture_failure);
  EXPECT_TRUE(reported("the page's time limit was reached"));
  EXPECT_TRUE(regions().empty());
}

// A fetch installed by a caller is not asked once the page's time is over.
TEST_F(ImportTest, NoFetchAfterThePageTimeIsOver) {
  static int calls = 0;
  calls = 0;
  set_html_fetch_function([](const std::string&, std::string&) {
    ++calls;
    return 0;
  });
  {
    HtmlPageTimeBound bound(std::chrono::steady_clock::now() - std::chrono::milliseconds(1));
    std::string bytes;
    EXPECT_EQ(html_fetch("http://127.0.0.1:9/a.png", bytes), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(html_page_time_over());
  }
  EXPECT_FALSE(html_page_time_over());
  std::string bytes;
  html_fetch("http://127.0.0.1:9/a.png", bytes);
  EXPECT_EQ(calls, 1);
}

// Three pictures on a server that never answers: fetched side by side, they end together
// within one fetch's limit, not one after another.
TEST_F(ImportTest, StalledPicturesAreFetchedSideBySide) {
  const LoopbackServer server;
  ASSERT_NE(server.port(), 0);
  html_load_limits().fetch_seconds = 2;
  std::string body;
  for (int i = 0; i < 3; ++i)
    body += "<img tsd:region=\"BMPREGION\" src=\"" + server.url("p" + std::to_string(i) + ".png") +
            "\" style=\"position:absolute;top:" + std::to_string(40 * i) + ";left:0\">\n";
  const auto begun = std::chrono::steady_clock::now();
  EXPECT_EQ(import_page(page(body)), S_OK);
  const auto took = std::chrono::steady_clock::now() - begun;
  EXPECT_LT(took, std::chrono::milliseconds(5000)) << "one after another they take 6 s";
  EXPECT_EQ(server.connections(), 3);
  EXPECT_TRUE(picture_failure);
}

}  // namespace
}  // namespace htmlimport_test
