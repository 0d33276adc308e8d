#include "mathml/content_writer.h"

#include <sstream>

#include "mathml/sexpr_xml_writer.h"
#include "mathml/translation_passes.h"

namespace mathml {

std::string write_content_mathml(ItsAllocator* gc, Anyval* value, int flags) {
  Anyval* v = encode_literals(gc, value);
  if (flags & UNITS_FLAG) v = units_pass(gc, v);
  if (flags & WRITER_COMPUTE_FLAG) v = compute_pass(gc, v, 0);
  v = content_pass(gc, v, 0);
  std::ostringstream text;
  IndentWriter writer(text);
  write_xml(v, writer, (flags & ESCAPE_FLAG) != 0);
  return text.str();
}

}  // namespace mathml
