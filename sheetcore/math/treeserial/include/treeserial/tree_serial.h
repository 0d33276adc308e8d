// Expression trees in the binary archive: every node is an object of its own, referring to its
// parent and operands. A whole tree is read and written through `read_tree`/`write_tree`,
// which check its shape and free everything read when a file is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sheetcore/archive.h"

class tree;

// Serial errors of trees.
enum TreeSerialError : int32_t {
  TREE_KIND_OUT_OF_RANGE = 17,  // a stored kind number above 100
  TREE_MALFORMED = 18,          // nodes shared, in a cycle, taken from outside the tree, or
                                // a tree deeper than a file may nest
};

// The deepest tree written: deeper ones would not read back within the archive's nesting.
inline constexpr long kMaxSerialTreeDepth = 12000;

// The breakpoint mark of a node: one u16.
class breakpointState : public tsObject {
  TS_DECLARE_SERIAL(breakpointState)

 public:
  uint16_t state = 0;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;
};
TS_SERIAL_READ_OPERATORS(breakpointState)

// What an answer display node stored: whether it showed a spreadsheet and, then, five values
// that are read and dropped.
class Serial_DisplayNode : public tsObject {
  TS_DECLARE_SERIAL(Serial_DisplayNode)

 public:
  bool spreadsheet = false;
  uint32_t value_word = 0;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;
};
TS_SERIAL_READ_OPERATORS(Serial_DisplayNode)

// Objects some nodes carry besides their operands: the graph format of a plot, the data of an
// old surface plot and the component item of a GUI node. Their classes live with the graphs
// and components, which bind them here. Unbound, a node writes a null reference and a reader
// accepts only a null one (anything else is a wrong reference).
enum class NodeObject { plot_format, surface_data, component_item };
struct NodeObjectBinding {
  const tsRuntimeClass* expected = nullptr;
  std::function<const tsObject*(const tree&)> get;
  // Takes the object read (never null); may throw to refuse it. A component item that throws
  // (it cannot finish loading) is dropped by `adopt` itself and the node is read without it.
  std::function<void(tree&, tsObject*)> adopt;
  // Reads the reference in place of a plain read of `expected` (a record that refuses back
  // references to records read before); may throw.
  std::function<tsObject*(tsArchive&)> read;
};
void set_node_object_binding(NodeObject which, NodeObjectBinding binding);
void reset_node_object_bindings();
const NodeObjectBinding& node_object_binding(NodeObject which);

// Writes the tree below `root` as one object reference (null for none); the tree is not
// changed, also when the write fails. A tree deeper than kMaxSerialTreeDepth throws
// TREE_MALFORMED before anything is written.
void write_tree(tsArchive& ar, const tree* root);
// Reads a tree written by write_tree: null, or a tree owned by the caller whose nodes all came
// from this reference. On any failure every node read is freed and the exception goes on.
// Subtrees the reader drops (an old evaluation's stacked answer) go to `keep_dropped`, which
// must keep them alive while the archive may still refer to them; without it they are freed.
tree* read_tree(tsArchive& ar, const std::function<void(tree*)>& keep_dropped = {});

// The packed solver record of tree schemas 9 (5 bytes) and 14 and 15 (12 bytes, with the
// second word): packs and unpacks the first word's bits 0 to 12.
void pack_solver_options(uint32_t options, int32_t second, uint8_t* out, int size);
uint32_t unpack_solver_options(const uint8_t* in);

// What a name's stored text cannot hold: a control byte anywhere (NAME_CONTROL_BYTE), or, in a
// text that starts as a number (a digit, or a point and a digit), a byte no typed constant
// holds (NUMBER_TEXT_NO_NUMBER). 0 when sound; a reader refuses a name with a fault.
int32_t name_text_fault(const std::string& chars);

// The kind word a node is stored with in a generation.
uint32_t stored_kind_word(const tree& node, uint16_t version);
