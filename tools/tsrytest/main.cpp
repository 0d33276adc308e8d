// tsrytest: runs the test cases that worksheets carry and compares their dumps with the stored
// ones; replaces a text in every worksheet of a folder. `tsrytest --help` says how.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "sheetcore/application_host.h"
#include "sheetcore/message_boxes.h"
#include "tsrytest/folder_check.h"
#include "tsrytest/quick_test.h"
#include "tsrytest/search_replace.h"

namespace {

constexpr int kDone = 0, kDifferences = 1, kUsage = 2;

const char* const kHelp =
    "usage: tsrytest dump WORKSHEET.tsd [OPTIONS]\n"
    "       tsrytest check FOLDER|WORKSHEET.tsd [--update] [--dumps FOLDER] [--options TEXT]\n"
    "       tsrytest replace 'PATH FIND REPLACE [KEYWORD]...'\n"
    "\n"
    "dump     runs the test cases of one worksheet and prints their test dump; OPTIONS may hold\n"
    "         UseGlobalPrecision=DIGITS and ComputeDisabledRegions.\n"
    "check    runs every worksheet of the folder and compares each dump with the one stored\n"
    "         beside it (NAME.testdump, or in the --dumps folder); --update writes them anew.\n"
    "         Measured times are not compared. Status 0: all alike, 1: differences, 2: error.\n"
    "replace  replaces FIND by REPLACE in every worksheet of PATH's folder (a worksheet path) or\n"
    "         of an e-book's content folder (an .hbk path) and saves them. Keywords:\n"
    "         SearchTextRgns, SearchMathRgns, CaseSensitive, WholeWords, DrillDown (subfolders).\n"
    "         A word cannot contain a blank; a REPLACE not followed by a blank is empty.\n";

// Message boxes of the worksheet library go to standard error; questions get the answer that
// changes nothing.
class StderrBoxes final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    std::fprintf(stderr, "tsrytest: %s\n", box.text.c_str());
    return headless_answer(box.kind);
  }
};

int usage(const std::string& problem) {
  std::fprintf(stderr, "tsrytest: %s\n%s", problem.c_str(), kHelp);
  return kUsage;
}

int run_check(const std::vector<std::string>& args) {
  tsrytest::CheckOptions options;
  std::string target;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--update") {
      options.update = true;
    } else if ((a == "--dumps" || a == "--options") && i + 1 < args.size()) {
      (a == "--dumps" ? options.dump_folder : options.dump_options) = args[++i];
    } else if (!a.empty() && a[0] == '-') {
      return usage("unknown option " + a);
    } else if (target.empty()) {
      target = a;
    } else {
      return usage("one folder or worksheet, please");
    }
  }
  if (target.empty()) return usage("check needs a folder or a worksheet");
  std::string problem;
  const std::vector<std::string> sheets = tsrytest::worksheets_to_check(target, problem);
  if (!problem.empty()) return usage(problem);
  const bool terminal = isatty(STDERR_FILENO) == 1;
  const auto progress = [&](const std::string& sheet) {
    if (terminal) std::fprintf(stderr, "tsrytest: running %s\n", sheet.c_str());
  };
  const std::vector<tsrytest::SheetCheck> checks =
      tsrytest::check_worksheets(sheets, options, tsrytest::quick_test_file, progress);
  int failed = 0;
  for (const tsrytest::SheetCheck& c : checks) {
    if (c.passed) {
      std::cout << (options.update ? "written  " : "ok       ") << c.worksheet << "\n";
    } else {
      ++failed;
      std::cout << "DIFFERS  " << c.worksheet << "\n" << c.report;
    }
  }
  std::cout << checks.size() << " worksheet" << (checks.size() == 1 ? "" : "s") << ", " << failed
            << (options.update ? " not written" : " with differences") << "\n";
  return failed == 0 ? kDone : options.update ? kUsage : kDifferences;
}

int run_replace(const std::vector<std::string>& args) {
  if (args.size() != 1) return usage("replace takes one command (quote it)");
  if (!tsrytest::names_worksheet_or_book(args[0])) {
    std::fprintf(stderr, "tsrytest: %s\n", tsrytest::kInvalidReplaceCommand);
    return kUsage;
  }
  int failed = 0;
  for (const tsrytest::ReplaceOutcome& o : tsrytest::global_search_and_replace(args[0])) {
    if (o.problem.empty()) {
      std::cout << o.file << ": " << o.replacements << " replaced\n";
    } else {
      ++failed;
      std::cout << o.file << ": " << o.problem << "\n";
    }
  }
  return failed == 0 ? kDone : kDifferences;
}

}  // namespace

int main(int argc, char** argv) {
  ts::use_build_tree_home_by_default();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage("no command");
  if (args[0] == "--help" || args[0] == "-h") {
    std::cout << kHelp;
    return kDone;
  }
  StderrBoxes boxes;
  ApplicationHost* previous = attach_application_host(&boxes);
  const std::string command = args[0];
  args.erase(args.begin());
  int status = kUsage;
  if (command == "dump") {
    if (args.empty() || args.size() > 2) {
      status = usage("dump takes a worksheet and its options");
    } else {
      std::cout << tsrytest::quick_test_file(args.size() == 2 ? args[0] + " " + args[1] : args[0]);
      status = kDone;
    }
  } else if (command == "check") {
    status = run_check(args);
  } else if (command == "replace") {
    status = run_replace(args);
  } else {
    status = usage("unknown command " + command);
  }
  attach_application_host(previous);
  return status;
}
