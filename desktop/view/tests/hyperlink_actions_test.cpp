#include <QSignalSpy>
#include <QUrl>

#include "desktop/hyperlink_actions.h"
#include "desktop/region_actions.h"
#include "view_fixture.h"

namespace {

using desk::HyperlinkActions;
using desk::RegionAction;
using desk::testing::ViewFixture;

class HyperlinkTest : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    actions.open_url = [this](const QUrl& url) {
      opened.push_back(url);
      return true;
    };
    actions.start_program = [this](const QString& path) {
      started.push_back(path);
      return true;
    };
  }
  bool run(int kind, const char* command, const char* locator, const std::string& document = "/data/main.tsd") {
    return actions.carry_out(desk::region_action(kind, command, locator), record, document);
  }

  CTessaryDoc sheet{true, false};
  docDocumentView record{sheet.core()};
  HyperlinkActions actions;
  std::vector<QUrl> opened;
  std::vector<QString> started;
};

TEST_F(HyperlinkTest, NothingStartsWithoutConsent) {
  host.answer = MessageAnswer::no;
  EXPECT_FALSE(run(19, "", "/usr/bin/xterm"));
  EXPECT_FALSE(run(21, "", "https://example.org/page"));
  EXPECT_FALSE(run(21, "", "tools/run.sh"));
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(host.texts.size(), 3u);  // each one asked

  host.answer = MessageAnswer::yes;
  EXPECT_TRUE(run(19, "", "/usr/bin/xterm"));
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], QStringLiteral("/usr/bin/xterm"));
  EXPECT_TRUE(run(21, "", "tools/run.sh"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(QStringLiteral("/data/tools/run.sh")));
}

TEST_F(HyperlinkTest, HeadlessAnswerIsNo) {
  // The library's own headless host declines every question.
  ScopedApplicationHost headless_scope(*static_cast<ApplicationHost*>(new HeadlessApplicationHost));
  EXPECT_FALSE(run(19, "", "/usr/bin/xterm"));
  EXPECT_TRUE(started.empty());
  delete attached_application_host();
}

TEST_F(HyperlinkTest, WorksheetsAndNavigationGoToTheShell) {
  QSignalSpy worksheets(&actions, &HyperlinkActions::openWorksheetRequested);
  QSignalSpy popups(&actions, &HyperlinkActions::popupRequested);
  QSignalSpy gotos(&actions, &HyperlinkActions::goToRequested);
  QSignalSpy browses(&actions, &HyperlinkActions::browseRequested);

  EXPECT_TRUE(run(21, "#part2", "other.tsd"));
  ASSERT_EQ(worksheets.count(), 1);
  EXPECT_EQ(worksheets[0][0].toString(), QStringLiteral("/data/other.tsd"));
  EXPECT_TRUE(host.texts.empty());  // the program opens worksheets itself: nothing to ask

  EXPECT_TRUE(run(16, "pop.tsd", ""));
  ASSERT_EQ(popups.count(), 1);
  EXPECT_EQ(popups[0][0].toString(), QStringLiteral("/data/pop.tsd"));
  EXPECT_EQ(popups[0][1].toRect(), QRect(100, 100, 300, 300));
  // A relative pop-up of an untitled worksheet leads nowhere.
  EXPECT_FALSE(run(16, "pop.tsd", "", ""));
  EXPECT_EQ(popups.count(), 1);

  EXPECT_TRUE(run(1, "Results", ""));
  EXPECT_TRUE(run(21, "", "#Results"));
  ASSERT_EQ(gotos.count(), 2);
  EXPECT_EQ(gotos[1][0].toString(), QStringLiteral("Results"));
  EXPECT_TRUE(run(32, "", ""));
  ASSERT_EQ(browses.count(), 1);
  EXPECT_EQ(browses[0][0].toInt(), 5);
  EXPECT_FALSE(run(15, "", ""));
}

}  // namespace
