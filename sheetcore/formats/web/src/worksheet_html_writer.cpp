#include "web/worksheet_html_writer.h"

#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"

WorksheetHtmlWriter::WorksheetHtmlWriter(HTMLFileStream& out, docDocument* doc,
                                         const htmlExportOptions& options, bool no_alignment,
                                         int page_width)
    : HTMLWriter(out, doc != nullptr ? doc->guiservice() : nullptr, options, no_alignment,
                 page_width),
      output_(out),
      formats_(output_, doc, !options.plain) {}

void WorksheetHtmlWriter::take_page_format() const {
  HtmlFormatWriter::FormatState& s = formats_.format_state();
  s.colour = current_.color, s.face = current_.face, s.size = current_.size;
  s.bold = current_.bold, s.italic = current_.italic, s.underline = current_.underline;
  s.strike = current_.strike, s.script = current_.script;
  s.span_class = span_class_;
}

int WorksheetHtmlWriter::write_escaped(const char* text, size_t length) {
  return formats_.write_escaped(text, length);
}

void WorksheetHtmlWriter::write_document_attributes(docDocument*) {
  formats_.write_document_attributes();
}

void WorksheetHtmlWriter::write_region_attributes(docRegion* region) {
  if (region == nullptr) return;
  if (plain()) {
    HTMLWriter::write_region_attributes(region);
    return;
  }
  formats_.write_region_attributes(*region);
}

void WorksheetHtmlWriter::write_style_rule(const std::string& class_name, const std::string& color,
                                           const std::string& face, int size, int bold,
                                           int italic, int underline, int strike, int script,
                                           int left, int first, int right, int alignment) {
  formats_.write_style_rule(class_name, color, face, size, bold, italic, underline, strike,
                            script, left, first, right, alignment);
}

void WorksheetHtmlWriter::begin_paragraph(const std::string& style_name, int left, int right,
                                          int spec, int spec_by, int alignment, int bullet,
                                          TextStyle* style) {
  take_page_format();
  formats_.begin_paragraph(style_name.empty() ? nullptr : style_name.c_str(), left, right, spec,
                           spec_by, alignment, bullet, style);
  const HtmlFormatWriter::FormatState& s = formats_.format_state();
  current_ = HtmlTextFormat{s.colour, s.face, s.size, s.bold, s.italic, s.underline, s.strike,
                            s.script};
  span_class_ = s.span_class;
}

int WorksheetHtmlWriter::format_differs(const HtmlTextFormat& f) const {
  take_page_format();
  return formats_.format_differs(f.color, f.face, f.size, f.bold, f.italic, f.underline,
                                 f.strike, f.script);
}

void WorksheetHtmlWriter::begin_format(const HtmlTextFormat& f) {
  take_page_format();
  formats_.begin_format(f.color, f.face, f.size, f.bold, f.italic, f.underline, f.strike,
                        f.script);
}

void WorksheetHtmlWriter::end_format(const HtmlTextFormat& f) {
  take_page_format();
  formats_.end_format(f.color, f.face, f.size, f.bold, f.italic, f.underline, f.strike,
                      f.script);
}
