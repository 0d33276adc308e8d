// Text runs on a page through the format writer.
#include "htmlwriter/html_writer.h"
#include "sheetcore/region.h"

void HTMLWriter::write_region_attributes(docRegion* region) {
  if (region != nullptr) format_.write_region_attributes(*region);
}

void HTMLWriter::write_formatted_text(const char* text, size_t length, const HtmlTextFormat& f) {
  const bool symbol = format_.is_symbol_face(f.face != 0 ? f.face : format_.format_state().face);
  if (format_.format_differs(f.color, f.face, f.size, f.bold, f.italic, f.underline, f.strike, f.script) != 0) {
    format_.begin_format(f.color, f.face, f.size, f.bold, f.italic, f.underline, f.strike, f.script);
    format_.write_escaped(text, length, symbol);
    format_.end_format(f.color, f.face, f.size, f.bold, f.italic, f.underline, f.strike, f.script);
  } else {
    format_.write_escaped(text, length, symbol);
  }
}

void HTMLWriter::close_text_format() {
  const HtmlFormatWriter::FormatState& s = format_.format_state();
  if (!s.span_class.empty()) {
    write_direct("</span>\n");
    return;
  }
  std::string text;
  if (s.script == 1) text += "</sub>";
  if (s.script == 2) text += "</sup>";
  if (s.underline == 1) text += "</u>";
  if (s.italic == 1) text += "</i>";
  if (s.bold == 1) text += "</b>";
  if (s.face != 0 || s.size != 0 || s.colour != 0) text += "</font>";
  write_direct(text + "\n");
}
