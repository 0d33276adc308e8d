// A start with an author switch puts the worksheet library in author mode, which gives the
// region properties their index page; a plain start leaves it off.
#include <gtest/gtest.h>

#include "app/tsry_app.h"
#include "sheetdialogs/property_targets.h"
#include "shell_fixture.h"

namespace {

class AuthorStart : public ShellFixture {
 protected:
  void TearDown() override {
    TsryApp::Instance().set_author_mode(0);
    ShellFixture::TearDown();
  }
  void start_with(bool author) {
    desk::ApplicationShell::Options options;
    options.profile = &profile_;
    options.settings = settings_.get();
    options.recovery_folder = dir_.filePath(QStringLiteral("recovery"));
    options.show_splash = false;
    options.offer_recovery = false;
    shell_ = std::make_unique<desk::ApplicationShell>(std::move(options));
    desk::StartCommand command = desk::read_start_command({author ? "/a" : "--nosplash"});
    ASSERT_TRUE(shell_->start(command));
  }
};

TEST_F(AuthorStart, AnAuthorSwitchTurnsAuthorModeOnAndAPlainStartDoesNot) {
  start_with(false);
  EXPECT_FALSE(propsheet::author_mode());
  shell_.reset();
  start_with(true);
  EXPECT_TRUE(propsheet::author_mode());
}

}  // namespace
