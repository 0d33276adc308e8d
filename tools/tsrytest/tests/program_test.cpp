// The tsrytest program over saved worksheets: dumps, checks against stored dumps, replacing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/text_region.h"
#include "test_sheet.h"
#include "tsrytest/quick_test.h"
#include "tsrytest/search_replace.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tsrytest::testing::TestSheet;

struct ToolRun {
  std::string out, err;
  int status = -1;
};

ToolRun run_tsrytest(const std::vector<std::string>& args) {
  ToolRun run;
  const std::string out = ::testing::TempDir() + "tsrytest_out_" + std::to_string(getpid());
  const std::string err = out + ".err";
  std::vector<char*> argv{const_cast<char*>(TSRYTEST_PROGRAM)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, TSRYTEST_PROGRAM, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  const auto slurp = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    std::remove(path.c_str());
    return s.str();
  };
  run.out = slurp(out);
  run.err = slurp(err);
  return run;
}

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Program : public TestSheet {
 protected:
  void SetUp() override {
    TestSheet::SetUp();
    folder = fs::path(::testing::TempDir()) / ("tsrytest_" + std::to_string(getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    fs::remove_all(folder);
    TestSheet::TearDown();
  }
  // Saves a worksheet of the lines under the name (the fixture's document is used afresh).
  void save(const fs::path& file, const std::vector<std::string>& lines) {
    clear_sheet();
    tsrytest::testing::add_lines(doc(), lines);
    ASSERT_TRUE(sheet->DoSave(file.c_str(), 1)) << (messages.texts.empty() ? "" : messages.texts.back());
  }
  // The texts of a saved worksheet's text regions, one a line.
  std::string texts_of(const fs::path& file) {
    CTessaryDoc other(true, true);
    other.set_unlisted(true);
    EXPECT_TRUE(other.OnOpenDocument(file.c_str()));
    std::string out;
    if (other.core() == nullptr) return out;
    for (docRegion* r = other.core()->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (auto* t = dynamic_cast<TextRegion*>(r)) out += t->text() + "\n";
    other.core()->unload_compute_engine(false);
    return out;
  }
  fs::path folder;
};

TEST_F(Program, ChecksAFolderAgainstItsStoredDumps) {
  save(folder / "a.tsd", {"text:.testcase=1", "text:.scalar", "(-EVAL 2)", "(-EVAL 2)", "text:.testcase=2",
                          "text:.scalar", "(-EVAL 1)", "(-EVAL 2)"});
  save(folder / "b.tsd", {"text:.testcase=1", "text:.string", "(-EVAL \"x\")", "(-EVAL \"x\")"});

  ToolRun run = run_tsrytest({"check", folder.string()});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("no stored dump"), std::string::npos) << run.out;

  run = run_tsrytest({"check", folder.string(), "--update"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(file_text(folder / "a.testdump").rfind("ERROR: Test case 2, scalars not equal.\n", 0), 0u);
  EXPECT_EQ(file_text(folder / "b.testdump"), "");

  run = run_tsrytest({"check", folder.string()});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("2 worksheets, 0 with differences"), std::string::npos) << run.out;

  // A stored dump that expects another answer: the difference is named with both texts.
  {
    std::ofstream stale(folder / "a.testdump", std::ios::trunc);
    stale << "ERROR: Test case 2, strings not equal.\r\n";
  }
  run = run_tsrytest({"check", folder.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("DIFFERS  " + (folder / "a.tsd").string()), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("test case 2: differs\n  - ERROR: Test case 2, strings not equal.\n  + ERROR: Test case 2, "
                         "scalars not equal.\n"),
            std::string::npos)
      << run.out;
}

TEST_F(Program, DumpsOneWorksheetAndNamesOneThatCannotOpen) {
  save(folder / "c.tsd", {"text:.testcase=4", "text:.scalar", "(-EVAL 1)", "(-EVAL 1.0000000001)"});
  ToolRun run = run_tsrytest({"dump", (folder / "c.tsd").string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  run = run_tsrytest({"dump", (folder / "c.tsd").string(), "UseGlobalPrecision=12"});
  EXPECT_NE(run.out.find("ERROR: Test case 4, scalars not equal."), std::string::npos) << run.out << run.err;
  const std::string missing = (folder / "missing.tsd").string();
  EXPECT_EQ(tsrytest::quick_test_file(missing), "Server threw exception : " + missing + "\n");
}

TEST(QuickTestArgument, PathAndOptions) {
  struct Case {
    const char *argument, *path, *options;
  };
  const Case cases[] = {
      {"/w/a.tsd UseGlobalPrecision=12", "/w/a.tsd", "UseGlobalPrecision=12"},
      {"/w/a.tsd", "/w/a.tsd", ""},
      {"/w/a.tsd ", "/w/a.tsd", ""},
      {"/w/a.TSD x", "/w/a.TSD x", ""},
      {"/w.tsd/a.tsd", "/w.tsd", "a.tsd"},
  };
  for (const Case& c : cases) {
    std::string path, options;
    tsrytest::split_quick_test_argument(c.argument, path, options);
    EXPECT_EQ(path, c.path) << c.argument;
    EXPECT_EQ(options, c.options) << c.argument;
  }
  EXPECT_EQ(tsrytest::fp_exception_code_text(0xC000008Eu), "singularity");
}

TEST(ReplaceCommand, WordsAndKeywords) {
  tsrytest::ReplaceCommand c = tsrytest::parse_replace_command("/w/a.tsd beta gamma SearchTextRgns WholeWords");
  EXPECT_EQ(c.path, "/w/a.tsd");
  EXPECT_EQ(c.find, "beta");
  EXPECT_EQ(c.replace, "gamma");
  EXPECT_TRUE(c.search_text && c.whole_words);
  EXPECT_FALSE(c.search_math || c.case_sensitive || c.drill_down);
  // The replacement is empty when no blank follows it; a keyword counts anywhere.
  c = tsrytest::parse_replace_command("/w/a.tsd DrillDownX gamma");
  EXPECT_EQ(c.replace, "");
  EXPECT_TRUE(c.drill_down);

  std::string folder, single;
  tsrytest::replace_folder_of("/w/a.tsd", folder, single);
  EXPECT_EQ(folder, "/w");
  EXPECT_EQ(single, "");
  tsrytest::replace_folder_of("/books/guide.hbk", folder, single);
  EXPECT_EQ(folder, "/books/guide");
  tsrytest::replace_folder_of("a.tsd", folder, single);
  EXPECT_EQ(folder, "");
  EXPECT_EQ(single, "a.tsd");
  EXPECT_FALSE(tsrytest::names_worksheet_or_book("/w/a.txt beta gamma"));
}

TEST_F(Program, ReplacesNamesInMathRegions) {
  save(folder / "m.tsd", {"(-DEFINE beta 2)", "text:.testcase=1", "text:.scalar", "(-EVAL 2)", "(-EVAL beta)"});
  ToolRun run = run_tsrytest({"replace", (folder / "m.tsd").string() + " beta gamma SearchTextRgns "});
  EXPECT_NE(run.out.find("m.tsd: 0 replaced"), std::string::npos) << run.out << run.err;
  run = run_tsrytest({"replace", (folder / "m.tsd").string() + " beta gamma SearchMathRgns "});
  EXPECT_NE(run.out.find("m.tsd: 2 replaced"), std::string::npos) << run.out << run.err;
  // The renamed definition and use still agree.
  run = run_tsrytest({"dump", (folder / "m.tsd").string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  run = run_tsrytest({"replace", (folder / "m.tsd").string() + " gamma x SearchMathRgns "});
  EXPECT_NE(run.out.find("m.tsd: 2 replaced"), std::string::npos) << run.out << run.err;
}

// A relative name (as typed in a shell) saves the worksheet it opened.
TEST_F(Program, ReplacesInAWorksheetNamedByARelativePath) {
  save(folder / "m.tsd", {"(-DEFINE beta 2)", "(-EVAL beta)"});
  const ToolRun run = run_tsrytest({"replace", fs::relative(folder / "m.tsd").string() + " beta gamma SearchMathRgns "});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("m.tsd: 2 replaced"), std::string::npos) << run.out << run.err;
}

TEST_F(Program, ReplacesInEveryWorksheetOfTheFolder) {
  fs::create_directories(folder / "sub");
  fs::create_directories(folder / ".hidden");
  save(folder / "a.tsd", {"text:alpha beta Beta betamax"});
  save(folder / "b.tsd", {"text:beta"});
  save(folder / "sub" / "c.tsd", {"text:beta"});
  save(folder / ".hidden" / "d.tsd", {"text:beta"});

  ToolRun run = run_tsrytest({"replace", (folder / "a.tsd").string() + " beta gamma SearchTextRgns WholeWords "});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(texts_of(folder / "a.tsd"), "alpha gamma gamma betamax\n");
  EXPECT_EQ(texts_of(folder / "b.tsd"), "gamma\n");  // the whole folder, not only the one named
  EXPECT_EQ(texts_of(folder / "sub" / "c.tsd"), "beta\n");

  run = run_tsrytest({"replace", (folder / "a.tsd").string() + " gamma delta SearchTextRgns CaseSensitive DrillDown "});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(texts_of(folder / "b.tsd"), "delta\n");
  EXPECT_EQ(texts_of(folder / "sub" / "c.tsd"), "beta\n");
  run = run_tsrytest({"replace", (folder / "a.tsd").string() + " beta x SearchTextRgns DrillDown "});
  EXPECT_EQ(texts_of(folder / "sub" / "c.tsd"), "x\n");
  EXPECT_EQ(texts_of(folder / ".hidden" / "d.tsd"), "beta\n");  // dot folders are passed over

  // An e-book stands for its content folder, the folder named like it beside it.
  fs::create_directories(folder / "guide");
  save(folder / "guide" / "e.tsd", {"text:beta"});
  run = run_tsrytest({"replace", (folder / "guide.hbk").string() + " beta y SearchTextRgns "});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(texts_of(folder / "guide" / "e.tsd"), "y\n");

  run = run_tsrytest({"replace", (folder / "a.txt").string() + " a b "});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Invalid File Choosen. You must choose an hbk or tsd file."), std::string::npos);
}

}  // namespace
