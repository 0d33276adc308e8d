// What the rest of the system asks of a tree beyond its structure: whether it can be written in
// an older worksheet format, precedence repair before a tree is sent, a total order on trees,
// alternative display codes, the node commands of context menus, hosted-item questions and
// script levels. Every walk here is iterative: trees of any depth are handled.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

class tree;
class dspIC;

// The node below SERROR and NERROR wrappers, following their right operands.
tree* skip_error_wrappers(tree* node);

// Format generations: 1 when the tree holds a node that the named generation introduced (so
// the tree cannot be written in the generation before it); 0 for a null tree.
int TreeHas70OnlyNode(const tree* t);
int TreeHas80OnlyNode(const tree* t);
int TreeHas90OnlyNode(const tree* t);
int TreeHas10OnlyNode(const tree* t);
// 1 when the node's hosted item is of the class the ProgID names.
int TreeHasComponent(const tree* t, const char* prog_id);

// The class id of a GUI node's hosted item; false when it has none (or no embedded object).
// Hosted items answer through this query; without one no node hosts anything.
using HostedClassQuery = std::function<bool(const tree* gui, std::array<uint8_t, 16>& class_id)>;
// The hosted item's input and output counts; false when there is no item.
using HostedPortsQuery = std::function<bool(const tree* gui, int& inputs, int& outputs)>;
void set_hosted_item_queries(HostedClassQuery class_query, HostedPortsQuery ports_query);
void reset_hosted_item_queries();
bool hosted_item_ports(const tree* gui, int& inputs, int& outputs);

// Inputs and outputs of a component node (kind 94): 0 for a hidden side, the element count of
// a matrix of ports, else 1.
int component_inputs_count(const tree* component);
int component_outputs_count(const tree* component);
bool component_has_many_ports(const tree* component);

// Rotates nodes until no TIMES or FACTORIAL has a PLUS or MINUS operand and no MINUS has a
// MINUS right operand; the new top node. Stops after a bounded number of passes.
tree* precedence_repair(tree* top);
// The pass cap of precedence_repair for a tree of `nodes` nodes.
long precedence_repair_pass_cap(long nodes);
// The equation audit's repair of one node (a `visit` callback): a PLUS or MINUS operand of a
// TIMES or FACTORIAL of higher precedence gets a closed PARENS between them; 1 when it did
// (0 also when the node could not be made).
int parenthesize_loose_operand(tree* node);
// The bracket an earlier layout put round the operand of an n-th derivative, range sum or
// range product (`node`) without any group bits, closed: the translation takes a parenthesis
// that is not closed for one the user left open. One the user left open (waiting for its
// closing) stays open. 1 when it closed one.
int close_operand_bracket(tree* node);

// The order of ordered maps keyed by trees: null first, then kind index, NAME texts as
// unsigned bytes, other kinds by right then left operands.
bool tree_order_less(const tree* a, const tree* b);
struct TreeOrderLess {
  bool operator()(const tree* a, const tree* b) const { return tree_order_less(a, b); }
};

// Alternative display code (bits 19-21): codes 1-7 are stored, any other clears them.
void SetAltAttributes(tree* t, int code);
// Code 0 on the node and below it (left while the type has a left operand, right likewise).
void ClearCustomOperatorBits(tree* t);

// Command state object of notification code -1.
class CmdUI {
 public:
  virtual ~CmdUI() = default;
  virtual void Enable(int on) = 0;
};
// The node's answer to a context-menu command (code 0) or its state query (code -1): 1 handled.
int tree_command(tree* t, uint32_t id, int code, void* extra);

// The character position at which an implied multiplication splits a NAME (0: none); with
// `number_test` 1 for a plain number or "\p", else 0.
int can_insert_mul(const tree* name, int number_test);

// The GUI node of a component or answer (or the node itself when it is one), or null.
tree* GetGuiNode(tree* t);
// 1 with the counts; a GUI node answers through its hosted item (0 without one).
int GetNumInputsOutputs(const tree* t, int& inputs, int& outputs);

// Adds the script levels at which a node is drawn to `count` (stops above 1).
void script_level_count(const dspIC& context, const tree* node, int& count, bool skip);

// 1 when the node is the one the region's error wrapper blames, or lies below it.
int node_in_error_subexpression(tree* node);
