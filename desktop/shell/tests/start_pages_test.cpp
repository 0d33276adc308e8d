// What the start shows after the main window: the resource centre's welcome page on the first
// start of a new version, else the tip of the day and, when the user asked for it, the
// resource centre's home page.
#include <gtest/gtest.h>

#include <QTest>

#include "desktop/modal_runner.h"
#include "desktop/resource_center_command.h"
#include "desktop/splash.h"
#include "shell_fixture.h"
#include "desktop/program_registry.h"
#include "desktop/qt_application_host.h"
#include "sheetcore/site_services.h"

namespace {

using desk::ApplicationShell;

TEST(StartPages, WelcomeOnANewVersionElseTipAndHomeAsAsked) {
  const struct {
    bool splash, shown, new_version, files;
    int centre_at_start;
    bool welcome, tip, home;
  } cases[] = {
      {true, true, true, false, 0, true, false, false},    // first start of the version
      {true, true, true, true, 1, true, false, false},     // files or not
      {true, true, false, false, 0, false, true, false},   // the tip only
      {true, true, false, false, 1, false, true, true},    // the tip, then the home page
      {true, true, false, true, 1, false, false, false},   // files were asked for
      {false, true, true, false, 1, false, false, false},  // no splash: nothing
      {true, false, true, false, 1, false, false, false},  // minimized: nothing
  };
  for (const auto& c : cases) {
    const ApplicationShell::StartPages pages =
        ApplicationShell::start_pages(c.splash, c.shown, c.new_version, c.files, c.centre_at_start);
    EXPECT_EQ(pages.welcome, c.welcome) << c.splash << c.shown << c.new_version << c.files << c.centre_at_start;
    EXPECT_EQ(pages.tip, c.tip) << c.splash << c.shown << c.new_version << c.files << c.centre_at_start;
    EXPECT_EQ(pages.home, c.home) << c.splash << c.shown << c.new_version << c.files << c.centre_at_start;
  }
}

class StartWelcome : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    previous_answerer = desk::set_modal_answerer([this](QDialog&) { ++dialogs; });
  }
  void TearDown() override {
    desk::set_modal_answerer(previous_answerer);
    ShellFixture::TearDown();
  }
  // Starts with the splash, as the program does, and records the pages asked of the resource
  // centre.
  void start_with_splash() {
    desk::ApplicationShell::Options options;
    options.profile = &profile_;
    options.settings = settings_.get();
    options.recovery_folder = dir_.filePath(QStringLiteral("recovery"));
    options.offer_recovery = false;
    shell_ = std::make_unique<desk::ApplicationShell>(std::move(options));
    desk::ProgramRegistry recording;
    recording.open_resource_center_page = [this](const std::string& page) {
      opened.push_back(page);
      return true;
    };
    desk::offer_program_registry(*shell_->host().site_services(), std::move(recording));
    ASSERT_TRUE(shell_->start(desk::StartCommand{}));
    CSplashWnd::reset();
  }
  std::vector<std::string> opened;
  int dialogs = 0;  // the tip of the day, when it shows
  desk::ModalAnswerer previous_answerer;
};

TEST_F(StartWelcome, TheFirstStartOfAVersionOpensTheWelcomePageOnce) {
  start_with_splash();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.empty(); }));
  EXPECT_EQ(opened, std::vector<std::string>{desk::resource_center_welcome_page()});
  EXPECT_NE(profile_.read("Resources", "LastWelcome", "0.0"), "0.0");
  EXPECT_EQ(dialogs, 0) << "no tip with the welcome page";
  shell_.reset();

  // The next start of the same version: no welcome page.
  opened.clear();
  start_with_splash();
  QTest::qWait(0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(opened.empty());
}

}  // namespace
