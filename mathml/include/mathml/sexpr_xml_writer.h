// S-expression trees written as indented XML: (tag child ...) or ((tag name value ...) child
// ...) is an element, Id, Str, Num and BigComplex leaves are texts. Knows no MathML.
#pragma once

#include <string>

#include "mathml/indent_writer.h"
#include "values/views.h"

namespace mathml {

// Writes one value; twice escapes every text and attribute value once more. Throws
// MathMLError "Anyval-to-XML error" for a leaf of another kind, an empty element form, an
// attribute without a value, a tag or attribute name that is no XML name, or a text with a
// control character; "value nested too deeply" past MAX_NESTING.
void write_xml(const sAnyval* value, IndentWriter& w, bool twice);

// The text of a leaf: an identifier's name, a string between single quotes, a number's real
// part written so that it reads back as the same double, a big number's real digits.
std::string atom_text(const sAnyval* value);

}  // namespace mathml
