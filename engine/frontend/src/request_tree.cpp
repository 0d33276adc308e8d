#include "request_tree.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "pp_error.h"
#include "valuehelpers/value_kinds.h"
#include "values/message_keys.h"

namespace {

constexpr const char* TOKEN_NAMES[] = {"<0>",       "EOF",         "<2>",     "NULL_TREE_LOOKAHEAD",
                                       "LIST",      "BOOL_OP",     "GIVEN",   "PLACEHOLDER",
                                       "UNIT_MODIFY", "DEF",       "GLOBDEF", "EVAL",
                                       "BLOCK_CLOSE", "LAMBDA",    "ID",      "COMPLEX",
                                       "ANY",       "NULL_NODE"};

constexpr const char* COMPARISONS[] = {"-EQUALS", "-lthan", "-LTEQ", "-gthan", "-GTEQ",
                                       "-NOTEQUALS"};
constexpr const char* BLOCK_CLOSES[] = {"Find", "Minimize", "Maximize", "MinErr", "ODESolve",
                                        "PDESolve"};

AnyvalAST* make_node(block_alloc& arena, int32_t type, Anyval* value) {
  auto* node = new (arena) AnyvalAST;
  node->type = type;
  node->value = value;
  return node;
}

AnyvalAST* with_children(AnyvalAST* node, AnyvalAST* first, AnyvalAST* second) {
  node->down = first;
  first->right = second;
  return node;
}

Anyval* list_item(const sAnyval* list, int index) {
  const sCons* c = first_cell(list);
  for (int i = 0; c != nullptr && i < index; ++i) c = c->_tl;
  return c != nullptr ? static_cast<Anyval*>(c->_hd) : nullptr;
}

int list_length(const sAnyval* list) {
  int n = 0;
  for (const sCons* c = first_cell(list); c != nullptr; c = c->_tl) ++n;
  return n;
}

}  // namespace

const char* token_name(int32_t type) {
  if (type < 0 || type >= static_cast<int32_t>(std::size(TOKEN_NAMES))) return "<unknown>";
  return TOKEN_NAMES[type];
}

bool is_list_value(const sAnyval* v) { return is_kind(v, List); }
bool is_identifier_value(const sAnyval* v) { return is_kind(v, Id); }
bool is_number_value(const sAnyval* v) { return is_kind(v, Num); }

const char* base_name(const sAnyval* v) {
  const char* name = identifier_name(v);
  if (name == nullptr) return nullptr;
  if (name[0] != '_' || std::strncmp(name, "_FONT_", 6) != 0) return name;
  const char* p = name + 6;
  // "_FONT_%*d_%n": an optional sign, at least one digit, then "_".
  const char* digits = (*p == '-' || *p == '+') ? p + 1 : p;
  const char* end = digits;
  while (*end >= '0' && *end <= '9') ++end;
  if (end == digits || *end != '_') return name;
  return end + 1;
}

namespace {

// A name's text is the keyword, letter case aside. The first letters first (keywords begin
// with an ASCII letter): most names differ there.
bool names_keyword(const char* name, const char* keyword) {
  const auto folded = [](char c) { return static_cast<unsigned char>(c) | 0x20; };
  return name != nullptr && folded(name[0]) == folded(keyword[0]) && strcasecmp(name, keyword) == 0;
}

}  // namespace

bool is_keyword(const sAnyval* v, const char* keyword) { return names_keyword(base_name(v), keyword); }

bool is_operator(const sAnyval* v, const char* name) { return is_named(v, name); }

const sCons* first_cell(const sAnyval* v) { return is_kind(v, List) ? as<sList>(v)->_list : nullptr; }

int32_t leaf_type(const sAnyval* value, bool legacy) {
  if (is_kind(value, Id)) {
    // Operators begin with "-", keywords with a letter.
    const char* name = identifier_name(value);
    if (name != nullptr && name[0] == '-') {
      for (const char* op : COMPARISONS)
        if (std::strcmp(name, op) == 0) return TOKEN_BOOL_OP;
      return std::strcmp(name, "-lambda") == 0 ? TOKEN_LAMBDA : TOKEN_ID;
    }
    const char* base = base_name(value);
    for (const char* word : BLOCK_CLOSES)
      if (names_keyword(base, word) && !(legacy && std::strcmp(word, "PDESolve") == 0))
        return TOKEN_BLOCK_CLOSE;
    return TOKEN_ID;
  }
  if (is_kind(value, Num)) return TOKEN_COMPLEX;
  return TOKEN_ANY;
}

AnyvalAST* buildValueTree(block_alloc& arena, Anyval* value, bool legacy) {
  if (value == nullptr) throw PPError(keys::P_PNULL_PTR);
  if (is_kind(value, List)) {
    AnyvalAST* node = make_node(arena, TOKEN_LIST, value);
    AnyvalAST** link = &node->down;
    for (const sCons* c = as<sList>(value)->_list; c != nullptr; c = c->_tl) {
      *link = buildValueTree(arena, static_cast<Anyval*>(c->_hd), legacy);
      link = &(*link)->right;
    }
    *link = make_node(arena, TOKEN_NULL_NODE, nullptr);
    return node;
  }
  if (is_keyword(value, "Given")) return make_node(arena, TOKEN_GIVEN, nullptr);
  return make_node(arena, leaf_type(value, legacy), value);
}

AnyvalAST* buildRequestTree(block_alloc& arena, const sceComputeRequest* request, bool legacy) {
  if (request == nullptr) return nullptr;
  switch (request->_compute_request_type) {
    case _Eval: {
      auto* v = static_cast<Anyval*>(request->_anyval);
      if (v == nullptr) return nullptr;
      const Anyval* head = list_item(v, 0);
      const int n = list_length(v);
      if (n == 3 && (is_operator(head, "-DEFINE") || is_operator(head, "-GLOBEQ")))
        return with_children(
            make_node(arena, is_operator(head, "-DEFINE") ? TOKEN_DEF : TOKEN_GLOBDEF, nullptr),
            buildValueTree(arena, list_item(v, 1), legacy),
            buildValueTree(arena, list_item(v, 2), legacy));
      if (n == 2 && is_operator(head, "-EVAL")) {
        AnyvalAST* node = make_node(arena, TOKEN_EVAL, nullptr);
        node->down = buildValueTree(arena, list_item(v, 1), legacy);
        return node;
      }
      return buildValueTree(arena, v, legacy);
    }
    case _Define: {
      const sDefn* d = request->_defn;
      if (d == nullptr) return nullptr;
      return with_children(make_node(arena, TOKEN_DEF, nullptr),
                           buildValueTree(arena, static_cast<Anyval*>(d->_lhs), legacy),
                           buildValueTree(arena, static_cast<Anyval*>(d->_source_value), legacy));
    }
    case _unit_modify:
      return request->_unit_value != nullptr ? make_node(arena, TOKEN_UNIT_MODIFY, nullptr)
                                             : nullptr;
    case _Placeholder:
      return make_node(arena, TOKEN_PLACEHOLDER, nullptr);
    default:
      return nullptr;
  }
}
