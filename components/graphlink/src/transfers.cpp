#include "transfers.h"

#include <array>

#include "graph_commands.h"
#include "graph_link.h"
#include "graphlink/gnuplot_answers.h"

namespace graphlink {
namespace {

enum class PlotsPer { one, y_column, x_column };
enum class Frame { none, two_d, three_d };

struct TransferRow {
  Transfer transfer;
  const char* letters;      // the inputs it takes, in order
  const char* first_only;   // the inputs of which only the first column goes over
  PlotsPer plots;
  Frame graph;              // the graph command
  Frame titles;             // the title command
};

constexpr std::array<TransferRow, 11> kTransferRows{{
    {Transfer::A, "XY", "X", PlotsPer::y_column, Frame::none, Frame::two_d},
    {Transfer::B, "XY", "X", PlotsPer::one, Frame::none, Frame::two_d},
    {Transfer::C, "XYZ", "X", PlotsPer::one, Frame::none, Frame::two_d},
    {Transfer::D, "XYZW", "XYZW", PlotsPer::one, Frame::none, Frame::two_d},
    {Transfer::E, "XYZ", "XY", PlotsPer::one, Frame::two_d, Frame::two_d},
    {Transfer::F, "XYZ", "XY", PlotsPer::one, Frame::three_d, Frame::three_d},
    {Transfer::G, "XYZ", "XY", PlotsPer::one, Frame::none, Frame::none},
    {Transfer::H, "XY", "X", PlotsPer::y_column, Frame::none, Frame::none},
    {Transfer::I, "X", "", PlotsPer::x_column, Frame::none, Frame::none},
    {Transfer::J, "Z", "", PlotsPer::one, Frame::two_d, Frame::two_d},
    {Transfer::K, "Z", "", PlotsPer::one, Frame::three_d, Frame::three_d},
}};

const TransferRow* transfer_row(Transfer t) {
  for (const auto& row : kTransferRows)
    if (row.transfer == t) return &row;
  return nullptr;
}

bool takes_first_only(const TransferRow& row, char letter) {
  return std::string_view(row.first_only).find(letter) != std::string_view::npos;
}

// First and last data-sheet column of each input, by letter.
struct Columns {
  std::array<int32_t, 4> first{};
  std::array<int32_t, 4> last{};
};

int32_t letter_index(char letter) { return letter == 'W' ? 3 : letter - 'X'; }

std::string column_text(int32_t first, int32_t last) {
  return first == last ? std::to_string(first) : std::to_string(first) + ".." + std::to_string(last);
}

std::string fill_template(const char* pattern, const std::string& ds, int32_t k, const Columns& c) {
  auto value = [&](std::string_view key) -> std::string {
    if (key == "ds") return "$" + ds;
    if (key == "k") return std::to_string(k);
    if (key == "x") return std::to_string(c.first[0]);
    if (key == "y") return std::to_string(c.first[1]);
    if (key == "yl") return std::to_string(c.last[1]);
    if (key == "z") return std::to_string(c.first[2]);
    if (key == "zl") return std::to_string(c.last[2]);
    if (key == "z0") return std::to_string(c.first[2] - 1);
    if (key == "w") return std::to_string(c.first[3]);
    return "{" + std::string(key) + "}";
  };
  std::string out;
  for (const char* p = pattern; *p != 0; ++p) {
    if (*p == '{') {
      const char* end = p + 1;
      while (*end != 0 && *end != '}') ++end;
      if (*end == '}') {
        out += value(std::string_view(p + 1, static_cast<size_t>(end - p - 1)));
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

}  // namespace

bool lay_out_transfer(int32_t plot_type, const std::vector<const DataBlock*>& inputs,
                      const std::string& name, const std::string& graph_path,
                      TransferLayout& layout) {
  const TransferRow* row = transfer_row(transfer_of(plot_type));
  const PlotTemplate* tmpl = plot_template(plot_type);
  if (row == nullptr || tmpl == nullptr) return false;
  const std::string_view letters = row->letters;
  if (inputs.size() < letters.size()) return false;
  for (size_t i = 0; i < letters.size(); ++i)
    if (inputs[i] == nullptr) return false;

  DataSheet sheet;
  Columns cols;
  int32_t next = letters == "Z" ? 3 : 1;
  layout.items.clear();
  for (size_t i = 0; i < letters.size(); ++i) {
    const DataBlock& block = *inputs[i];
    const int32_t limit = takes_first_only(*row, letters[i]) ? 1 : 0;
    const int32_t count = limit == 1 ? std::min<int32_t>(1, block.columns) : block.columns;
    const size_t at = static_cast<size_t>(letter_index(letters[i]));
    cols.first[at] = next;
    cols.last[at] = next + std::max(count, 1) - 1;
    layout.items.push_back(sheet.put(next, block, limit));
    next += std::max(count, 1);
  }
  layout.sheet_text = sheet.datablock_text(name);

  // The plots: one per Y column (A, H), per X column (I) or one.
  std::vector<Columns> plots;
  if (row->plots == PlotsPer::y_column) {
    for (int32_t c = cols.first[1]; c <= cols.last[1]; ++c) {
      Columns p = cols;
      p.first[1] = p.last[1] = c;
      plots.push_back(p);
    }
  } else if (row->plots == PlotsPer::x_column) {
    for (int32_t c = cols.first[0]; c <= cols.last[0]; ++c) {
      Columns p = cols;
      p.first[0] = p.last[0] = c;
      plots.push_back(p);
    }
  } else {
    plots.push_back(cols);
  }

  std::string& batch = layout.batch;
  batch.clear();
  layout.column_texts.clear();
  add_command(batch, GraphCommand::CreateGraphSheet, name);
  if (row->graph == Frame::two_d) add_command(batch, GraphCommand::Create2DGraph, name);
  if (row->graph == Frame::three_d) add_command(batch, GraphCommand::Create3DGraph, name);
  std::string command = tmpl->surface ? "splot " : "plot ";
  for (size_t k = 0; k < plots.size(); ++k) {
    const int32_t number = static_cast<int32_t>(k) + 1;
    if (*tmpl->prelude != 0) batch += fill_template(tmpl->prelude, name, number, plots[k]) + "\n";
    if (k > 0) command += ", ";
    command += fill_template(tmpl->element, name, number, plots[k]);
    std::string texts;
    for (char letter : letters) {
      const size_t at = static_cast<size_t>(letter_index(letter));
      if (!texts.empty()) texts += ", ";
      texts += column_text(plots[k].first[at], plots[k].last[at]);
    }
    layout.column_texts.push_back(texts);
  }
  batch += command + "\n";
  if (row->titles == Frame::two_d) add_command(batch, GraphCommand::GraphXYTitleReset, name);
  if (row->titles == Frame::three_d) add_command(batch, GraphCommand::GraphXYZTitleReset, name);
  if (!add_command(batch, GraphCommand::SaveGraphDocument, name, graph_path)) return false;
  add_command(batch, GraphCommand::CloseGraphDocument, name);
  return true;
}

int32_t run_transfer(int32_t plot_type, const std::vector<InputDescriptor>& inputs,
                     bool data_only, std::string& graph_path) {
  GraphLink& link = GraphLink::instance();
  const TransferRow* row = transfer_row(transfer_of(plot_type));
  if (row == nullptr) return 0;
  const std::string_view letters = row->letters;

  // 1. Every input the transfer takes must be there, with real data.
  std::vector<const DataBlock*> blocks;
  for (size_t i = 0; i < letters.size(); ++i) {
    if (i >= inputs.size() || inputs[i].absent || inputs[i].block == nullptr) {
      link.error_box("Data specified is invalid.");
      return 0;
    }
    blocks.push_back(inputs[i].block);
  }
  for (size_t i = 0; i < letters.size(); ++i)
    if (!blocks[i]->has_real()) {
      link.error_box(std::string(1, letters[i]) + " data specified doesn't have a real component.");
      return 0;
    }
  // 2. Inputs of which only the first column is taken.
  for (size_t i = 0; i < letters.size(); ++i)
    if (takes_first_only(*row, letters[i]) && blocks[i]->columns > 1)
      link.info_box("The matrix " + std::string(1, letters[i]) +
                    " has too many columns in it for graphing. Only the data in the first column "
                    "will be used.");

  // 4. The sheet's name, 5. the graph file's path.
  const auto name = read_sheet_name(link.request(GraphRequest::NextSheetName));
  if (!name) {
    link.error_box("Unable to obtain next available DataSheet and GraphSheet document names from Vexo.");
    return 0;
  }
  const std::string folder = link.graph_folder();
  if (folder.empty()) {
    link.error_box("Unable to obtain a directory path to store temporary graphsheet and datasheet from Vexo.");
    return 0;
  }
  graph_path = folder + *name + kGraphFileExtension;

  TransferLayout layout;
  if (!lay_out_transfer(plot_type, blocks, *name, graph_path, layout)) {
    link.error_box("Unable to send AddCreateGraphSheetCommand() to Vexo.");
    return 0;
  }
  // 6. The data sheet, 7.-8. its data.
  std::string text;
  add_command(text, GraphCommand::GlobalDSName, *name);
  add_command(text, GraphCommand::CreateDataSheet, *name);
  if (!link.execute(text)) {
    link.error_box("DDEInitiate() for AddGlobalDSNameCommand() failed.");
    return 0;
  }
  for (const std::string& item : layout.items) link.trace("TSRYVEXO CLIENT DDEPoke: " + item);
  if (!link.execute(layout.sheet_text)) {
    link.error_box("DDEInitiate() for sending Tessary data failed.");
    return 0;
  }
  // 9.-10.
  if (!data_only) {
    text.clear();
    add_command(text, GraphCommand::DSClearCol, *name);
    if (!link.execute(text)) {
      link.error_box("DDEInitiate() for AddDSClearColCommand() failed.");
      return 0;
    }
  }
  text.clear();
  add_command(text, GraphCommand::MarkDocumentModified, *name, "0");
  if (!link.execute(text)) {
    link.error_box("DDEInitiate() for execution of AddMarkDocumentModifiedCommand() failed.");
    return 0;
  }
  // 11.
  if (data_only) return 1;
  // 12.-13. The graph; the program answers once it has written the file.
  if (!link.execute(layout.batch)) {
    link.error_box("DDEInitiate() for execution of Create Graph commands failed.");
    return 0;
  }
  // 14.
  if (graph_file_written(graph_path)) return 1;
  link.error_box("Vexo failed to correctly save the graphsheet " + graph_path +
                 ". Due to this, you may not see a graph in Tessary.");
  return 0;
}

}  // namespace graphlink
