// The filter's persistent form, copies, completeness and messages, its file dialogs and the
// format defaults kept in the settings.
#include "fileio/file_filter.h"

#include <gtest/gtest.h>

#include "file_test_support.h"
#include "fileio/file_messages.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"

namespace {

using fileio::CFileFilterRead;
using fileio::CFileFilterWrite;
using fileio::FileDialogAnswer;
using fileio::FileDialogRequest;

class FileFilterTest : public ::testing::Test {
 protected:
  ts::testing::ScopedHome home_{TS_BUILD_HOME};
};

std::string saved_value(const CPropExchange& px, const std::string& name) {
  for (const auto& [n, v] : px.properties())
    if (n == name) return v;
  return "<absent>";
}

TEST_F(FileFilterTest, SavesTheNameRelativeAndLoadsItBackWhole) {
  CFileFilterRead filter;
  filter.document_path = "/home/u/sheets";
  filter.file_name = "/home/u/data/x.csv";
  filter.format_type = 21;
  filter.decimal_comma = true;
  filter.data_range = "B2:C9";
  CPropExchange out(false, fileio::kDataRangeVersion);
  filter.DoPropExchange(out);
  EXPECT_EQ(saved_value(out, "_FileFilterFileName"), "..\\data\\x.csv");
  EXPECT_EQ(saved_value(out, "_FileFilterVersion"), "6");
  EXPECT_EQ(saved_value(out, "DataRange"), "B2:C9");

  CPropExchange in(true);
  ASSERT_TRUE(CPropExchange::Load(out.Save(), in));
  in.SetVersion(fileio::kDataRangeVersion);
  CFileFilterRead back;
  back.document_path = "/home/u/sheets";
  back.DoPropExchange(in);
  EXPECT_EQ(back.file_name, "/home/u/data/x.csv");
  EXPECT_EQ(back.format_type, 21u);
  EXPECT_TRUE(back.decimal_comma);
  EXPECT_TRUE(back.relative_name);
  EXPECT_EQ(back.data_range, "B2:C9");

  // Before version 11 there is no data range in the stored form.
  CPropExchange old(false, 9u << 16);
  filter.DoPropExchange(old);
  EXPECT_EQ(saved_value(old, "DataRange"), "<absent>");
}

TEST_F(FileFilterTest, LoadsTheOptionBitsAndKeepsPrefixedNames) {
  struct Case {
    const char* flags;
    const char* stored_name;
    bool decimal_comma, relative;
    const char* loaded_name;
  } const cases[] = {
      {"0", "x.csv", false, false, "x.csv"},
      {"6", "x.csv", true, true, "/doc/x.csv"},
      {"2", "x.csv", true, false, "x.csv"},
      {"4", "C:\\data\\x.csv", false, true, "C:\\data\\x.csv"},
      {"4", "\\\\server\\share\\x.csv", false, true, "\\\\server\\share\\x.csv"},
      {"4", "", false, true, ""},
  };
  for (const Case& c : cases) {
    CPropExchange stored(false);
    std::string flags = c.flags, name = c.stored_name;
    stored.PX_String("_FileFilterVersion", flags);
    stored.PX_String("_FileFilterFileName", name);
    CPropExchange in(true);
    ASSERT_TRUE(CPropExchange::Load(stored.Save(), in));
    CFileFilterRead f;
    f.document_path = "/doc";
    f.DoPropExchange(in);
    EXPECT_EQ(f.decimal_comma, c.decimal_comma) << c.flags;
    EXPECT_EQ(f.relative_name, c.relative) << c.flags;
    EXPECT_EQ(f.file_name, c.loaded_name) << c.stored_name;
  }
}

TEST_F(FileFilterTest, CopiesAllButTheErrorText) {
  CFileFilterWrite source;
  source.file_name = "/a/b.csv";
  source.error_id = 110;
  source.format_type = 21;
  source.data_range = "A2";
  source.error_text = "remote failure";
  source.table_name = "t";
  source.connect_string = "c";
  CFileFilterWrite target;
  target.document_path = "/kept";
  target.CopyFrom(source);
  EXPECT_EQ(target.file_name, "/a/b.csv");
  EXPECT_EQ(target.error_id, 110);
  EXPECT_EQ(target.format_type, 21u);
  EXPECT_EQ(target.data_range, "A2");
  EXPECT_EQ(target.table_name, "t");
  EXPECT_EQ(target.connect_string, "c");
  EXPECT_EQ(target.error_text, "");
  EXPECT_EQ(target.document_path, "/kept");
  source.document_path = "/new";
  target.CopyFrom(source);
  EXPECT_EQ(target.document_path, "/new");
}

TEST_F(FileFilterTest, CompletenessAndMessages) {
  CFileFilterRead f;
  std::string text = "untouched";
  EXPECT_FALSE(f.GetErrorText(text));
  EXPECT_EQ(text, "untouched");
  f.format_type = 0;
  EXPECT_FALSE(f.IsComplete());
  EXPECT_EQ(f.error_id, fileio::kMsgNoFileName);
  f.file_name = "/x.csv";
  EXPECT_FALSE(f.IsComplete());
  EXPECT_EQ(f.error_id, fileio::kMsgNoFormat);
  f.format_type = 21;
  EXPECT_TRUE(f.IsComplete());
  f.error_id = fileio::kMsgReadFailed;
  ASSERT_TRUE(f.GetErrorText(text));
  EXPECT_EQ(text, "The Comma-separated values file /x.csv is damaged: its rows could not be read.");
  f.error_text = "The server did not answer.";
  ASSERT_TRUE(f.GetErrorText(text));
  EXPECT_EQ(text, "The server did not answer.");
}

TEST_F(FileFilterTest, NewFiltersTakeTheDefaultTypes) {
  EXPECT_EQ(CFileFilterRead().format_type, 1u);
  EXPECT_EQ(CFileFilterWrite().format_type, 20u);
  fileio::SetDefaultReadFilter(2);
  fileio::SetDefaultWriteFilter(21);
  EXPECT_EQ(CFileFilterRead().format_type, 2u);
  EXPECT_EQ(CFileFilterWrite().format_type, 21u);
  EXPECT_TRUE(CFileFilterRead().relative_name);
}

TEST_F(FileFilterTest, DecimalCommaFollowsTheUserLocale) {
  struct Case {
    const char* locale;
    bool comma;
  } const cases[] = {{"de_DE.UTF-8", true}, {"C", false}, {"en_US.UTF-8", false}};
  for (const Case& c : cases) {
    ts::testing::ScopedEnv all("LC_ALL", c.locale);
    fileio::reset_decimal_comma_default();
    EXPECT_EQ(CFileFilterRead().decimal_comma, c.comma) << c.locale;
  }
  fileio::reset_decimal_comma_default();
}

// A dialog that answers from a script and records what it was asked.
struct ScriptedDialog {
  std::vector<FileDialogAnswer> answers;
  std::vector<FileDialogRequest> asked;
  fileio::FileDialogFn fn() {
    return [this](const FileDialogRequest& r) {
      asked.push_back(r);
      FileDialogAnswer a = answers.empty() ? FileDialogAnswer{} : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return a;
    };
  }
};

TEST_F(FileFilterTest, ReadDialogChoosesFileAndType) {
  CFileFilterRead f;
  f.file_name = "/old.txt";
  f.format_type = 21;
  f.error_id = 110;
  ScriptedDialog dialog;
  dialog.answers = {{true, "/data/new.txt", "", 8, false}};
  ASSERT_TRUE(f.ChooseFile(dialog.fn()));
  EXPECT_EQ(f.file_name, "/data/new.txt");
  EXPECT_EQ(f.format_type, 1u);
  EXPECT_EQ(f.error_id, 0);
  ASSERT_EQ(dialog.asked.size(), 1u);
  EXPECT_FALSE(dialog.asked[0].save);
  EXPECT_EQ(dialog.asked[0].initial_name, "/old.txt");
  EXPECT_EQ(dialog.asked[0].selected_entry, 21);
  EXPECT_EQ(dialog.asked[0].entries.size(), 21u);
  EXPECT_EQ(fileio::GetDefaultReadFilter(), 1u);

  // A web address typed into the dialog is kept as the name.
  dialog.answers = {{true, "/tmp/cache/x.csv", "https://example.com/x.csv", 21, false}};
  ASSERT_TRUE(f.ChooseFile(dialog.fn()));
  EXPECT_EQ(f.file_name, "https://example.com/x.csv");

  // Cancel keeps everything; a refused initial name is dropped and the dialog shown again.
  dialog.answers = {{}};
  EXPECT_FALSE(f.ChooseFile(dialog.fn()));
  EXPECT_EQ(f.file_name, "https://example.com/x.csv");
  dialog.asked.clear();
  dialog.answers = {{false, "", "", 0, true}, {}};
  EXPECT_FALSE(f.ChooseFile(dialog.fn()));
  ASSERT_EQ(dialog.asked.size(), 2u);
  EXPECT_EQ(dialog.asked[1].initial_name, "");
  EXPECT_EQ(f.file_name, "https://example.com/x.csv");
}

TEST_F(FileFilterTest, WriteDialogAppendsTheExtension) {
  struct Case {
    const char* typed;
    int entry;
    const char* name;
    uint32_t type;
  } const cases[] = {
      {"/out/out", 3, "/out/out.csv", 21},
      {"/out/out.txt", 3, "/out/out.txt", 21},
      {"/out/out", 1, "/out/out.prn", 20},
      {"/out/out", 10, "/out/out", 8},
      {"/out/m", 4, "/out/m.mat", 2},
  };
  for (const Case& c : cases) {
    CFileFilterWrite f;
    f.format_type = 1;
    ScriptedDialog dialog;
    dialog.answers = {{true, c.typed, "", c.entry, false}};
    ASSERT_TRUE(f.ChooseFile(dialog.fn()));
    EXPECT_TRUE(dialog.asked[0].save);
    EXPECT_EQ(dialog.asked[0].selected_entry, 0);  // type 1 has no write entry
    EXPECT_EQ(f.file_name, c.name);
    EXPECT_EQ(f.format_type, c.type);
    EXPECT_EQ(fileio::GetDefaultWriteFilter(), c.type);
  }
}

}  // namespace
