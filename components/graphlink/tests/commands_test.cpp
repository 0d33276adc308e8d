// The link's command language: each command's text for the graphing program, the arguments it
// refuses, quoting of paths, and the names the link derives from graph file paths.
#include "graph_commands.h"

#include <gtest/gtest.h>

#include "graph_document.h"

namespace {

using namespace graphlink;

TEST(GraphCommands, EachCommandsText) {
  struct Case {
    GraphCommand command;
    const char* first;
    const char* second;
    const char* text;
  };
  const Case cases[] = {
      {GraphCommand::GlobalDSName, "_TSRY3", "", "__TESSARYTEMPDS = '_TSRY3'\n"},
      {GraphCommand::CreateDataSheet, "_TSRY3", "", "$_TSRY3 << EOD\nEOD\n"},
      {GraphCommand::CloseDataDocument, "_TSRY3", "", "undefine $_TSRY3\n"},
      {GraphCommand::MarkDocumentModified, "_TSRY3", "0", "__TESSARYMODIFIED = 0\n"},
      {GraphCommand::GraphXYTitleReset, "_TSRY3", "", "set xlabel ''\nset ylabel ''\n"},
      {GraphCommand::GraphXYZTitleReset, "_TSRY3", "",
       "set xlabel ''\nset ylabel ''\nset zlabel ''\n"},
      {GraphCommand::SaveGraphDocument, "_TSRY3", "/tmp/a'b.png",
       "set output '/tmp/a''b.png'\nreplot\nset output '/dev/null'\n"},
      {GraphCommand::RedirectOutputFile, "/tmp/g.ERR", "", "__TESSARYERRFILE = '/tmp/g.ERR'\n"},
      {GraphCommand::RedirectOutputReset, "", "", "__TESSARYERRFILE = ''\n"},
  };
  for (const Case& c : cases) {
    std::string batch = "before\n";
    ASSERT_TRUE(add_command(batch, c.command, c.first, c.second)) << command_name(c.command);
    EXPECT_EQ(batch, std::string("before\n") + c.text) << command_name(c.command);
  }
  std::string numbers;
  ASSERT_TRUE(add_command(numbers, GraphCommand::GlobalGSID, 12));
  ASSERT_TRUE(add_command(numbers, GraphCommand::GlobalDoubleClicking, 0));
  ASSERT_TRUE(add_command(numbers, GraphCommand::GlobalAutoNukeDS, 1));
  ASSERT_TRUE(add_command(numbers, GraphCommand::UpdateTessaryGraph, 12, "_TSRY4"));
  EXPECT_EQ(numbers,
            "__TESSARYTEMPGSID = 12\n__TESSARYDOUBLECLICKED = 0\n__TESSARYAUTOREMOVEDS = 1\n"
            "__TESSARYUPDATED = sprintf('[%d]%s', 12, '_TSRY4')\n");
}

TEST(GraphCommands, RefusedArgumentsAppendNothing) {
  struct Case {
    GraphCommand command;
    const char* first;
    const char* second;
  };
  // Names outside the sheet names could change what the command does.
  const Case cases[] = {
      {GraphCommand::Create2DGraph, "", ""},
      {GraphCommand::Create3DGraph, "", ""},
      {GraphCommand::DSClearCol, "", ""},
      {GraphCommand::CreateDataSheet, "a b", ""},
      {GraphCommand::GlobalDSName, "x'; system('rm -rf /') #", ""},
      {GraphCommand::CloseDataDocument, "1abc", ""},
      {GraphCommand::SaveGraphDocument, "_TSRY1", ""},
      {GraphCommand::SaveGraphDocument, "_TSRY1", "/tmp/a\nsystem('x')"},
      {GraphCommand::RedirectOutputFile, "", ""},
      {GraphCommand::UpdateTessaryGraph, "", "_TSRY1"},
  };
  for (const Case& c : cases) {
    std::string batch = "kept";
    EXPECT_FALSE(add_command(batch, c.command, c.first, c.second)) << command_name(c.command);
    EXPECT_EQ(batch, "kept");
  }
  EXPECT_FALSE(is_sheet_name(std::string(80, 'a')));
  EXPECT_TRUE(is_sheet_name(std::string(79, 'a')));
}

TEST(GraphCommands, NamesFromGraphFilePaths) {
  EXPECT_EQ(base_name_of("/tmp/f/_TSRY3.VXG"), "_TSRY3");
  EXPECT_EQ(base_name_of("_TSRY3"), "_TSRY3");
  EXPECT_EQ(base_name_of("/tmp/x.y/name"), "name");
  EXPECT_EQ(messages_file_of("/tmp/f/_TSRY3.png"), "/tmp/f/_TSRY3.ERR");
  EXPECT_EQ(messages_file_of("/tmp/x.y/name"), "/tmp/x.y/name.ERR");
  EXPECT_EQ(quoted_text("it's"), "'it''s'");
}

}  // namespace
