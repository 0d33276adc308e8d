// The graph document of a graph component: copies of the input columns, the magic number that
// names the graph to the graphing program, and the graph file the program drew. Also the link's
// central update, the register of graph files by magic number, and opening and closing the link.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compbase/data_value.h"
#include "data_sheet.h"
#include "graph_link.h"

namespace graphlink {

class CVexoGraph {
 public:
  CVexoGraph(int32_t input_count, int32_t plot_type, GraphMessageFn owner = nullptr);
  ~CVexoGraph();
  CVexoGraph(const CVexoGraph&) = delete;
  CVexoGraph& operator=(const CVexoGraph&) = delete;

  // Copies the real plane of each value, column by column; false when memory runs out.
  bool CopyInputData(int32_t count, CLWDataValue* values);
  void BuildInputDescriptors(int32_t count);
  // Renders the graph file once; true when the document is rendered.
  bool CreateGraphFile(int32_t plot_type);
  // Sends the data to the program (data only) and, when `refresh`, draws the graph file again
  // from it.
  bool UpdateInProduct(bool editing, bool with_data);
  // Draws the graph file again from the data sheet last sent; false without one.
  bool RefreshGraphFile();

  int32_t magic() const { return magic_; }
  int32_t plot_type() const { return plot_type_; }
  bool rendered() const { return rendered_; }
  const std::string& graph_file() const { return graph_file_; }
  const std::vector<DataBlock>& copies() const { return copies_; }

  // A replaced document goes without closing the link the other graphs use.
  void detach_from_link() { closes_link_ = false; }

  // The next magic number starts again at 11 (tests).
  static void reset_magic_numbers();

 private:
  int32_t magic_;
  int32_t plot_type_;
  std::vector<InputDescriptor> descriptors_;
  std::vector<DataBlock> copies_;
  std::vector<DataBlock> empty_blocks_;
  std::string graph_file_;
  bool rendered_ = false;
  bool closes_link_ = true;
  GraphMessageFn owner_;
};

// The link's update: 1 for success, 0 for failure (after a message). `inputs` null: no data.
int32_t UpdateVexoGraph(int32_t plot_type, int32_t data_only,
                        const std::vector<InputDescriptor>* inputs, std::string& graph_path,
                        int32_t editing, int32_t magic);
bool OpenVexoLink(const GraphMessageFn& owner);
void CloseVexoLink();
bool vexo_link_open();

// The register of graph files by magic number.
void RememberGraphFile(int32_t magic, const std::string& path);
bool FindGraphFile(int32_t magic, std::string& path);
void RemoveRegisteredDataSheets();

// The program's data sheet of a graph file (its base name) removed; false when not sent.
bool RemoveVexoDataSheet(const std::string& path);
// Shows the program's messages gathered in the graph file's ".ERR" file, and deletes it.
void ReportVexoErrors(const std::string& path);
// The program's messages go to the path's ".ERR" file; an empty path resets that.
bool SetGraphErrorOutputFile(const std::string& path);
// Requests of the link.
int32_t CountOpenedTessaryGraphs();
bool GetOpenedTessaryMagicNums(int32_t magic);
// The messages file of a graph file: folder and base name followed by ".ERR".
std::string messages_file_of(const std::string& path);
// The base name of a path: the file name without folder and extension.
std::string base_name_of(const std::string& path);

}  // namespace graphlink
