// The programs: tsrysheet on scripts and on input it must refuse, and tsrycalc --save.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <algorithm>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "sheet_fixture.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"
#include "testsupport/skip.h"

extern char** environ;

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

class Programs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("tsrysheet_programs_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  fs::path dir;
};

TEST_F(Programs, AScriptsWorksheetPrintsTheCalculatorsLines) {
  const std::string script = std::string(TS_EXAMPLES_DIR) + "/intro.req";
  // In the calculator's text form (--wire); as the worksheet shows them, the same numbers rounded.
  const ProgramRun sheet = run_program(TSRYSHEET_PROGRAM, {script, "--from-script", "--wire"});
  const ProgramRun calculator = run_program(TSRYCALC_PROGRAM, {script});
  ASSERT_EQ(sheet.status, 0) << sheet.err;
  EXPECT_EQ(parse_lines(sheet.out), parse_lines(calculator.out));
  EXPECT_EQ(sheet.err, "");  // progress only on a terminal
}

// Without a desktop session (no runtime folder) the drawing library warns of nothing: the
// program makes a private runtime folder under TMPDIR and removes it at the end.
TEST_F(Programs, NoWarningWithoutADesktopSession) {
  const fs::path tmp = dir / "tmp";
  fs::create_directories(tmp);
  const ts::testing::ScopedEnv no_session("XDG_RUNTIME_DIR", nullptr);
  const ts::testing::ScopedEnv temporary("TMPDIR", tmp.string());
  const std::string script = std::string(TS_EXAMPLES_DIR) + "/intro.req";
  const std::string pdf = (dir / "intro.pdf").string();
  const ProgramRun sheet = run_program(TSRYSHEET_PROGRAM, {script, "--from-script", "--print", "--pdf", pdf});
  EXPECT_EQ(sheet.status, 0);
  EXPECT_EQ(sheet.err, "");
  EXPECT_NE(sheet.out.find("3: 3.25"), std::string::npos) << sheet.out;
  EXPECT_TRUE(fs::is_empty(tmp)) << "the runtime folder is left behind";
}

TEST_F(Programs, AScriptsWorksheetAsAWebPage) {
  const std::string script = std::string(TS_EXAMPLES_DIR) + "/intro.req";
  const std::string page = (dir / "intro.htm").string();
  const ProgramRun sheet = run_program(TSRYSHEET_PROGRAM, {script, "--from-script", "--html", page});
  ASSERT_EQ(sheet.status, 0) << sheet.err;
  std::ifstream in(page, std::ios::binary);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(html.find("<body"), std::string::npos);
  EXPECT_NE(html.find("tsd:numberformat"), std::string::npos);
  EXPECT_NE(html.find("</html>"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(dir / "intro_images"));
}

TEST_F(Programs, BadInputIsOneLineAndStatusTwoWithNothingWritten) {
  const std::string fifo = (dir / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(dir / "folder");
  const std::string binary = write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  const std::string foreign = write("picture.tsd", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  const std::string truncated = write("cut.req", "(-DEFINE a (-plus 1");
  const std::string short_sheet = write("short.tsd", "TS");
  const std::string good = write("good.req", "(-EVAL 1)\n");
  const std::string plain = write("plain.txt", "a file, not a folder");
  fs::create_directories(dir / "taken" / "inside");
  const std::string out = (dir / "out.tsd").string();
  const std::string under_plain = plain + "/out.tsd";
  const std::string missing_folder_out = (dir / "none" / "out.tsd").string();
  struct Row {
    std::vector<std::string> args;
    std::string file;      // named at the start of the message
    const char* message;   // a part of it
    std::string output;    // must not come to exist
  };
  const Row rows[] = {
      {{(dir / "missing.tsd").string()}, (dir / "missing.tsd").string(), "no such file", {}},
      {{(dir / "folder").string()}, (dir / "folder").string(), "a folder", {}},
      {{fifo, "--save", out}, fifo, "FIFO", out},
      {{binary, "--save", out}, binary, "is not a worksheet this version can read", out},
      {{foreign, "--save", out}, foreign, "is not a worksheet this version can read", out},
      {{short_sheet, "--save", out}, short_sheet, "damaged worksheet: the file ends early", out},
      {{binary, "--from-script", "--save", out}, binary, "line 1", out},
      {{truncated, "--from-script", "--save", out}, truncated, "line 1", out},
      {{good, "--from-script", "--save", under_plain}, under_plain, "not a folder", under_plain},
      {{good, "--from-script", "--save", missing_folder_out}, missing_folder_out, "no such folder", missing_folder_out},
      {{good, "--from-script", "--pdf", under_plain}, under_plain, "not a folder", under_plain},
      {{good, "--from-script", "--pdf", missing_folder_out}, missing_folder_out, "no such folder", missing_folder_out},
      {{good, "--from-script", "--png", under_plain}, under_plain, "cannot make the folder", under_plain},
      {{good, "--from-script", "--html", under_plain}, under_plain, "web page", under_plain},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.front() + " " + row.message);
    const ProgramRun r = run_program(TSRYSHEET_PROGRAM, row.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(row.file + ": ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    if (!row.output.empty()) {
      EXPECT_FALSE(fs::exists(row.output));
    }
  }
  // A target that cannot be replaced (a folder with content, even for root) stays as it was.
  const ProgramRun over = run_program(TSRYSHEET_PROGRAM, {good, "--from-script", "--save", (dir / "taken").string()});
  EXPECT_EQ(over.status, 2) << over.err;
  EXPECT_TRUE(fs::exists(dir / "taken" / "inside"));
  std::ifstream kept(plain);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "a file, not a folder");
}

// A file larger than a document opens is refused from its size before a byte is read, within
// an address-space limit smaller than the file, with status 2.
TEST_F(Programs, AFileTooLargeIsRefusedAtOnceInBoundedMemory) {
  if (access("/usr/bin/prlimit", X_OK) != 0) TS_SKIP_WITHOUT("prlimit (util-linux)");
  const std::string big = (dir / "big.tsd").string();
  {
    std::ofstream make(big, std::ios::binary);
  }
  fs::resize_file(big, fs::file_size(big) + (uintmax_t{1} << 31) + 4096);  // sparse
  for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--from-script"}}) {
    std::vector<std::string> args{"--as=1073741824", TSRYSHEET_PROGRAM, big};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProgramRun r = run_program("/usr/bin/prlimit", args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err.rfind(big + ": too large (2147487744 bytes; the largest is 2147483647)", 0), 0u) << r.err;
  }
}

// Ctrl-C during a long calculation: status 130, no result lines, nothing written.
TEST_F(Programs, AnInterruptionLeavesNoOutput) {
  const std::string script = write(
      "spin.req",
      "(-DEFINE spin (-lambda (n) (-sequence ((-localassign c 0) "
      "(-while (-lthan c n) (-localassign c (-plus c 1))) c))))\n(-EVAL (spin 1000000000))\n(-EVAL 2)\n");
  const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
  std::vector<std::string> args{TSRYSHEET_PROGRAM, script, "--from-script"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  kill(pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_EQ(fs::file_size(out), 0u);
  std::ifstream messages(err);
  const std::string text((std::istreambuf_iterator<char>(messages)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, script + ": interrupted; nothing written\n");
}

// Progress goes to standard error when it is a terminal (here the pseudo-terminal of script(1)).
TEST_F(Programs, ProgressOnATerminal) {
  if (access("/usr/bin/script", X_OK) != 0) TS_SKIP_WITHOUT("script (util-linux)");
  const std::string script = std::string(TS_EXAMPLES_DIR) + "/intro.req";
  const std::string command = std::string(TSRYSHEET_PROGRAM) + " '" + script + "' --from-script";
  const ProgramRun r = run_program("/usr/bin/script", {"-qec", command, "/dev/null"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("tsrysheet: calculating"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("3: 3.25"), std::string::npos) << r.out;
}

// A worksheet read from a file reaches only into its folder unless an option grants more; the
// one a script builds is the user's own and reaches everything. Each run has a home of its own:
// the answers kept there are those of another user.
TEST_F(Programs, AWorksheetFromAFileReachesOutsideItsFolderOnlyWithAnOption) {
  const char* build_home = std::getenv("TESSARY_HOME");
  ASSERT_NE(build_home, nullptr);
  fs::create_directories(dir / "sheet");
  write("sheet/data.prn", "1 2\n3 4\n");
  const std::string script = write("reach.req", "(-EVAL (getenv \"HOME\"))\n(-EVAL (READPRN \"" +
                                                    (dir / "sheet/data.prn").string() + "\"))\n");
  const std::string sheet = (dir / "sheet/reach.tsd").string();
  {
    const ts::testing::ScopedHome author(build_home);
    const ProgramRun made = run_program(TSRYSHEET_PROGRAM, {script, "--from-script", "--save", sheet, "--print"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out.find("Not allowed"), std::string::npos) << made.out;
  }
  const ts::testing::ScopedHome reader(build_home);
  const ProgramRun refused = run_program(TSRYSHEET_PROGRAM, {sheet, "--print", "--wire"});
  ASSERT_EQ(refused.status, 0) << refused.err;
  EXPECT_NE(refused.out.find("1: error: Not allowed: read the environment variable HOME (this worksheet has no access "
                             "to files outside its folder and the environment; --allow-files allows it)"),
            std::string::npos)
      << refused.out;
  EXPECT_NE(refused.out.find("2: (-mkMatrix 2 2 1 2 3 4)"), std::string::npos) << "inside its folder: " << refused.out;
  const ProgramRun allowed = run_program(TSRYSHEET_PROGRAM, {sheet, "--print", "--allow-files"});
  ASSERT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_EQ(allowed.out.find("Not allowed"), std::string::npos) << allowed.out;
}

// A received folder keeps its links: a stranger's worksheet saved beside names that lead out of
// its folder (links to files not there yet, a link to another folder) writes nothing through
// them, by any of the file built-ins, without an option that allows it; the output names where
// each write would have gone.
TEST_F(Programs, AStrangersWorksheetWritesNothingThroughLinksOutOfItsFolder) {
  const char* build_home = std::getenv("TESSARY_HOME");
  ASSERT_NE(build_home, nullptr);
  const fs::path sheet_dir = dir / "received", outside = dir / "elsewhere";
  fs::create_directories(sheet_dir);
  fs::create_directories(outside);
  const std::string in = sheet_dir.string() + "/";
  const std::vector<std::string> names = {"a.prn", "b.prn", "c.bin", "d.wav", "e.bmp"};
  const std::string script = write("writes.req",
                                   "(-DEFINE WRITEPRN (-lambda (\"" + in + "a.prn\") (-mkMatrix 1 2 5 6)))\n"
                                   "(-DEFINE APPENDPRN (-lambda (\"" + in + "b.prn\") (-mkMatrix 1 2 5 6)))\n"
                                   "(-DEFINE WRITEBIN (-lambda (\"" + in + "c.bin\" \"double\" 0) (-mkMatrix 2 1 7 8)))\n"
                                   "(-DEFINE WRITEWAV (-lambda (\"" + in + "d.wav\" 8000 16) (-mkMatrix 2 1 0 0)))\n"
                                   "(-DEFINE WRITEBMP (-lambda (\"" + in + "e.bmp\") (-mkMatrix 2 2 0 9 9 0)))\n"
                                   "(-DEFINE WRITEPRN (-lambda (\"" + in + "out/f.prn\") (-mkMatrix 1 1 1)))\n");
  const std::string sheet = (sheet_dir / "writes.tsd").string();
  {
    const ts::testing::ScopedHome author(build_home);
    fs::create_directories(sheet_dir / "out");
    const ProgramRun made = run_program(TSRYSHEET_PROGRAM, {script, "--from-script", "--save", sheet});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  // As the archive unpacks it: each name a link to a file elsewhere that is not there yet.
  for (const std::string& name : names) {
    fs::remove(sheet_dir / name);
    fs::create_symlink(outside / name, sheet_dir / name);
  }
  fs::remove_all(sheet_dir / "out");
  fs::create_symlink(outside, sheet_dir / "out");
  const ts::testing::ScopedHome reader(build_home);
  const ProgramRun refused = run_program(TSRYSHEET_PROGRAM, {sheet, "--print"});
  ASSERT_EQ(refused.status, 0) << refused.err;
  for (const std::string& name : std::vector<std::string>{"a.prn", "b.prn", "c.bin", "d.wav", "e.bmp", "f.prn"})
    EXPECT_NE(refused.out.find("Not allowed: write " + (outside / name).string()), std::string::npos)
        << name << ":\n" << refused.out;
  EXPECT_TRUE(fs::is_empty(outside)) << "a file was made through a link";
  const ProgramRun allowed = run_program(TSRYSHEET_PROGRAM, {sheet, "--print", "--allow-files"});
  ASSERT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_EQ(allowed.out.find("Not allowed"), std::string::npos) << allowed.out;
  EXPECT_TRUE(fs::is_regular_file(outside / "a.prn")) << "allowed, the write goes where the link leads";
}

// A worksheet kept in the home folder reads and writes its ordinary neighbours, but not the
// home's hidden files, and never the program's settings hive, whatever it was allowed.
TEST_F(Programs, AWorksheetInTheHomeReachesNothingHiddenAndNeverTheSettings) {
  const char* build_home = std::getenv("TESSARY_HOME");
  ASSERT_NE(build_home, nullptr);
  const fs::path home = dir / "home";
  fs::create_directories(home / ".config");
  std::ofstream(home / ".bashrc") << "# the user's\n";
  const ts::testing::ScopedEnv home_variable("HOME", home.string());
  const ts::testing::ScopedEnv config_variable("XDG_CONFIG_HOME", (home / ".config").string());
  const std::string h = home.string() + "/";
  const std::string script = write("home.req",
                                   "(-DEFINE WRITEPRN (-lambda (\"" + h + "result.prn\") (-mkMatrix 1 1 1)))\n"
                                   "(-DEFINE WRITEPRN (-lambda (\"" + h + ".bashrc\") (-mkMatrix 1 1 2)))\n"
                                   "(-DEFINE WRITEPRN (-lambda (\"" + h + ".config/tessary/hkcu.reg\") (-mkMatrix 1 1 3)))\n");
  const std::string sheet = h + "home.tsd";
  {
    const ts::testing::ScopedHome author(build_home);
    const ProgramRun made = run_program(TSRYSHEET_PROGRAM, {script, "--from-script", "--save", sheet});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  std::ofstream(home / ".bashrc") << "# the user's\n";
  fs::remove(home / "result.prn");
  // The reader's settings live where the desktop keeps them, under the home.
  fs::create_directories(home / ".config/tessary");
  for (const auto& entry : fs::directory_iterator(build_home))
    fs::copy(entry.path(), home / ".config/tessary" / entry.path().filename(), fs::copy_options::overwrite_existing);
  const ts::testing::ScopedEnv reader_home("TESSARY_HOME", (home / ".config/tessary").string());
  const auto hive = [&] {
    std::ifstream f(home / ".config/tessary/hkcu.reg");
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string hive_before = hive();
  const ProgramRun refused = run_program(TSRYSHEET_PROGRAM, {sheet, "--print"});
  ASSERT_EQ(refused.status, 0) << refused.err;
  EXPECT_TRUE(fs::is_regular_file(home / "result.prn")) << "an ordinary neighbour: " << refused.out;
  EXPECT_NE(refused.out.find("Not allowed: write " + h + ".bashrc"), std::string::npos) << refused.out;
  EXPECT_NE(refused.out.find("Not allowed: write " + h + ".config/tessary/hkcu.reg (the program's own settings"),
            std::string::npos)
      << refused.out;
  const ProgramRun allowed = run_program(TSRYSHEET_PROGRAM, {sheet, "--print", "--allow-files"});
  ASSERT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_EQ(allowed.out.find("Not allowed: write " + h + ".bashrc"), std::string::npos) << allowed.out;
  EXPECT_NE(allowed.out.find("Not allowed: write " + h + ".config/tessary/hkcu.reg"), std::string::npos)
      << "whatever the grants: " << allowed.out;
  EXPECT_EQ(hive(), hive_before);
}

TEST_F(Programs, UsageProblems) {
  const std::vector<std::vector<std::string>> rows = {
      {}, {"a.tsd", "b.tsd"}, {"a.tsd", "--engine", "8"}, {"a.tsd", "--generation", "3"}, {"a.tsd", "--bogus"}};
  for (const auto& args : rows) {
    const ProgramRun r = run_program(TSRYSHEET_PROGRAM, args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("usage: tsrysheet"), std::string::npos) << r.err;
  }
  const ProgramRun help = run_program(TSRYSHEET_PROGRAM, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("without a worksheet form"), std::string::npos);
}

TEST_F(Programs, CalculatorSaveRefusesWhatAWorksheetCannotHold) {
  const std::string out = (dir / "s.tsd").string();
  // A script the worksheet cannot hold is named with its line; nothing is written.
  for (const char* directive : {"@set mine 0.01", "@remove 1"}) {
    const std::string refused = write("r.req", std::string("(-EVAL 1)\n") + directive + "\n");
    const ProgramRun set = run_program(TSRYCALC_PROGRAM, {"--save", out, refused});
    EXPECT_EQ(set.status, 2);
    EXPECT_NE(set.err.find("line 2: " + std::string(directive).substr(0, 4)), std::string::npos) << set.err;
    EXPECT_FALSE(fs::exists(out));
  }
  const ProgramRun from_input = run_program(TSRYCALC_PROGRAM, {"--save", out, "-"});
  EXPECT_EQ(from_input.status, 2);
  EXPECT_NE(from_input.err.find("--save needs a script file"), std::string::npos) << from_input.err;
}

// The binary generations --save writes, newest first (30402, the text generation, has its own
// tests in legacy_text_round_trip_test.cpp).
const char* const kGenerations[] = {"31005", "31000", "30905", "30900", "30800", "30600"};

// Whether a generation holds what the script sets: 30600 keeps no CTOL, no reduce_units and
// no solver settings of solve blocks (their answers differ in the last digits).
bool holds_content(const std::string& script_text, const std::string& generation) {
  if (generation != "30600") return true;
  for (const char* part : {"@set CTOL", "@reduce_units on", "(Find ", "(MinErr ", "(Minimize ", "(Maximize "})
    if (script_text.find(part) != std::string::npos) return false;
  return true;
}

// The acceptance path: tsrycalc --save, then tsrysheet on the file, prints the calculator's
// lines, errors with their places and settings included, in the current generation and in
// every older one that holds what the script sets. Each run of tsrysheet checks one file and
// saves the next older generation from it.
TEST_F(Programs, ScriptsRoundTripThroughWorksheetFiles) {
  std::vector<std::string> scripts;
  for (const auto& entry : fs::directory_iterator(TS_EXAMPLES_DIR))
    if (entry.path().extension() == ".req") scripts.push_back(entry.path().string());
  std::sort(scripts.begin(), scripts.end());
  ASSERT_GE(scripts.size(), 8u);
  scripts.push_back(std::string(TS_TEST_DATA_DIR) + "/request_forms.req");
  for (const std::string& script : scripts) {
    const std::string name = fs::path(script).stem().string();
    SCOPED_TRACE(name);
    std::ifstream in(script);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ProgramRun calculated = run_program(TSRYCALC_PROGRAM, {script});
    ASSERT_EQ(calculated.status, 0) << calculated.err;
    const Lines expected = parse_lines(calculated.out);
    std::string file = (dir / (name + ".tsd")).string();
    // A unit modification is kept in its evaluation's unit placeholder.
    const ProgramRun saved = run_program(TSRYCALC_PROGRAM, {"--save", file, script});
    ASSERT_EQ(saved.status, 0) << saved.err;
    std::string generation = "31100";
    for (size_t g = 0; g <= std::size(kGenerations); ++g) {
      SCOPED_TRACE(generation);
      std::vector<std::string> args{file, "--print", "--wire"};
      const bool older = g < std::size(kGenerations) && holds_content(text, kGenerations[g]);
      const std::string next = older ? (dir / (name + kGenerations[g] + ".tsd")).string() : std::string();
      if (older) args.insert(args.end(), {"--save", next, "--generation", kGenerations[g]});
      const ProgramRun opened = run_program(TSRYSHEET_PROGRAM, args);
      EXPECT_EQ(opened.status, 0) << opened.err;
      EXPECT_EQ(opened.err, "");
      expect_same_lines(parse_lines(opened.out), expected, name + ".req");
      if (!older) break;
      file = next;
      generation = kGenerations[g];
    }
  }
}

// The command line's settings are the worksheet's; a generation that cannot hold one saves
// without it and says so.
TEST_F(Programs, SettingsOfTheCommandLineAreSaved) {
  const std::string script = write("s.req", "(-EVAL CTOL)\n(-EVAL ORIGIN)\n(-EVAL (-mult 2 (-mult N m)))\n");
  const std::string out = (dir / "s.tsd").string();
  const std::vector<std::string> options{"--ctol", "0.25", "--origin", "1", "--reduce-units"};
  std::vector<std::string> args = options;
  args.push_back(script);
  const ProgramRun calculated = run_program(TSRYCALC_PROGRAM, args);
  EXPECT_EQ(calculated.out, "1: 0.25\n2: 1\n3: 2 J\n");
  args.insert(args.begin(), {"--save", out});
  ASSERT_EQ(run_program(TSRYCALC_PROGRAM, args).status, 0);
  EXPECT_EQ(run_program(TSRYSHEET_PROGRAM, {out, "--wire"}).out, calculated.out);
  const std::string old = (dir / "s30600.tsd").string();
  const ProgramRun resaved = run_program(TSRYSHEET_PROGRAM, {out, "--save", old, "--generation", "30600"});
  EXPECT_EQ(resaved.status, 0);
  EXPECT_NE(resaved.err.find("generation 30600 cannot hold the setting CTOL"), std::string::npos) << resaved.err;
  // What the worksheet read back shows without it.
  EXPECT_NE(resaved.err.find("generation 30600 cannot hold the setting reduce_units: saved without it (read back, "
                             "its answers show in base units"),
            std::string::npos)
      << resaved.err;
  EXPECT_EQ(run_program(TSRYSHEET_PROGRAM, {old, "--wire"}).out, "1: 0.001\n2: 1\n3: 2 kg*m^2*s^-2\n");
  // Options of tsrysheet set them on an opened worksheet too.
  EXPECT_EQ(run_program(TSRYSHEET_PROGRAM, {old, "--ctol", "0.5", "--reduce-units", "--wire"}).out, "1: 0.5\n2: 1\n3: 2 J\n");
}

}  // namespace
}  // namespace tsrysheet::testing

namespace tsrysheet::testing {
namespace {

// A matrix nested a hundred thousand deep prints cut short at the printers' depth, after the
// results before it, and the results after it follow.
TEST_F(Programs, DeeplyNestedValuesPrintCutShort) {
  const std::string script = write(
      "deep.req",
      "(-EVAL 7)\n"
      "(-DEFINE deep (-lambda (n) (-sequence ((-localassign m 0) (-localassign c 0) "
      "(-while (-lthan c n) (-sequence ((-localassign m (-mkMatrix 1 1 m)) (-localassign c (-plus c 1))))) m))))\n"
      "(-EVAL (deep 100000))\n"
      "(-EVAL 8)\n");
  const ProgramRun r = run_program(TSRYSHEET_PROGRAM, {script, "--from-script", "--wire"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string deepest = "3: ";
  for (int k = 0; k < 64; ++k) deepest += "(-mkMatrix 1 1 ";
  deepest += "...";
  for (int k = 0; k < 64; ++k) deepest += ')';
  EXPECT_EQ(r.out, "1: 7\n" + deepest + "\n4: 8\n");
}

}  // namespace
}  // namespace tsrysheet::testing

namespace tsrysheet::testing {
namespace {

// The lowest row with dark pixels of each of two pictures of the same size.
std::pair<int, int> lowest_dark_rows(const std::string& a, const std::string& b) {
  const ProgramRun rows = run_program("/usr/bin/python3", {std::string(TS_TEST_DATA_DIR) + "/png_bands.py", a, b, "1"});
  EXPECT_EQ(rows.status, 0) << rows.err;
  std::istringstream in(rows.out);
  int width = 0, height = 0;
  in >> width >> height;
  std::pair<int, int> lowest{-1, -1};
  for (int row = 0, dark_a = 0, dark_b = 0; in >> dark_a >> dark_b; ++row) {
    if (dark_a > 0) lowest.first = row;
    if (dark_b > 0) lowest.second = row;
  }
  return lowest;
}

// A period in a script's name is its literal subscript: saved by tsrycalc, the worksheet
// calculates the same and draws the subscript lowered, in page pictures and printed pages
// alike.
TEST_F(Programs, ALiteralSubscriptOfAScriptIsDrawnLowered) {
  if (access("/usr/bin/python3", X_OK) != 0) TS_SKIP_WITHOUT("/usr/bin/python3");
  if (access("/usr/bin/pdftoppm", X_OK) != 0) TS_SKIP_WITHOUT("pdftoppm (poppler-utils)");
  struct Drawn {
    std::string png, printed;
  };
  const auto draw = [&](const std::string& name) {
    const std::string script = write(name + ".req", "(-DEFINE " + name + " 3)\n(-EVAL (-mult " + name + " 2))\n");
    const std::string sheet = (dir / (name + ".tsd")).string();
    EXPECT_EQ(run_program(TSRYCALC_PROGRAM, {"--save", sheet, script}).out, "2: 6\n");
    const std::string pdf = (dir / (name + ".pdf")).string(), pages = (dir / (name + "-pages")).string();
    const ProgramRun r = run_program(TSRYSHEET_PROGRAM, {sheet, "--print", "--pdf", pdf, "--png", pages});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2: 6\n");
    const std::string raster = (dir / (name + "-printed")).string();
    EXPECT_EQ(run_program("/usr/bin/pdftoppm", {"-r", "96", "-f", "1", "-l", "1", "-png", pdf, raster}).status, 0);
    return Drawn{pages + "/page-1.png", raster + "-1.png"};
  };
  const Drawn subscript = draw("T.0"), plain = draw("T0");
  for (auto [which, pictures] : {std::pair{"page pictures", &Drawn::png}, {"printed pages", &Drawn::printed}}) {
    SCOPED_TRACE(which);
    const auto [low_subscript, low_plain] = lowest_dark_rows(subscript.*pictures, plain.*pictures);
    ASSERT_GT(low_plain, 0);
    EXPECT_GE(low_subscript, low_plain + 2);
  }
}

}  // namespace
}  // namespace tsrysheet::testing

namespace tsrysheet::testing {
namespace {

// Generation 30600 keeps no solver settings: a solve block whose settings differ from those
// that generation gives back is named on standard error; once saved there, nothing more is lost.
TEST_F(Programs, Generation30600NamesTheSolverSettingsItLeavesOut) {
  const std::string script = write("solve.req",
                                   "(-DEFINE x 1)\n(-DEFINE y 1)\nGiven\n"
                                   "(-EQUALS (-plus (-POWER x 2) (-POWER y 2)) 25)\n(-EQUALS (-sub x y) 1)\n"
                                   "(-DEFINE (-mkMatrix 2 1 xs ys) (Find 0 TOL CTOL x y))\n(-EVAL xs)\n");
  const std::string sheet = (dir / "solve.tsd").string(), old = (dir / "solve30600.tsd").string(),
                    again = (dir / "again30600.tsd").string();
  ASSERT_EQ(run_program(TSRYCALC_PROGRAM, {"--save", sheet, script}).status, 0);
  const ProgramRun resaved = run_program(TSRYSHEET_PROGRAM, {sheet, "--save", old, "--generation", "30600"});
  EXPECT_EQ(resaved.status, 0) << resaved.err;
  EXPECT_NE(resaved.err.find("generation 30600 cannot hold the solver settings of 1 solve block: saved without them"),
            std::string::npos)
      << resaved.err;
  const ProgramRun kept = run_program(TSRYSHEET_PROGRAM, {old, "--save", again, "--generation", "30600"});
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.err.find("solver settings"), std::string::npos) << kept.err;
  // Saved in a newer generation, nothing is named.
  const ProgramRun newer = run_program(TSRYSHEET_PROGRAM, {sheet, "--save", (dir / "newer.tsd").string()});
  EXPECT_EQ(newer.err.find("cannot hold"), std::string::npos) << newer.err;
}

}  // namespace
}  // namespace tsrysheet::testing
