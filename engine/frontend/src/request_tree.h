// Request trees: a compute request's S-expression as a typed tree, one node per value, which
// the request walker parses. Nodes live in the request arena and die with it; the values they
// point to belong to the request and the collector.
#pragma once

#include <cstdint>

#include "pp_error.h"
#include "front_end_build.h"
#include "request_arena.h"
#include "values/views.h"

// Node types (the token types of the request grammar).
enum RequestTokenType : int32_t {
  TOKEN_LIST = 4,         // a list; children: the elements, then one NULL_NODE
  TOKEN_BOOL_OP = 5,      // -EQUALS -lthan -LTEQ -gthan -GTEQ -NOTEQUALS
  TOKEN_GIVEN = 6,        // an identifier whose base name is Given (any case)
  TOKEN_PLACEHOLDER = 7,  // a placeholder request
  TOKEN_UNIT_MODIFY = 8,  // a unit-modification request
  TOKEN_DEF = 9,          // a definition: left side, right side
  TOKEN_GLOBDEF = 10,     // a global definition: left side, right side
  TOKEN_EVAL = 11,        // an evaluation: its expression
  TOKEN_BLOCK_CLOSE = 12, // Find Minimize Maximize MinErr ODESolve PDESolve (any case)
  TOKEN_LAMBDA = 13,      // the identifier -lambda
  TOKEN_ID = 14,          // any other identifier
  TOKEN_COMPLEX = 15,     // a number
  TOKEN_ANY = 16,         // any other value
  TOKEN_NULL_NODE = 17,   // the end of a list's children
};

// The token's name ("LIST", "BOOL_OP" ...), for messages.
const char* token_name(int32_t type);

// A tree node: its type, the value it stands for (null for the structural types) and the
// first-child and next-sibling links.
struct AnyvalAST {
  int32_t type = 0;
  Anyval* value = nullptr;
  AnyvalAST* down = nullptr;
  AnyvalAST* right = nullptr;

  static void* operator new(size_t bytes, block_alloc& arena) { return arena.allocate(bytes); }
  static void operator delete(void*, block_alloc&) {}
};

// The tree of a request, or null for a request of no known kind or without its payload.
// Throws PPError "PPnullPtr" for a null value inside it.
AnyvalAST* buildRequestTree(block_alloc& arena, const sceComputeRequest* request,
                            bool legacy = kLegacyFrontEnd);
// The tree of a value; throws PPError "PPnullPtr" for a null value.
AnyvalAST* buildValueTree(block_alloc& arena, Anyval* value, bool legacy = kLegacyFrontEnd);
// The token type of a value as a leaf (identifiers, numbers, anything else).
int32_t leaf_type(const sAnyval* value, bool legacy = kLegacyFrontEnd);

// ---- Value tests shared with the request processor ----

bool is_list_value(const sAnyval* v);
bool is_identifier_value(const sAnyval* v);
bool is_number_value(const sAnyval* v);
// The identifier's name without a leading font tag "_FONT_<digits>_"; null for a value that
// is no identifier.
const char* base_name(const sAnyval* v);
// The base name equals the keyword, ignoring case.
bool is_keyword(const sAnyval* v, const char* keyword);
// The whole name equals the operator name exactly.
bool is_operator(const sAnyval* v, const char* name);
// The first cell of a list; null for a value that is no list.
const sCons* first_cell(const sAnyval* v);
