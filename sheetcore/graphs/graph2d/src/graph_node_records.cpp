// The records plot nodes carry in saved worksheets: the graph format of a 2-D plot and the data
// list of an old 3-D plot. They are written with the node, read back into it, freed with it and
// copied with it.
#include <memory>

#include "graphs/d2_graph_format.h"
#include "graphs/old_3d_plot_rebuild.h"
#include "graphs/plot_data_records.h"
#include "graphs/plot_nodes.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "treeserial/tree_serial.h"

namespace graph_node_records_cpp {

std::unique_ptr<graphData> copy_plot_record(const graphData& r) {
  if (auto* t = dynamic_cast<const xyzTraceData*>(&r)) return std::make_unique<xyzTraceData>(*t);
  if (auto* g = dynamic_cast<const gridderData*>(&r)) return std::make_unique<gridderData>(*g);
  if (auto* b = dynamic_cast<const barData*>(&r)) return std::make_unique<barData>(*b);
  return nullptr;
}

void release_node_record(tree* node) {
  if (node->NTYPE() == nw::PLOT) {
    delete_2d_graph_format(plot_node_format(node));
  } else {
    delete surface_node_data(node);
  }
}

uintptr_t copy_node_record(const tree* node) {
  if (node->NTYPE() == nw::PLOT) {
    d2_graph_format* copy = new_2d_graph_format();
    copy_2d_graph_format(copy, plot_node_format(node));
    return reinterpret_cast<uintptr_t>(copy);
  }
  auto copy = std::make_unique<threeDgraphData>();
  for (const auto& r : surface_node_data(node)->records) copy->records.push_back(r ? copy_plot_record(*r) : nullptr);
  return reinterpret_cast<uintptr_t>(copy.release());
}

template <class Record>
NodeObjectBinding record_binding(const tsRuntimeClass* expected, const Record* (*get)(const tree&),
                                 void (*set)(tree&, Record*)) {
  NodeObjectBinding b;
  b.expected = expected;
  b.get = [get](const tree& t) -> const tsObject* { return get(t); };
  b.read = [expected](tsArchive& ar) -> tsObject* { return read_owned_graph_record(ar, expected).release(); };
  b.adopt = [set](tree& t, tsObject* object) {
    std::unique_ptr<Record> record(dynamic_cast<Record*>(object));
    if (!record) {
      delete object;
      throw tsSerialException(tsSerialException::WRONG_REFERENCE);
    }
    set(t, record.release());
  };
  return b;
}

const d2_graph_format* plot_format_of(const tree& t) { return plot_node_format(&t); }
void adopt_plot_format(tree& t, d2_graph_format* f) {
  if (t.options != 0) delete_2d_graph_format(plot_node_format(&t));
  set_plot_node_format(&t, f);
}
const threeDgraphData* surface_data_of(const tree& t) { return surface_node_data(&t); }
void adopt_surface_data(tree& t, threeDgraphData* d) {
  if (t.options != 0) delete surface_node_data(&t);
  set_surface_node_data(&t, d);
}

struct GraphNodeRecordRegistration {
  GraphNodeRecordRegistration() {
    set_node_object_binding(NodeObject::plot_format, record_binding<d2_graph_format>(&d2_graph_format::tsclassd2_graph_format, &plot_format_of, &adopt_plot_format));
    set_node_object_binding(NodeObject::surface_data, record_binding<threeDgraphData>(&threeDgraphData::tsclassthreeDgraphData, &surface_data_of, &adopt_surface_data));
    set_node_record_hooks({&release_node_record, &copy_node_record});
  }
};
const GraphNodeRecordRegistration graph_node_record_registration;

}  // namespace graph_node_records_cpp
