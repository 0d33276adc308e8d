// File Send Mail in the program window: the open worksheet goes to the desktop's mail program
// (a stand-in `xdg-email` first on PATH records what it was given) as a readable copy, and a
// missing or failing mail program is said in a box.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>
#include <string>

#include "desktop/command_ui.h"
#include "desktop/main_frame.h"
#include "e2e_support.h"
#include "platform/message_texts.h"
#include "sheetcore/tessary_doc.h"
#include "testsupport/scoped_env.h"

namespace e2e {
namespace {

class SendMail : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("tmp")));
    // The example worksheets live in a scratch folder shared by every test: make it under the
    // real TMPDIR before this test points TMPDIR into its own folder, which goes with it.
    (void)scratch_folder();
    tmpdir_ = std::make_unique<ts::testing::ScopedEnv>("TMPDIR", dir_.filePath(QStringLiteral("tmp")).toStdString());
  }
  void TearDown() override {
    ProgramTest::TearDown();
    path_.reset();
    tmpdir_.reset();
  }

  // A stand-in xdg-email that writes its arguments, one a line, and ends with `status`, first
  // on PATH; with `installed` false PATH holds no xdg-email at all.
  void stand_in_mail_program(int status, bool installed = true) {
    const QString bin = dir_.filePath(QStringLiteral("bin"));
    if (installed) {
      const QString script = QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\nexit %2\n")
                                 .arg(record(), QString::number(status));
      QFile file(bin + QStringLiteral("/xdg-email"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(script.toUtf8());
      file.close();
      ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const std::string rest = installed ? ":" + qEnvironmentVariable("PATH").toStdString() : std::string();
    path_ = std::make_unique<ts::testing::ScopedEnv>("PATH", bin.toStdString() + rest);
  }
  QString record() const { return dir_.filePath(QStringLiteral("xdg-email.args")); }
  // What the stand-in was given, once it ran.
  QStringList recorded_arguments() {
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(record()); }, 10000)) return {};
    QFile file(record());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  bool offered() {
    frame().actions().update_states();
    QAction* action = frame().actions().action("ID_FILE_SEND_MAIL");
    return action != nullptr && action->isVisible() && action->isEnabled();
  }
  int mail_folders() const {
    return static_cast<int>(QDir(dir_.filePath(QStringLiteral("tmp"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
  }

 private:
  std::unique_ptr<ts::testing::ScopedEnv> tmpdir_;
  std::unique_ptr<ts::testing::ScopedEnv> path_;
};

TEST_F(SendMail, TheMailProgramGetsAReadableCopyOfTheWorksheet) {
  stand_in_mail_program(0);
  const ExampleSheet& intro = example_sheet("intro");
  start();
  CTessaryDoc* doc = open(intro.path);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(wait_for_lines(*doc, intro.lines), intro.lines);
  ASSERT_TRUE(offered());
  const bool modified = doc->IsModified();

  ASSERT_TRUE(frame().run_command("ID_FILE_SEND_MAIL")) << (box_texts().empty() ? "" : box_texts().back());

  const QStringList args = recorded_arguments();
  ASSERT_EQ(args.size(), 2) << args.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(args[0], QStringLiteral("--attach"));
  const QFileInfo copy(args[1]);
  EXPECT_EQ(copy.fileName(), QFileInfo(QString::fromStdString(intro.path)).fileName()) << "under its own name";
  const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::WriteOther | QFile::ExeOther;
  EXPECT_FALSE(QFileInfo(copy.absolutePath()).permissions() & others) << "a private folder";
  EXPECT_TRUE(copy.absolutePath().startsWith(dir_.filePath(QStringLiteral("tmp")))) << args[1].toStdString();
  EXPECT_EQ(tsrysheet_lines(args[1].toStdString()), intro.lines) << "a worksheet with the same answers";
  EXPECT_EQ(doc->GetPathName(), intro.path);
  EXPECT_EQ(doc->IsModified(), modified);
  EXPECT_EQ(doc->plain_file(), 0);
  EXPECT_TRUE(box_texts().empty()) << box_texts().front();
}

TEST_F(SendMail, AMailProgramThatFailsIsSaidAndTheCopyGoes) {
  stand_in_mail_program(3);
  start();
  ASSERT_NE(frame().active_document(), nullptr);
  ASSERT_TRUE(frame().run_command("ID_FILE_SEND_MAIL"));
  const QStringList args = recorded_arguments();
  ASSERT_EQ(args.size(), 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !box_texts().empty(); }, 10000));
  EXPECT_EQ(box_texts(), std::vector<std::string>{
                             "The mail program did not take the worksheet: no mail program is set up on this desktop."});
  EXPECT_FALSE(QFileInfo::exists(args[1]));
  EXPECT_EQ(mail_folders(), 0);
}

TEST_F(SendMail, WithoutXdgEmailTheBoxSaysWhatToInstall) {
  stand_in_mail_program(0, false);
  start();
  CTessaryDoc* doc = frame().active_document();
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(offered()) << "the command says what is missing rather than hiding";
  EXPECT_FALSE(frame().run_command("ID_FILE_SEND_MAIL"));
  EXPECT_EQ(box_texts(), std::vector<std::string>{Msg("MailProgramMissing")});
  EXPECT_EQ(mail_folders(), 0);
  EXPECT_FALSE(doc->IsModified());
}

}  // namespace
}  // namespace e2e
