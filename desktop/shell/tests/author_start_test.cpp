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
};

TEST_F(AuthorStart, AnAuthorSwitchTurnsAuthorModeOnAndAPlainStartDoesNot) {
  start(desk::read_start_command({"--nosplash"}));
  EXPECT_FALSE(propsheet::author_mode());
  shell_.reset();
  start(desk::read_start_command({"/a"}));
  EXPECT_TRUE(propsheet::author_mode());
}

}  // namespace
