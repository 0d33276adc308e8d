// An equation's MathML forms through the MathML translator, and the web-page texts that carry
// them. Every text written into an attribute value is escaped.
#pragma once

#include <iosfwd>
#include <string>

struct Anyval;
struct ITsxComponent;
class eqRegion;

// The expression below the root as an engine value in content form; null when it does not
// translate or the document has no engine.
Anyval* expression_value(eqRegion& region);
// The translator's content (flags 0x2A) and presentation (with the engine's unit system)
// MathML of the value, in the document engine's allocator; null on a failure result. The
// presentation text goes into an attribute value (flags 0x09: its texts escaped once more) or,
// with `for_attribute` clear, straight into the page (flags 0x01).
Anyval* get_content_mathml(eqRegion& region, ITsxComponent* translator, Anyval* value);
Anyval* get_presentation_mathml(eqRegion& region, ITsxComponent* translator, Anyval* value,
                                bool for_attribute = true);

// The editable web form of an expression; each form takes the next number of the process.
void emit_mathml_edit_region(const char* expression, std::ostream& out);
void reset_html_sequence_no();
// Presentation MathML for a page: renderer 0 wraps it in the embedded-object markup sized by
// the region's box and the "MML_SCALE_X"/"MML_SCALE_Y" preferences; any other renderer takes
// the text as it is.
void emit_presentation_region(eqRegion& region, int renderer, const char* mathml, bool unused, std::ostream& out);

// The text as an XML attribute value.
std::string attribute_text(const char* text);
