// The window's question: asked after the calculation, naming what the worksheet wants; the
// answer given in the box becomes the worksheet's.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/consent_question.h"
#include "desktop/modal_runner.h"
#include "desktop/test_app.h"
#include "sheetcore/application_host.h"
#include "sheetcore/program_services.h"
#include "sheetcore/worksheet_consent.h"
#include "testsupport/scoped_home.h"

namespace {

class ConsentQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    desk::install_consent_questions(*program_services_of(host), nullptr);
  }

  // Asks for the environment and answers the box by the button named `button`; the text shown.
  std::string ask_and_press(WorksheetConsent& consent, const QString& button) {
    std::string shown;
    const desk::ScopedModalAnswerer answerer([&](QDialog& d) {
      auto* box = qobject_cast<QMessageBox*>(&d);
      ASSERT_NE(box, nullptr);
      shown = box->text().toStdString();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == button) b->click();
    });
    EXPECT_FALSE(ts::access::check_environment("HOME", &consent).allowed);
    QElapsedTimer waited;
    waited.start();
    while (!consent.waiting().empty() && waited.elapsed() < 5000) QCoreApplication::processEvents();
    return shown;
  }

  ts::testing::ScopedHome home;
  HeadlessApplicationHost host;
  ScopedApplicationHost attached{host};
};

TEST_F(ConsentQuestion, AllowingInTheBoxGivesTheWorksheetItsRequest) {
  auto consent = std::make_shared<WorksheetConsent>();
  consent->open_file("/tmp/sheets", "question-allow");
  const std::string shown = ask_and_press(*consent, QStringLiteral("&Allow"));
  EXPECT_NE(shown.find("read the environment variable HOME"), std::string::npos) << shown;
  EXPECT_TRUE(consent->allows(ts::access::kFiles));
  EXPECT_TRUE(ts::access::check_environment("HOME", consent.get()).allowed);
}

TEST_F(ConsentQuestion, RefusingKeepsTheRequestRefusedWithoutAskingAgain) {
  auto consent = std::make_shared<WorksheetConsent>();
  consent->open_file("/tmp/sheets", "question-refuse");
  ask_and_press(*consent, QStringLiteral("&Refuse"));
  EXPECT_EQ(consent->refused(), unsigned{ts::access::kFiles});
  const std::string again = ask_and_press(*consent, QStringLiteral("&Allow"));
  EXPECT_TRUE(again.empty()) << "asked again: " << again;
  EXPECT_FALSE(consent->allows(ts::access::kFiles));
}

TEST_F(ConsentQuestion, ABoxClosedWithoutAnAnswerKeepsNothing) {
  auto consent = std::make_shared<WorksheetConsent>();
  consent->open_file("/tmp/sheets", "question-unanswered");
  std::string shown;
  {
    // The box goes as the program's end or the desktop closes it: no button is pressed.
    const desk::ScopedModalAnswerer answerer([&](QDialog& d) {
      shown = qobject_cast<QMessageBox*>(&d)->text().toStdString();
      d.reject();
    });
    EXPECT_FALSE(ts::access::check_environment("HOME", consent.get()).allowed);
    QElapsedTimer waited;
    waited.start();
    while (!consent->waiting().empty() && waited.elapsed() < 5000) QCoreApplication::processEvents();
  }
  ASSERT_FALSE(shown.empty()) << "the question was not asked";
  EXPECT_EQ(consent->refused(), 0u);
  const auto now = ts::access::check_environment("HOME", consent.get());
  EXPECT_NE(now.message.find("went unanswered"), std::string::npos) << now.message;
  auto reopened = std::make_shared<WorksheetConsent>();
  reopened->open_file("/tmp/sheets", "question-unanswered");
  EXPECT_EQ(reopened->refused(), 0u) << "an answer nobody gave was kept";
  EXPECT_FALSE(ask_and_press(*reopened, QStringLiteral("&Allow")).empty()) << "the next open asks again";
  EXPECT_TRUE(reopened->allows(ts::access::kFiles));
}

TEST_F(ConsentQuestion, AllowingToReadGivesNoWrites) {
  auto consent = std::make_shared<WorksheetConsent>();
  consent->open_file("/tmp/sheets", "question-read-only");
  ask_and_press(*consent, QStringLiteral("&Allow"));
  EXPECT_TRUE(consent->allows(ts::access::kFiles));
  EXPECT_FALSE(consent->allows(ts::access::kWriteFiles));
  std::string shown;
  const desk::ScopedModalAnswerer answerer([&](QDialog& d) { shown = qobject_cast<QMessageBox*>(&d)->text().toStdString(); });
  EXPECT_FALSE(ts::access::check_file(ts::access::Kind::write_file, "/tmp/elsewhere/x.prn", consent.get()).allowed);
  QElapsedTimer waited;
  waited.start();
  while (!consent->waiting().empty() && waited.elapsed() < 5000) QCoreApplication::processEvents();
  EXPECT_NE(shown.find("write /tmp/elsewhere/x.prn"), std::string::npos) << shown;
  EXPECT_NE(shown.find("files outside its folder for writing"), std::string::npos) << "the question names the grant: " << shown;
}

}  // namespace
