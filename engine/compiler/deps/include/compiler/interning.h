// Interning of the closure compiler's identifiers: one process-wide table gives exactly one
// asn_identifier a text (identifiers and their names live in collectable memory; the table
// keeps them reachable). The table only grows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "closure/asn.h"

// The identifier of the text, made (with a copy of the text) on first use.
asn_identifier* intern_identifier(const char* text);

// The interned identifier named by the first two characters of the prefix followed by the
// fresh-name counter in base 13 (digits 0-9, a, b, c); the counter then counts up.
asn_identifier* fresh_identifier(const char* prefix);

// The fresh-name counter: 0 at the start of every compilation.
void reset_fresh_names();

// Tests: the number of interned identifiers.
size_t interned_count();
