// The transfers of a graph's data to the graphing program: the inputs go into a new data sheet
// and, when a graph is to be made, the plot type's plot is drawn into a graph file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data_sheet.h"
#include "plot_templates.h"

namespace graphlink {

// Where a transfer puts its inputs and which columns its plots name.
struct TransferLayout {
  std::string sheet_text;                // the data block
  std::vector<std::string> items;        // the cell range of each input put, in input order
  std::string batch;                     // the graph's commands (render mode)
  std::vector<std::string> column_texts; // each plot's columns ("1", "2..4"), for traces
};

// Lays out the transfer of `plot_type` for sheet `name` writing `graph_path`: false when the
// plot type has no transfer. `inputs` are X, Y, Z, W in order (a J or K transfer takes Z from
// inputs[0] when it is the only input).
bool lay_out_transfer(int32_t plot_type, const std::vector<const DataBlock*>& inputs,
                      const std::string& name, const std::string& graph_path,
                      TransferLayout& layout);

// Runs the transfer through the link: 1 on success with `graph_path` set, 0 after a message.
int32_t run_transfer(int32_t plot_type, const std::vector<InputDescriptor>& inputs,
                     bool data_only, std::string& graph_path);

}  // namespace graphlink
