// A worksheet with its own engine built from request scripts, and the lines the request-script
// calculator prints for the same script.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "sheet_testing/recording_host.h"
#include "sheetcore/document.h"
#include "sheetcore/application_host.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/tessary_doc.h"

namespace tsrysheet::testing {

// Result lines by K; a value printed over several lines is one entry. A K printed twice keeps
// its last line (the calculator prints again what a later @print shows).
using Lines = std::map<int, std::string>;

// A file's bytes as text (empty when it cannot be read).
std::string read_file(const std::string& path);
// Whether a typed example includes a worksheet (@include): it has no request form of its own.
bool includes_a_worksheet(const std::string& tsk);

Lines parse_lines(const std::string& output);

// The worksheet's lines are the calculator's, region by region, but for the differences known
// for the script (by file name, or "engine 9 ..." for the rows of the legacy engine), each of
// which must still differ.
void expect_same_lines(const Lines& sheet, const Lines& calculator, const std::string& script = {});

// The lines the worksheet prints, keyed by the place of their region among all regions (from 1);
// the places of the regions that are no math region (pictures) go to `others`.
Lines lines_by_region(docDocument& doc, std::set<int>& others);

// A worksheet with its engine, as the programs make one (kept out of the recent files).
std::unique_ptr<CTessaryDoc> new_sheet();

// What `tsrycalc SCRIPT` prints for the script's text.
Lines calculator_lines(const std::string& script);
// The same with options before the script.
Lines calculator_lines_with(const std::string& script, std::vector<std::string> options);

// Runs a program with arguments (no shell); its standard output, standard error and status.
struct ProgramRun {
  std::string out, err;
  int status = -1;
};
ProgramRun run_program(const std::string& program, const std::vector<std::string>& args);

using SinkToText = sheet_testing::RecordingHost;

class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Builds the worksheet of the script in a new document, calculates it and answers its lines.
  Lines sheet_lines(const std::string& script, int engine = 10);

  SinkToText sink;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;

 private:
  ApplicationHost* old_sink_ = nullptr;
};

// A SheetTest with a private folder for the files its test saves, removed after the test.
class FolderSheetTest : public SheetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path folder;
};

}  // namespace tsrysheet::testing
