// Save As in every worksheet generation the Save As box offers, then reopened through File
// Open: the same answers, and the file is of the generation chosen.
#include <gtest/gtest.h>

#include <QTest>

#include <fstream>
#include <iterator>

#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "e2e_support.h"
#include "sheetcore/save_as_box.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"

namespace e2e {
namespace {

std::string file_start(const std::string& path, size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// The binary worksheet generations of the Save As box's file types, newest first.
std::vector<unsigned> worksheet_save_types() {
  std::vector<unsigned> types;
  for (int index = 1; index <= 10; ++index) {
    const unsigned type = save_type_of_filter_index(index, false);
    if (type <= SAVE_30600) types.push_back(type);
  }
  return types;
}

// Generation 30600 keeps no CTOL, no unit reduction and no solver settings of solve blocks.
bool holds(const std::string& example, unsigned type) {
  return type != SAVE_30600 || (example != "worksheet" && example != "solve");
}

class SaveAsGenerations : public ProgramTest {
 protected:
  // Save As through its command, the box answering `path` and the file type of `type`; the
  // older-generation warning is answered OK.
  bool save_as(const std::string& path, unsigned type) {
    host().set_save_as_answerer([&](const SaveAsRequest&, SaveAsChoice& choice) {
      choice.path = path;
      choice.filter_index = save_as_filter_index(type, false);
      return true;
    });
    host().set_message_answerer([](const MessageBoxRequest& box) {
      return box.kind == MessageBoxKind::ok_cancel ? MessageAnswer::ok : headless_answer(box.kind);
    });
    return frame().run_command("ID_FILE_SAVE_AS");
  }
};

TEST_F(SaveAsGenerations, EachGenerationReopensWithTheSameAnswers) {
  const std::vector<unsigned> types = worksheet_save_types();
  // 31100, 31005, 31000, 30900, 30800, 30600.
  ASSERT_EQ(types.size(), 6u);
  start();
  for (const char* name : {"intro", "functions", "worksheet", "solve"}) {
    const ExampleSheet& example = example_sheet(name);
    for (unsigned type : types) {
      if (!holds(name, type)) continue;
      const int generation = format_version_of_save_type(type);
      SCOPED_TRACE(std::string(name) + " in " + std::to_string(generation));
      CTessaryDoc* doc = open(example.path);
      ASSERT_NE(doc, nullptr);
      ASSERT_EQ(wait_for_lines(*doc, example.lines), example.lines);
      const std::string target = scratch_folder() + "/" + name + "-" + std::to_string(generation) + ".tsd";
      host().clear_messages();
      EXPECT_TRUE(save_as(target, type));
      for (const MessageBoxRequest& box : host().messages())
        EXPECT_EQ(box.kind, MessageBoxKind::ok_cancel) << "a box besides the older-generation warning: " << box.text;
      // The document is the new file now, saved.
      EXPECT_EQ(doc->GetPathName(), target);
      EXPECT_FALSE(doc->IsModified());
      EXPECT_EQ(file_start(target, 11), ".TSRY " + std::to_string(generation));
      // Closed and opened again, the same answers; the headless program agrees.
      EXPECT_TRUE(frame().run_command("ID_FILE_CLOSE"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return !docs().holds(doc); }, 5000));
      CTessaryDoc* again = open(target);
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(again->GetPathName(), target);
      EXPECT_EQ(wait_for_lines(*again, example.lines), example.lines);
      EXPECT_EQ(tsrysheet_lines(target), example.lines);
      EXPECT_TRUE(frame().run_command("ID_FILE_CLOSE"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return !docs().holds(again); }, 5000));
    }
  }
}

// A Save As that the box cancels writes nothing and leaves the document as it was.
TEST_F(SaveAsGenerations, CancelledBoxWritesNothing) {
  start();
  const ExampleSheet& example = example_sheet("intro");
  CTessaryDoc* doc = open(example.path);
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(true);
  host().set_save_as_answerer([](const SaveAsRequest&, SaveAsChoice&) { return false; });
  frame().run_command("ID_FILE_SAVE_AS");
  EXPECT_EQ(doc->GetPathName(), example.path);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(box_texts().empty());
}

}  // namespace
}  // namespace e2e
