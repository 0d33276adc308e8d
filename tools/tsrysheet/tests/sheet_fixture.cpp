#include "sheet_fixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "script.h"
#include "sheetcore/application_host.h"
#include "sheetcore/region.h"
#include "sheetmath/eq_region.h"
#include "tsrysheet/engine_choice.h"
#include "tsrysheet/script_sheet.h"
#include "tsrysheet/sheet_lines.h"

extern char** environ;

namespace tsrysheet::testing {

Lines parse_lines(const std::string& output) {
  Lines lines;
  std::istringstream in(output);
  std::string line;
  int last = 0;
  while (std::getline(in, line)) {
    const size_t colon = line.find(": ");
    const bool numbered = colon != std::string::npos && colon > 0 &&
                          line.find_first_not_of("0123456789") == colon;
    if (numbered) {
      last = std::stoi(line.substr(0, colon));
      lines[last] = line.substr(colon + 2);
    } else if (last > 0) {
      lines[last] += "\n" + line;  // the further rows of a wide matrix
    }
  }
  return lines;
}

namespace {

// Regions whose worksheet form calculates differently, and why (none known now). Each must
// still differ: an entry that starts to agree is stale and fails.
struct Difference {
  const char* script;
  int k;
  const char* why;
};
constexpr std::array<Difference, 0> kDifferences{};

const Difference* difference(const std::string& script, int k) {
  for (const Difference& d : kDifferences)
    if (script == d.script && k == d.k) return &d;
  return nullptr;
}

}  // namespace

void expect_same_lines(const Lines& sheet, const Lines& calculator, const std::string& script) {
  ASSERT_FALSE(calculator.empty());
  for (const auto& [k, line] : calculator) {
    auto found = sheet.find(k);
    ASSERT_NE(found, sheet.end()) << "region " << k << " printed nothing; the calculator: " << line;
    if (const Difference* d = difference(script, k)) {
      EXPECT_NE(found->second, line) << "stale difference: " << d->why;
      continue;
    }
    EXPECT_EQ(found->second, line) << "region " << k;
  }
  for (const auto& [k, line] : sheet)
    EXPECT_TRUE(calculator.count(k) != 0) << "region " << k << " printed only by the worksheet: " << line;
}


std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool includes_a_worksheet(const std::string& tsk) {
  const std::string text = read_file(tsk);
  return text.find("\n@include ") != std::string::npos || text.rfind("@include ", 0) == 0;
}

ProgramRun run_program(const std::string& program, const std::vector<std::string>& args) {
  ProgramRun run;
  const std::string out = ::testing::TempDir() + "sheet_run_out_" + std::to_string(getpid());
  const std::string err = out + ".err";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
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

std::unique_ptr<CTessaryDoc> new_sheet() {
  auto sheet = std::make_unique<CTessaryDoc>(true, true);
  sheet->set_unlisted(true);
  return sheet;
}

Lines calculator_lines(const std::string& script) { return calculator_lines_with(script, {}); }

Lines calculator_lines_with(const std::string& script, std::vector<std::string> options) {
  const std::string file = ::testing::TempDir() + "sheet_script_" + std::to_string(getpid()) + ".req";
  {
    std::ofstream out(file);
    out << script;
  }
  // Errors as keys, as the worksheet lines print them.
  options.push_back("--error-keys");
  options.push_back(file);
  const ProgramRun run = run_program(TSRYCALC_PROGRAM, options);
  std::remove(file.c_str());
  EXPECT_EQ(run.status, 0) << run.err;
  return parse_lines(run.out);
}

void SheetTest::SetUp() {
  old_sink_ = attach_application_host(&sink);
  doc = std::make_unique<docDocument>(true, &framework);
  ASSERT_NE(doc->engine(), nullptr) << (sink.texts.empty() ? "" : sink.texts.back());
}

void SheetTest::TearDown() {
  doc.reset();
  attach_application_host(old_sink_);
}

void FolderSheetTest::SetUp() {
  SheetTest::SetUp();
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
  std::replace(name.begin(), name.end(), '/', '_');
  folder = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
}

void FolderSheetTest::TearDown() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  SheetTest::TearDown();
}

Lines lines_by_region(docDocument& doc, std::set<int>& others) {
  std::ostringstream out;
  print_lines(doc, out);
  const Lines by_equation = parse_lines(out.str());
  Lines by_region;
  int region = 0, equation = 0;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    ++region;
    if (r->castToEq() == nullptr) {
      others.insert(region);
      continue;
    }
    if (auto found = by_equation.find(++equation); found != by_equation.end()) by_region[region] = found->second;
  }
  return by_region;
}

Lines SheetTest::sheet_lines(const std::string& script, int engine) {
  EXPECT_TRUE(use_engine(*doc, engine));
  build_sheet(*doc, tsrycalc::read_script(doc->allocator(), script));
  doc->Recalculate();
  std::ostringstream out;
  print_lines(*doc, out);
  return parse_lines(out.str());
}

}  // namespace tsrysheet::testing
