// Symbolic keywords and the bridge's exported helpers (the worksheet core, the MathML
// translation and the engine pack link them). The keyword set is the one the kernel reports
// when the first symbolic engine starts; until then only "dead_series" is a keyword.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// The keyword text of an identifier's name or of a string's or symbolic expression's text
// (a leading font tag "_FONT_<n>_" skipped), or null when it names no keyword. The text
// points into the value and lives as long as it.
const char* keyword_name(Anyval* value);

// Fills the keyword set from the kernel (starting it) unless it is filled already; false when
// the kernel cannot give it. For callers that tell keywords apart before the first symbolic
// request, as the worksheet's translation of keyword expressions does.
bool load_keywords(ItsAllocator* gc);

// The items of a keyword list flattened: a list whose first item is a keyword or a
// comparison operator is spliced in place (x=0 becomes -EQUALS, x, 0), built-in functions
// become identifiers of their names, a leading -TREE_LIST_OP or -TREE_SEQUENCE_OP is
// skipped. New cells, shared values; null for an empty chain.
Cons* flatten_keyword_list(ItsAllocator* gc, Cons* items);

// The kernel's infix text of a comparison operator ("<", ">", ">=", "<=", "=", "<>"),
// named by an identifier, a string or a symbolic expression; null for anything else.
const char* translate_as_infix_binary(Anyval* value);

// An S-expression that makes the engine produce the kernel text of `value` in quotes
// ("'text'", or the text alone when r is true); a value that needs no quoting itself.
Anyval* maple_quote(ItsAllocator* gc, Anyval* value, bool r);

// Empties the keyword set (the library shuts down); later tests find only "dead_series".
void zedorevo_free_globals();
