// A web page whose picture lies on a server that takes the connection and then stalls: the
// window shows before the page is read and keeps answering while the picture is waited for,
// and Esc ends the wait. The page reaches the network as its reader allowed (the program's grant).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <QFile>
#include <QTest>
#include <QTimer>

#include "app/busy_section.h"
#include "platform/access_gate.h"
#include "sheetcore/worksheet_consent.h"
#include "shell_fixture.h"
#include "tiny_http_server.h"

namespace {

class StalledPicture : public ShellFixture, public ::testing::WithParamInterface<StalledHttpServer::Stall> {
 protected:
  // Only Esc (or the guard) ends the wait.
  void SetUp() override {
    ShellFixture::SetUp();
    setenv("TESSARY_NETWORK_TIMEOUTS", "600,600", 1);
    WorksheetConsent::set_policy({ts::access::kNetwork, {}});
  }
  void TearDown() override {
    WorksheetConsent::reset_policy();
    ShellFixture::TearDown();
    unsetenv("TESSARY_NETWORK_TIMEOUTS");
  }
};

TEST_P(StalledPicture, TheWindowAnswersWhileThePictureIsAwaitedAndEscapeEndsTheWait) {
  StalledHttpServer server(GetParam());
  const QString page = dir_.filePath(QStringLiteral("page.htm"));
  {
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("<html>\n<head>\n<meta name=Generator content=\"Tessary Professional\"></meta>\n"
             "<meta name=ProgID content=\"Tessary\"></meta>\n<meta name=Version content=\"11.0\"></meta>\n"
             "<meta name=MathML content=\"true\"></meta>\n<title>t</title>\n<style type=\"text/css\">\n</style>\n"
             "</head>\n<body >\n<img tsd:region=\"BMPREGION\" src=\"" +
             server.url("/p.png") + "\" style=\"position:absolute;top:0;left:0\">\n</body>\n</html>\n")
                .c_str());
  }
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(10);
  bool guard_fired = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    guard_fired = true;
    request_interrupt();
  });
  guard.start(60000);
  // Once the server holds the connection and the event loop has run on for a while, Esc.
  bool shown_while_waiting = false;
  int ticks_while_waiting = 0;
  int connection_seen_at = -1;
  bool escape_sent = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (escape_sent || server.connections() == 0) return;
    if (connection_seen_at < 0) connection_seen_at = ticks;
    if (ticks - connection_seen_at < 20) return;
    shown_while_waiting = frame().isVisible();
    ticks_while_waiting = ticks - connection_seen_at;
    escape_sent = true;
    answers_ = {MessageAnswer::ok, MessageAnswer::ok};
    QTest::keyClick(&frame(), Qt::Key_Escape);
  });
  watcher.start(10);
  start({page.toStdString()});
  EXPECT_TRUE(escape_sent);
  EXPECT_FALSE(guard_fired) << "Esc did not end the wait";
  EXPECT_TRUE(shown_while_waiting);
  EXPECT_GE(ticks_while_waiting, 20);
  EXPECT_EQ(busy_counter(), 0);
  EXPECT_EQ(server.connections(), 1);
  // Esc asked first; the page opened without its picture, and said so.
  const std::vector<std::string> boxes = box_texts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "Interrupt the calculation?");
  EXPECT_EQ(boxes[1], "Some pictures or regions of the page could not be read.");
  EXPECT_EQ(docs().documents().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterTheHeader, StalledPicture,
                         ::testing::Values(StalledHttpServer::Stall::before_answer, StalledHttpServer::Stall::after_header));

}  // namespace
