// The link's command language: each command of the graph link and the graphing program's text
// for it, from one table. A batch is the commands' texts one after another, each on its line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace graphlink {

enum class GraphCommand {
  GlobalDSName,           // (data sheet)  names the current data sheet
  CreateDataSheet,        // (data sheet)
  DSClearCol,             // (data sheet)
  MarkDocumentModified,   // (data sheet, flag)
  CreateGraphSheet,       // (graph sheet)
  Create2DGraph,          // (graph sheet)
  Create3DGraph,          // (graph sheet)
  GraphXYTitleReset,      // (graph sheet)
  GraphXYZTitleReset,     // (graph sheet)
  SaveGraphDocument,      // (graph sheet, path)
  CloseGraphDocument,     // (graph sheet)
  CloseDataDocument,      // (data sheet)
  GlobalGSID,             // (magic)
  GlobalDoubleClicking,   // (editing)
  GlobalAutoNukeDS,       // (flag)
  UpdateTessaryGraph,     // (magic, data sheet)
  RedirectOutputFile,     // (path)
  RedirectOutputReset,    // ()
};

// The command's name in the link's messages ("AddGlobalDSNameCommand()").
const char* command_name(GraphCommand command);
// Appends the command's text to `batch`. False, appending nothing, when an argument it needs is
// missing or empty, or a name is not a sheet name.
bool add_command(std::string& batch, GraphCommand command, std::string_view first = {},
                 std::string_view second = {});
bool add_command(std::string& batch, GraphCommand command, int64_t number,
                 std::string_view name = {});
// A text as the program's single-quoted string: quotes doubled; nullopt-like empty result for
// text holding a line break.
std::string quoted_text(std::string_view text);
// Whether `name` can name a sheet: a letter or "_", then letters, digits and "_" (at most 79).
bool is_sheet_name(std::string_view name);

// The requests of the link, as the program's commands that print their answers.
enum class GraphRequest { SetWindow, NextSheetName, CountOpenedGraphs, OpenedMagicNumbers };
const char* request_item(GraphRequest request);
std::string request_text(GraphRequest request);
// What the program is told once when it starts.
std::string session_start_text();

}  // namespace graphlink
