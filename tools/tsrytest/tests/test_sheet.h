// Worksheets of test cases built in the test: text regions and request lines, one below the
// other, in a document with its own engine.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/tessary_doc.h"

class docDocument;

namespace tsrytest::testing {

using KeptMessages = sheet_testing::RecordingHost;

// Lines of a worksheet: "text:WORDS" is a text region, "off:REQUEST" a disabled equation,
// any other line a request ("(-EVAL 1)").
void add_lines(docDocument& doc, const std::vector<std::string>& lines);

class TestSheet : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  docDocument& doc() { return *sheet->core(); }
  // The dump of the worksheet built from the lines, with the options and no masks.
  std::string dump(const std::vector<std::string>& lines, const std::string& options = {});
  // Removes every region.
  void clear_sheet();

  KeptMessages messages;
  std::unique_ptr<CTessaryDoc> sheet;

 private:
  ApplicationHost* previous_ = nullptr;
};

}  // namespace tsrytest::testing
