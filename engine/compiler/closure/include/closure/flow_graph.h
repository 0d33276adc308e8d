// The flow-graph optimiser of one lambda: the flattened body split into basic blocks, numbered
// in reverse postorder, with liveness, reaching definitions, dominators and natural loops on
// bit sets; loop-invariant computations move into loop preheaders (value_graph.h), and the body
// is regenerated from the blocks. All records live in the compile arena.
#pragma once

#include <cstdint>

#include "closure/asn.h"

struct value_graph;
struct natural_loop;
struct flow_graph;

// A set of small integers over arena words; up to 32 members without an array.
struct bit_set {
  uint32_t* words = nullptr;  // null: `single` holds bits 0-31
  int32_t count = 0;          // words in the array
  uint32_t single = 0;

  int32_t word_count() const { return words != nullptr ? count : 1; }
  uint32_t word(int32_t k) const;
  void set_word(int32_t k, uint32_t bits);  // grows as needed
  bool test(int32_t i) const;
  void set(int32_t i);
  void clear();
  // All ones in `n` words.
  void fill(int32_t n);
  // this = other; answers whether anything changed.
  bool assign(const bit_set& other);
  bool equals(const bit_set& other) const;
  // True when every member of this is in other.
  bool subset_of(const bit_set& other) const;
};

struct basic_block {
  flow_graph* graph = nullptr;
  plain_list<asn_label>* labels = nullptr;  // leading labels; the first names the block
  asn_body* first = nullptr;                // its statements
  asn_body* last = nullptr;
  asn_label_ref* target_ref = nullptr;  // the label its final control statement jumps to
  basic_block* next = nullptr;          // textual successor
  basic_block* target = nullptr;        // block of the target label
  plain_list<basic_block>* predecessors = nullptr;
  uint8_t branch_target = 0;
  uint8_t exit = 0;  // ends the body
  int32_t number = -1;
  value_graph* values = nullptr;
  bit_set in, out, dominators, use, def, generated, killed;

  void append(asn* statement);
};

struct natural_loop {
  basic_block* preheader = nullptr;
  basic_block* header = nullptr;
  basic_block* tail = nullptr;
  plain_list<natural_loop>* children = nullptr;
  plain_list<basic_block>* blocks = nullptr;
  bit_set block_set, exit_set, candidate_set;
};

struct flow_graph {
  asn_lambda* lambda = nullptr;
  basic_block* entry = nullptr;
  basic_block* exit = nullptr;
  plain_list<basic_block>* blocks = nullptr;  // reachable blocks in reverse postorder
  int32_t block_count = 0;
  natural_loop* root = nullptr;
  plain_list<asn_variable>* variables = nullptr;  // by data-flow index
  int32_t variable_count = 0;
  asn_varlist* captured = nullptr;
  bit_set exit_live;
  plain_list<dag_variable_node>* definitions = nullptr;
  int32_t definition_count = 0;
  dag_variable_node** incoming = nullptr;  // the values on entry, by data-flow index
  int32_t numbering = 0;
};

// The whole optimiser: a new lambda with the regenerated body; asks for another round when
// code moved. Throws "up" when regeneration gives no body, "no label" for a control statement
// that is no application.
asn_lambda* optimize_lambda(asn_lambda* lambda);

flow_graph* build_flow_graph(asn_lambda* lambda);
basic_block* build_blocks(flow_graph* graph, asn_body* statements);
void number_blocks(flow_graph* graph);
void build_value_graphs(flow_graph* graph);
void compute_liveness(flow_graph* graph);
void compute_reaching_definitions(flow_graph* graph);
void compute_dominators(flow_graph* graph);
// Null when there is no retreating edge (no loop); else the graph, its loops processed.
flow_graph* find_loops(flow_graph* graph);
asn* emit_flow_graph(flow_graph* graph);

// A control statement: an application (or the definition of one) whose callee is a control
// operator; unconditional for `branch` and `return`. The application, else null.
asn_apply* control_application(asn* statement);
bool unconditional_control(asn_apply* app);
