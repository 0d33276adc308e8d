// The character-entity tables of the MathML reader and writer: entity name to replacement
// text (the reader) and replacement text to entity name (the writer's escaping). A replacement
// is a plain character or a Symbol-font character written as a backslash and its byte.
#pragma once

#include <string>
#include <string_view>

namespace mathml {

// The replacement text of an entity name (exact, case-sensitive), or null.
const std::string* lookup_entity_text(std::string_view name);
// The entity name of a replacement text, or null.
const std::string* lookup_entity_name(std::string_view text);

// Number of names and of texts in the tables (108 and 111).
size_t entity_name_count();
size_t entity_text_count();

// Tests: builds both tables afresh from the rows.
void reset_entity_tables();

// The text with every character (or backslash pair) that has an entity name written as a
// reference to it ("x<y" gives "x&lt;y", backslash-a gives "&alpha;").
std::string entity_escape(std::string_view text);
// entity_escape, but a Symbol-font character (backslash pair) as a numeric reference to the
// Unicode character the font draws ("\\d" gives "&#948;"): pages shown by browsers know only
// some of the entity names.
std::string display_escape(std::string_view text);
// entity_escape once, and once more when twice is set.
std::string escape_text(std::string_view text, bool twice);

}  // namespace mathml
