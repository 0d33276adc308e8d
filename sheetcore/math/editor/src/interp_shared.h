// Helpers the interpreter's files share.
#pragma once

#include <cstdint>

#include "sheetmath/editor_services.h"

class tree;

// The internal assertion service with the condition text.
void eq_assert(const char* condition);
// Name characters: typing them continues a name.
bool is_name_char(int code);
// The node type a key inserts (with its group bits), 0 when it inserts no operator.
uint32_t code_node_type(int code);
// Whether the node is a whole-equation form (with definitions: also DEFINE and GLOBEQ).
bool is_whole_equation_form(const tree* t, bool with_definitions);
// Whether n lies in (or is) below.
bool lies_in(const tree* n, const tree* below);
// The root's compile flag (an int of the EROOT node).
bool compile_flag(const tree* root);
// The message of a key in an error box (none while a legacy worksheet is read) and on the
// status line.
void eq_error_box(const char* key);
void eq_status_line(const char* key);
