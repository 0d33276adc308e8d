// What a typed key inserts: the key-to-operator table, sticky operators and the node a key makes.
#include <array>

#include "app/sheet_core.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/op_behavior.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int kImpliedTimes = -316;
// Rows whose node type the operator registry gives carry their kind with this bit.
constexpr uint32_t kRegistry = 0x80000000u;

struct KeyRow {
  int code;
  uint32_t type;
  int surface_kind;  // the 3-D plot kind a SURFACE row sets, else 0
};

// Kinds above 70 (PROGRAM and on) come from the operator registry at each call.
constexpr KeyRow kKeyRows[] = {
    {'!', nw::FACTORIAL, 0},       {'"', nw::CONJUGATE, 0},     {'#', nw::PROD, 0},
    {'$', nw::SUM, 0},             {'&', nw::INTEGRAL, 0},      {'(', nw::LPAREN, 0},
    {')', nw::NCLOSE, 0},          {'*', nw::TIMES, 0},         {'+', nw::PLUS, 0},
    {',', nw::SEQUENCE, 0},        {'-', nw::MINUS, 0},         {'/', nw::DIVIDE, 0},
    {':', nw::DEFINE, 0},          {';', nw::RANGE, 0},         {'<', nw::LTHAN, 0},
    {'=', nw::COMPUTE, 0},         {'>', nw::GTHAN, 0},         {'?', nw::DERIVATIVE, 0},
    {'@', nw::PLOT, 0},            {'[', nw::SUBSCRIPT, 0},     {'\\', nw::SQRT, 0},
    {']', kRegistry | nk::PROGRAM, 0},         {-288, kRegistry | nk::PROGRAM, 0},      {'^', nw::POWER, 0},
    {'{', kRegistry | nk::LOCAL_ASSIGN, 0},    {-289, kRegistry | nk::LOCAL_ASSIGN, 0}, {'|', nw::ABSVAL, 0},
    {'}', kRegistry | nk::IFTHEN, 0},          {-290, kRegistry | nk::IFTHEN, 0},       {'~', nw::GLOBEQ, 0},
    {242, nw::GTEQ, 0},            {-238, nw::GTEQ, 0},         {243, nw::LTEQ, 0},
    {-239, nw::LTEQ, 0},           {247, nw::EQUALS, 0},        {-236, nw::EQUALS, 0},
    {-237, nw::NOTEQUALS, 0},      {-240, nw::VECTORIZE, 0},    {-241, nw::CROSSPROD, 0},
    {-242, nw::TRANSPOSE, 0},      {-243, nw::MATCOL, 0},       {-244, nw::SIGMASUM, 0},
    {-250, nw::EQNSPLIT, 0},       {-258, nw::SURFACE, 4},      {-259, nw::SKETCH, 0},
    {-275, nw::NTH_DERIVATIVE, 0}, {-276, nw::SOLVE, 0},        {-277, nw::VBINDSUM, 0},
    {-278, nw::VBINDPROD, 0},      {-280, nw::SURFACE, 3},      {-281, nw::INDEFINTG, 0},
    {-282, nw::LIMIT, 0},          {-283, nw::LIMITPLUS, 0},    {-284, nw::LIMITMIN, 0},
    {-285, nw::SURFACE, 5},        {-286, nw::SURFACE, 6},      {-287, nw::SURFACE, 7},
    {-291, kRegistry | nk::WHILE, 0},          {-294, kRegistry | nk::BREAK, 0},        {-295, kRegistry | nk::RETURN, 0},
    {-296, kRegistry | nk::ELSE, 0},           {-297, kRegistry | nk::FOR, 0},          {-298, kRegistry | nk::NTHROOT, 0},
    {-299, kRegistry | nk::PREFIX, 0},         {-300, kRegistry | nk::POSTFIX, 0},      {-301, kRegistry | nk::INFIX, 0},
    {-302, kRegistry | nk::TREE_INFIX, 0},     {-303, kRegistry | nk::CHEMELEM, 0},     {-304, kRegistry | nk::VEXO, 0},
    {-306, kRegistry | nk::KRONECKER, 0},      {-307, kRegistry | nk::LAMBDA, 0},       {-308, kRegistry | nk::LIST, 0},
    {-309, kRegistry | nk::ONERROR, 0},        {-310, kRegistry | nk::CONTINUE, 0},     {-311, kRegistry | nk::IDIVIDE, 0},
    {-312, kRegistry | nk::AND, 0},            {-313, kRegistry | nk::OR, 0},           {-314, kRegistry | nk::NOT, 0},
    {-315, kRegistry | nk::XOR, 0},            {kImpliedTimes, nw::TIMES, 0}, {-317, kRegistry | nk::MIXEDNUM, 0},
};

int surface_kind_ = 0;

// The sticky operator codes below 71 and whether each starts out sticky.
struct StickyRow {
  int code;
  bool initially;
};
constexpr StickyRow kStickyRows[] = {
    {nk::SQRT, true}, {nk::ABSVAL, true}, {nk::DIVIDE, false}, {nk::INTEGRAL, true},
    {nk::VBINDSUM, true}, {nk::VBINDPROD, true}, {nk::NTH_DERIVATIVE, true}, {nk::LIMIT, true},
    {nk::LIMITPLUS, true}, {nk::LIMITMIN, true}, {nk::MATCOL, false}, {nk::SUBSCRIPT, false},
    {nk::POWER, false}, {nk::INDEFINTG, true},
};

// {sticky, initially sticky} of an operator code.
std::pair<bool, bool> stickiness(uint32_t type) {
  const int code = static_cast<int>(type & 0x7F);
  if (code >= 71) {
    const OpBehavior* b = op_behavior_for_kind(code > 100 ? nk::PROGRAM : code);
    if (b == nullptr) return {false, false};
    return {b->sticky() != 0, b->initially_sticky() != 0};
  }
  for (const StickyRow& row : kStickyRows)
    if (row.code == code) return {true, row.initially};
  return {false, false};
}

}  // namespace

int pending_surface_kind() { return surface_kind_; }
void reset_pending_surface_kind() { surface_kind_ = 0; }
void set_implied_multiply(bool on) { theDll().SetImpliedMultiply(on ? 1 : 0); }

int is_op_sticky(uint32_t type) { return stickiness(type).first ? 1 : 0; }
int is_op_initially_sticky(uint32_t type) { return stickiness(type).second ? 1 : 0; }

void clear_sticky_type(tree* node) {
  if (node != nullptr && is_op_sticky(node->type)) node->type &= ~STICKY_MASK;
}

uint32_t keycode_to_node_type(int code) {
  for (const KeyRow& row : kKeyRows) {
    if (row.code != code) continue;
    uint32_t type = row.type;
    if (type & kRegistry) {
      const OpBehavior* b = op_behavior_for_kind(type & KIND_MASK);
      if (b == nullptr) return nw::NULLO;
      type = b->word();
    }
    if (code == kImpliedTimes && theDll().GetImpliedMultiply() == 0) return nw::OPHOLDER;
    if (row.surface_kind != 0) surface_kind_ = row.surface_kind;
    if (is_op_initially_sticky(type)) type |= STICKY_CLOSED;
    return type;
  }
  return nw::NULLO;
}

tree* eqRegion::makenode(int code) {
  const uint32_t type = keycode_to_node_type(code);
  if (type == nw::NULLO) return nullptr;
  tree* node = buynode(type);
  if (node == nullptr) return nullptr;
  if ((type & NTYPE_MASK) == nw::MIXEDNUM) {
    tree* bind = buynode_with_placeholders(nw::BIND);
    if (bind == nullptr) {
      sellnode(node);
      return nullptr;
    }
    node->hangRight(bind);
  }
  return node;
}
