#include "graph_document.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <new>

#include "graph_commands.h"
#include "graphlink/gnuplot_answers.h"
#include "transfers.h"

namespace graphlink {
namespace {

struct LinkState {
  bool open = false;
  bool busy = false;
  int32_t next_magic = 11;
  std::map<int32_t, std::string> graph_files;
};

LinkState& link_state() {
  static LinkState state;
  return state;
}

}  // namespace

std::string base_name_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::string messages_file_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                               ? path.substr(0, dot)
                               : path;
  return stem + ".ERR";
}

// The register.

void RememberGraphFile(int32_t magic, const std::string& path) {
  if (path.empty()) return;
  link_state().graph_files[magic] = path;
}

bool FindGraphFile(int32_t magic, std::string& path) {
  const auto& files = link_state().graph_files;
  const auto it = files.find(magic);
  if (it == files.end()) return false;
  path = it->second;
  return true;
}

void RemoveRegisteredDataSheets() {
  auto& files = link_state().graph_files;
  for (const auto& [magic, path] : files) RemoveVexoDataSheet(path);
  files.clear();
}

// Opening and closing the link.

bool OpenVexoLink(const GraphMessageFn& owner) {
  LinkState& state = link_state();
  if (state.open) return true;
  GraphLink& link = GraphLink::instance();
  link.set_owner(owner);
  if (!link.locate()) {
    link.trace("TSRYVEXO.DLL Terminated after unsuccessful initialization.");
    return false;
  }
  state.busy = false;
  link.trace("TSRYVEXO.DLL Initialized successfully.");
  state.open = true;
  return true;
}

void CloseVexoLink() {
  LinkState& state = link_state();
  if (!state.open) return;
  RemoveRegisteredDataSheets();
  GraphLink& link = GraphLink::instance();
  // The program ends with the link: nothing of it outlives the graph that closed it.
  link.stop();
  link.redirect_messages({});
  link.trace("TSRYVEXO.DLL Terminated successfully.");
  state.open = false;
}

bool vexo_link_open() { return link_state().open; }

// Command-language operations.

bool RemoveVexoDataSheet(const std::string& path) {
  if (path.empty()) return false;
  const std::string base = base_name_of(path);
  std::string text;
  if (!add_command(text, GraphCommand::CreateDataSheet, base)) {
    GraphLink::instance().error_box("Unable to send AddCreateDataSheetCommand() to Vexo.");
    return false;
  }
  if (!add_command(text, GraphCommand::CloseDataDocument, base)) {
    GraphLink::instance().error_box("Unable to send AddCloseDataDocumentCommand() to Vexo.");
    return false;
  }
  if (!GraphLink::instance().execute(text)) {
    GraphLink::instance().error_box("DDEInitiate failed for executing AddCloseDataDocumentCommand() in Vexo.");
    return false;
  }
  return true;
}

bool SetGraphErrorOutputFile(const std::string& path) {
  GraphLink& link = GraphLink::instance();
  std::string text;
  const bool to_file = !path.empty();
  const std::string file = to_file ? messages_file_of(path) : std::string();
  if (to_file)
    add_command(text, GraphCommand::RedirectOutputFile, file);
  else
    add_command(text, GraphCommand::RedirectOutputReset);
  if (!link.running() || !link.execute(text)) {
    link.error_box(to_file ? "Unable to DDEInitiate() for [EXECUTE] of RedirectOutput FILE in SetGraphErrorOutputFile()"
                           : "Unable to DDEInitiate() for [EXECUTE] of RedirectOutput RESET in SetGraphErrorOutputFile()");
    return false;
  }
  link.redirect_messages(file);
  return true;
}

void ReportVexoErrors(const std::string& path) {
  if (path.empty()) return;
  GraphLink& link = GraphLink::instance();
  if (!SetGraphErrorOutputFile({})) {
    link.error_box(
        "Cannot reset error output in Vexo.  If errors occur while using Vexo in this session, they "
        "will be redirected to a file. Restart Vexo to resolve this problem.");
    return;
  }
  const std::string file = messages_file_of(path);
  std::string gathered;
  if (std::ifstream in{file, std::ios::binary}) {
    char piece[256];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
      // A piece is taken only while fewer than 512 bytes were gathered before it.
      if (gathered.size() < 512) gathered.append(piece, static_cast<size_t>(in.gcount()));
      if (!in) break;
    }
  }
  if (!gathered.empty())
    link.show("The following graphing messages occurred in Vexo:\n\n" + gathered, true);
  std::remove(file.c_str());
}

int32_t CountOpenedTessaryGraphs() {
  GraphLink& link = GraphLink::instance();
  if (!link.running()) return 0;
  const std::string answer = link.request(GraphRequest::CountOpenedGraphs);
  if (answer.empty()) {
    link.error_box("Unable to request information for CountOpenedTessaryGraphs topic from Vexo.");
    return 0;
  }
  return read_count(answer);
}

bool GetOpenedTessaryMagicNums(int32_t magic) {
  GraphLink& link = GraphLink::instance();
  if (magic == 0 || !link.running()) return false;
  return magic_listed(link.request(GraphRequest::OpenedMagicNumbers), magic);
}

// The update.

int32_t UpdateVexoGraph(int32_t plot_type, int32_t data_only,
                        const std::vector<InputDescriptor>* inputs, std::string& graph_path,
                        int32_t editing, int32_t magic) {
  LinkState& state = link_state();
  GraphLink& link = GraphLink::instance();
  // 1.
  if (editing != 0) {
    if (state.busy) {
      link.error_box("Cannot double click more than once on the same embedded Vexo graph.");
      return 0;
    }
    state.busy = true;
  }
  const auto stop = [&] {
    if (editing != 0) state.busy = false;
    return 0;
  };
  int32_t result = 0;
  bool goes_on = false;
  if (inputs != nullptr) {
    // 2.
    if (!link.shell_modal()) {
      link.error_box("UpdateVexoGraph() failed to find " + link.program_path() + ".");
      return stop();
    }
    link.request(GraphRequest::SetWindow);
    if (editing != 0 && CountOpenedTessaryGraphs() > 0 && GetOpenedTessaryMagicNums(magic)) {
      result = 0;
      goes_on = true;
    }
    if (!goes_on) {
      std::string registered;
      if (FindGraphFile(magic, registered)) RemoveVexoDataSheet(registered);
      if (plot_type < 0 || plot_type > kLastPlotType) {
        link.error_box("Internal Error: Couldn't find the plot type specified in Tessary!");
        return stop();
      }
      if (run_transfer(plot_type, *inputs, data_only != 0, graph_path) == 0) return stop();
      result = 1;
    }
  } else {
    // 3.
    std::string registered;
    if (editing == 0 || !FindGraphFile(magic, registered)) {
      link.error_box("No data was passed to Vexo for graphing. Please specify valid Tessary matrices and try again.");
      return stop();
    }
    graph_path = registered.substr(0, 259);
    const std::string base = base_name_of(graph_path);
    std::string text;
    if (base.empty() || !add_command(text, GraphCommand::GlobalDSName, base)) {
      link.error_box("Unable to send AddGlobalDSNameCommand() to Vexo due to no data sheet for magic number found.");
      return stop();
    }
    if (!link.running() || !link.execute(text)) {
      link.error_box("DDEInitiate() for AddGlobalDSNameCommand() failed.");
      return stop();
    }
    result = 0;
  }
  // 4.-5.
  std::string text;
  if (data_only != 0) {
    add_command(text, GraphCommand::GlobalGSID, magic);
    if (!link.execute(text)) {
      link.error_box("DDEInitiate() for AddGlobalGSIDCommand() failed.");
      return stop();
    }
  }
  text.clear();
  add_command(text, GraphCommand::GlobalDoubleClicking, editing);
  if (!link.execute(text)) {
    link.error_box("DDEInitiate() for AddGlobalDoubleClickingCommand() failed.");
    return stop();
  }
  // 6. Where the program's messages go.
  std::string target;
  if (data_only == 0) {
    if (editing == 0 && CountOpenedTessaryGraphs() == 0) target = graph_path;
  } else if (editing == 0) {
    text.clear();
    add_command(text, GraphCommand::GlobalAutoNukeDS, 1);
    if (!link.execute(text)) {
      link.error_box("DDEInitiate() for AddGlobalAutoNukeDSCommand() failed.");
      return 0;
    }
    const int32_t opened = CountOpenedTessaryGraphs();
    if (opened > 0 && !graph_path.empty()) {
      text.clear();
      add_command(text, GraphCommand::UpdateTessaryGraph, magic, base_name_of(graph_path));
      if (!link.execute(text)) {
        link.error_box("DDEInitiate() for AddUpdateTessaryGraphCommand() in Vexo failed.");
        return 0;
      }
    }
    if (opened == 0) target = graph_path;
  }
  // 7.-9.
  SetGraphErrorOutputFile(target);
  RememberGraphFile(magic, graph_path);
  if (editing != 0) state.busy = false;
  return result;
}

// The document.

CVexoGraph::CVexoGraph(int32_t input_count, int32_t plot_type, GraphMessageFn owner)
    : magic_(link_state().next_magic++), plot_type_(plot_type), owner_(std::move(owner)) {
  BuildInputDescriptors(input_count);
}

CVexoGraph::~CVexoGraph() {
  descriptors_.clear();
  copies_.clear();
  if (closes_link_) CloseVexoLink();
  // The graph file and its messages file live in the link's private folder for this graph only.
  if (!graph_file_.empty()) {
    std::remove(graph_file_.c_str());
    std::remove(messages_file_of(graph_file_).c_str());
  }
}

void CVexoGraph::reset_magic_numbers() { link_state().next_magic = 11; }

bool CVexoGraph::CopyInputData(int32_t count, CLWDataValue* values) {
  try {
    std::vector<DataBlock> copies;
    for (int32_t i = 0; i < count; ++i) {
      CLWDataValue& value = values[i];
      DataBlock block;
      int32_t rows = 0, columns = 0;
      if (value.GetRowCol(rows, columns) && rows > 0 && columns > 0) {
        block.rows = rows;
        block.columns = columns;
        if (const double* data = value.Lock()) {
          for (int32_t c = 0; c < columns; ++c)
            block.column_data.emplace_back(data + static_cast<size_t>(rows) * static_cast<size_t>(c),
                                           data + static_cast<size_t>(rows) * static_cast<size_t>(c + 1));
          value.Unlock();
        }
      }
      copies.push_back(std::move(block));
    }
    copies_ = std::move(copies);
  } catch (const std::bad_alloc&) {
    return false;
  }
  BuildInputDescriptors(count);
  return true;
}

void CVexoGraph::BuildInputDescriptors(int32_t count) {
  descriptors_.clear();
  empty_blocks_.assign(static_cast<size_t>(std::max(count, 0)), DataBlock{});
  for (int32_t i = 0; i < count; ++i) {
    const size_t at = static_cast<size_t>(i);
    descriptors_.push_back({false, at < copies_.size() ? &copies_[at] : &empty_blocks_[at]});
  }
}

bool CVexoGraph::CreateGraphFile(int32_t plot_type) {
  if (rendered_) return true;
  plot_type_ = plot_type;
  if (!OpenVexoLink(owner_)) {
    // String 220: the link cannot be opened.
    if (owner_)
      owner_(std::string("The graph cannot be drawn: the graphing program ") + kGraphProgramName +
                 " was not found on the search path (PATH).",
             true);
    return false;
  }
  GraphLink::instance().set_owner(owner_);
  std::string path;
  if (UpdateVexoGraph(plot_type, 0, &descriptors_, path, 0, magic_) == 1) {
    graph_file_ = path;
    rendered_ = true;
    return true;
  }
  if (!path.empty()) {
    ReportVexoErrors(path);
    std::remove(path.c_str());
    RemoveVexoDataSheet(path);
  }
  return false;
}

bool CVexoGraph::UpdateInProduct(bool editing, bool with_data) {
  std::string path;
  return UpdateVexoGraph(plot_type_, 1, with_data ? &descriptors_ : nullptr, path, editing ? 1 : 0,
                         magic_) == 1;
}

bool CVexoGraph::RefreshGraphFile() {
  std::string sheet_path;
  if (!rendered_ || graph_file_.empty() || !FindGraphFile(magic_, sheet_path)) return false;
  GraphLink& link = GraphLink::instance();
  if (!link.running()) return false;
  std::vector<const DataBlock*> blocks;
  for (const auto& d : descriptors_) blocks.push_back(d.block);
  TransferLayout layout;
  if (!lay_out_transfer(plot_type_, blocks, base_name_of(sheet_path), graph_file_, layout))
    return false;
  return link.execute(layout.batch) && graph_file_written(graph_file_);
}

}  // namespace graphlink
