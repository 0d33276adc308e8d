#include <gtest/gtest.h>

#include "desktop/application_shell.h"
#include "desktop/start_command.h"

namespace {

struct LineCase {
  std::vector<std::string> words;
  bool help;
  bool author;
  bool no_splash;
  std::vector<std::string> files;
  bool problem;
  bool hbk_mode = false;
};

class StartLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(StartLine, ReadsSwitchesAndFiles) {
  const LineCase& c = GetParam();
  const desk::StartCommand command = desk::read_start_command(c.words);
  EXPECT_EQ(command.help, c.help);
  EXPECT_EQ(command.author, c.author);
  EXPECT_EQ(command.no_splash, c.no_splash);
  EXPECT_EQ(command.files, c.files);
  EXPECT_EQ(!command.problem.empty(), c.problem) << command.problem;
  EXPECT_EQ(command.hbk_mode, c.hbk_mode);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StartLine,
    ::testing::Values(
        LineCase{{}, false, false, false, {}, false},
        LineCase{{"--help"}, true, false, false, {}, false},
        LineCase{{"/?"}, true, false, false, {}, false},
        LineCase{{"a.tsd", "b.tsd"}, false, false, false, {"a.tsd", "b.tsd"}, false},
        // An absolute path is a file, not a switch.
        LineCase{{"/home/u/sheet.tsd"}, false, false, false, {"/home/u/sheet.tsd"}, false},
        // Any switch beginning with "a" is author mode (the automation switch too).
        LineCase{{"-Automation", "/author"}, false, true, false, {}, false},
        LineCase{{"--nosplash", "x.tsd"}, false, false, true, {"x.tsd"}, false},
        // The e-book batch switch, in any case.
        LineCase{{"/HbkMode"}, false, false, false, {}, false, true},
        LineCase{{"-hbkmode", "x.tsd"}, false, false, false, {"x.tsd"}, false, true},
        LineCase{{"--frobnicate", "x.tsd"}, false, false, false, {"x.tsd"}, true},
        // After "--" everything is a file, even what looks like a switch.
        LineCase{{"--", "--help", "-a"}, false, false, false, {"--help", "-a"}, false}));

TEST(StartHelp, NamesTheUsageAndEveryOption) {
  const std::string help = desk::start_help_text();
  for (const char* part : {"usage: tessary", "--help", "--nosplash", "--author", "--hbkmode", "FILE"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

// The last welcome is compared byte by byte: a stored 9.0 outranks 10.0.
TEST(VersionWelcome, ComparesTheTextsBytewise) {
  EXPECT_TRUE(desk::ApplicationShell::is_new_version("11.0", "0.0"));
  EXPECT_TRUE(desk::ApplicationShell::is_new_version("11.1", "11.0"));
  EXPECT_FALSE(desk::ApplicationShell::is_new_version("11.0", "11.0"));
  EXPECT_FALSE(desk::ApplicationShell::is_new_version("10.0", "9.0"));
}

}  // namespace
