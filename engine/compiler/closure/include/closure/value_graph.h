// Value numbering of one basic block: a graph of value nodes in which equal computations on
// equal operands are one node and assignments attach names to values. The same nodes answer the
// loop-invariance questions of invariant motion, and the block's code is regenerated from them.
#pragma once

#include <cstdint>

#include "closure/asn.h"
#include "closure/flow_graph.h"

enum class dag_kind : uint8_t { literal, variable, var_leaf, compute };

struct dag_compute_node;
struct dag_var_leaf_node;

struct dag_node {
  dag_kind kind;
  int32_t id = 0;
  int32_t bucket = -1;
  int32_t refs = 0;  // uses as an operand or name attachment
  natural_loop* asked = nullptr;       // the loop last asked about
  natural_loop* invariant_for = nullptr;  // the loop it was found invariant in
  natural_loop* moved = nullptr;       // the loop into whose preheader it moved
  basic_block* block = nullptr;
  asn* node = nullptr;  // the closure node it stands for
  plain_list<dag_variable_node>* names = nullptr;  // variables holding this value now
  asn_variable* result = nullptr;                  // chosen during regeneration

  explicit dag_node(dag_kind k) : kind(k) {}
  dag_compute_node* as_compute();
  dag_var_leaf_node* as_var_leaf();
  dag_variable_node* as_variable_node();
  bool is_token() const { return kind != dag_kind::compute; }
  basic_block* effective_block() const;
};

// A variable's name in a block.
struct dag_variable_node : dag_node {
  dag_variable_node() : dag_node(dag_kind::variable) {}
  dag_node* current = nullptr;  // the value the variable holds at this point of the block
  dag_var_leaf_node* entry_leaf = nullptr;
  int32_t definition_index = -1;
  asn_variable* variable() const { return static_cast<asn_variable*>(node); }
};

// A variable's value on entry to the block.
struct dag_var_leaf_node : dag_node {
  dag_var_leaf_node() : dag_node(dag_kind::var_leaf) {}
  dag_variable_node* name = nullptr;
  plain_list<dag_variable_node>* reaching = nullptr;  // definitions reaching the block entry
};

struct dag_compute_node : dag_node {
  dag_compute_node() : dag_node(dag_kind::compute) {}
  dag_node* callee = nullptr;
  plain_list<dag_node>* operands = nullptr;  // in argument order
  uint8_t vectorized = 0;
};

struct value_graph {
  basic_block* block = nullptr;
  plain_list<dag_var_leaf_node>* entry_leaves = nullptr;
  asn_varlist* closure_captured = nullptr;
  plain_list<dag_variable_node>* assigned = nullptr;
  plain_list<dag_node>* statements = nullptr;  // newest first
  dag_node* final = nullptr;
  plain_list<dag_variable_node>* live_out = nullptr;
  plain_list<dag_node>** table = nullptr;  // 256 buckets while the graph is built
  plain_list<asn>* code = nullptr;  // regenerated statements, newest first
  int32_t counter = 0;
};

value_graph* build_value_graph(basic_block* block, asn_body* statements, bool exit);
bool invariant_in(dag_node* node, natural_loop* loop);
void move_to(dag_node* node, natural_loop* loop);
void hoist_from(natural_loop* loop, basic_block* block);
void generate_block(value_graph* graph);
asn* place_block_code(basic_block* block, asn* rest);

// The closure node of the value a definition assigns.
asn* defined_value(dag_variable_node* definition);

// Hashes of atomic nodes (-1: not hashed) and of computations over operands.
int32_t token_hash(asn* node);
int32_t computation_hash(const plain_list<dag_node>* operands);
