#include "graph_commands.h"

#include <array>
#include <cctype>

namespace graphlink {
namespace {

// What each argument of a command is.
enum class Arg { none, sheet, path, flag, number };

struct CommandRow {
  GraphCommand command;
  const char* name;
  Arg first;
  Arg second;
  // The program's text: %1 and %2 stand for the arguments (paths quoted).
  const char* text;
};

constexpr std::array<CommandRow, 18> kGraphCommandRows{{
    {GraphCommand::GlobalDSName, "AddGlobalDSNameCommand()", Arg::sheet, Arg::none,
     "__TESSARYTEMPDS = '%1'"},
    {GraphCommand::CreateDataSheet, "AddCreateDataSheetCommand()", Arg::sheet, Arg::none,
     "$%1 << EOD\nEOD"},
    {GraphCommand::DSClearCol, "AddDSClearColCommand()", Arg::sheet, Arg::none, "reset"},
    {GraphCommand::MarkDocumentModified, "AddMarkDocumentModifiedCommand()", Arg::sheet, Arg::flag,
     "__TESSARYMODIFIED = %2"},
    {GraphCommand::CreateGraphSheet, "AddCreateGraphSheetCommand()", Arg::sheet, Arg::none,
     "reset\nset terminal pngcairo size 640,480 background rgb 'white'\nset output '/dev/null'\n"
     "set fit quiet nolog\nunset key\n__TESSARYTEMPGS = '%1'"},
    {GraphCommand::Create2DGraph, "AddCreate2DGraphCommand()", Arg::sheet, Arg::none,
     "set view map"},
    {GraphCommand::Create3DGraph, "AddCreate3DGraphCommand()", Arg::sheet, Arg::none,
     "set view 60,30"},
    {GraphCommand::GraphXYTitleReset, "AddGraphXYTitleResetCommand()", Arg::sheet, Arg::none,
     "set xlabel ''\nset ylabel ''"},
    {GraphCommand::GraphXYZTitleReset, "AddGraphXYZTitleResetCommand()", Arg::sheet, Arg::none,
     "set xlabel ''\nset ylabel ''\nset zlabel ''"},
    {GraphCommand::SaveGraphDocument, "AddSaveGraphDocumentCommand()", Arg::sheet, Arg::path,
     "set output %2\nreplot\nset output '/dev/null'"},
    {GraphCommand::CloseGraphDocument, "AddCloseGraphDocumentCommand()", Arg::sheet, Arg::none,
     "set output '/dev/null'\nundefine __TESSARYTEMPGS"},
    {GraphCommand::CloseDataDocument, "AddCloseDataDocumentCommand()", Arg::sheet, Arg::none,
     "undefine $%1"},
    {GraphCommand::GlobalGSID, "AddGlobalGSIDCommand()", Arg::number, Arg::none,
     "__TESSARYTEMPGSID = %1"},
    {GraphCommand::GlobalDoubleClicking, "AddGlobalDoubleClickingCommand()", Arg::number,
     Arg::none, "__TESSARYDOUBLECLICKED = %1"},
    {GraphCommand::GlobalAutoNukeDS, "AddGlobalAutoNukeDSCommand()", Arg::flag, Arg::none,
     "__TESSARYAUTOREMOVEDS = %1"},
    {GraphCommand::UpdateTessaryGraph, "AddUpdateTessaryGraphCommand()", Arg::number, Arg::sheet,
     "__TESSARYUPDATED = sprintf('[%d]%s', %1, '%2')"},
    {GraphCommand::RedirectOutputFile, "RedirectOutput FILE", Arg::path, Arg::none,
     "__TESSARYERRFILE = %1"},
    {GraphCommand::RedirectOutputReset, "RedirectOutput Reset", Arg::none, Arg::none,
     "__TESSARYERRFILE = ''"},
}};

constexpr bool graph_command_rows_in_order() {
  for (size_t i = 0; i < kGraphCommandRows.size(); ++i)
    if (static_cast<size_t>(kGraphCommandRows[i].command) != i) return false;
  return true;
}
static_assert(graph_command_rows_in_order(), "rows in the order of GraphCommand");

const CommandRow& row_of(GraphCommand command) {
  return kGraphCommandRows[static_cast<size_t>(command)];
}

bool argument_text(Arg kind, std::string_view given, std::string& text) {
  switch (kind) {
    case Arg::none:
      return true;
    case Arg::sheet:
      if (!is_sheet_name(given)) return false;
      text = given;
      return true;
    case Arg::path:
      if (given.empty() || given.find_first_of("\r\n") != std::string_view::npos) return false;
      text = quoted_text(given);
      return true;
    case Arg::flag:
      text = given.empty() || given == "0" ? "0" : "1";
      return true;
    case Arg::number:
      if (given.empty()) return false;
      text = given;
      return true;
  }
  return false;
}

void fill_command(std::string& batch, const char* pattern, const std::string& first,
                  const std::string& second) {
  for (const char* p = pattern; *p != 0; ++p) {
    if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
      batch += p[1] == '1' ? first : second;
      ++p;
    } else {
      batch += *p;
    }
  }
  batch += '\n';
}

}  // namespace

const char* command_name(GraphCommand command) { return row_of(command).name; }

bool is_sheet_name(std::string_view name) {
  if (name.empty() || name.size() > 79) return false;
  if (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::string quoted_text(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

bool add_command(std::string& batch, GraphCommand command, std::string_view first,
                 std::string_view second) {
  const CommandRow& row = row_of(command);
  std::string a, b;
  if (!argument_text(row.first, first, a) || !argument_text(row.second, second, b)) return false;
  fill_command(batch, row.text, a, b);
  return true;
}

bool add_command(std::string& batch, GraphCommand command, int64_t number, std::string_view name) {
  const CommandRow& row = row_of(command);
  if (row.first != Arg::number && row.first != Arg::flag) return false;
  return add_command(batch, command, std::to_string(number), name);
}

const char* request_item(GraphRequest request) {
  static constexpr const char* kItems[] = {"SetVexoWindow", "GetNextTessaryDSName",
                                           "CountOpenedTessaryGraphs",
                                           "GetOpenedTessaryMagicNums"};
  return kItems[static_cast<size_t>(request)];
}

std::string request_text(GraphRequest request) {
  switch (request) {
    case GraphRequest::SetWindow:
      return "printerr 0";
    case GraphRequest::NextSheetName:
      return "__TESSARYDSCOUNT = __TESSARYDSCOUNT + 1\n"
             "printerr sprintf('_TSRY%d', __TESSARYDSCOUNT)";
    case GraphRequest::CountOpenedGraphs:
      return "printerr __TESSARYOPENCOUNT";
    case GraphRequest::OpenedMagicNumbers:
      return "printerr __TESSARYOPENED";
  }
  return {};
}

std::string session_start_text() {
  // The program draws no windows here, so no linked graph is ever open in it.
  return "__TESSARYDSCOUNT = 0\n__TESSARYOPENCOUNT = 0\n__TESSARYOPENED = ''\n"
         "__TESSARYERRFILE = ''\nset terminal pngcairo\nset output '/dev/null'\n"
         "set fit quiet nolog";
}

}  // namespace graphlink
