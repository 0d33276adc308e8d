// Text runs on a page: paragraph and character formats and the escaping of page text.
#include "htmlexport/html_writer.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region.h"
#include "sheetcore/text_state.h"
#include "textdata/text_style.h"

namespace {

const char* script_tag(int script) { return script == 1 ? "sub" : script == 2 ? "sup" : nullptr; }

// Whether a given value (not `unset`) differs from the state's.
bool differs(int given, int state, int unset) { return given != unset && given != state; }

}  // namespace

void HTMLWriter::reset_format_state() {
  current_ = HtmlTextFormat{};
  span_class_.clear();
}

int HTMLWriter::write_escaped(const char* text, size_t length) {
  if (text == nullptr) return 0;
  std::string out;
  out.reserve(length);
  bool after_break = false;
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (c == ' ' && after_break) {
      out += "&nbsp;";
      continue;
    }
    after_break = false;
    switch (c) {
      case '\t': out += "&#09;"; break;
      case '\n':
      case '\r':
        out += "<br>";
        after_break = true;
        break;
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  out_.make_room(out.size());
  out_.add(out);
  return 0;
}

std::string HTMLWriter::paragraph_markup(bool closing) const {
  const std::string face = face_text(current_.face);
  const std::string color = color_text(current_.color);
  std::string font;
  if (!face.empty()) font += "face=\"" + html_escape_attribute(face) + "\" ";
  if (current_.size > 0) font += "size=\"" + std::to_string(html_font_size(current_.size)) + "\" ";
  if (!color.empty()) font += "color=\"" + color + "\" ";
  const char* tag = script_tag(current_.script);
  std::string text;
  if (!closing) {
    if (!font.empty()) text += "<font " + font + ">";
    if (current_.bold == 1) text += "<b>";
    if (current_.italic == 1) text += "<i>";
    if (current_.underline == 1) text += "<u>";
    if (tag != nullptr) text += std::string("<") + tag + ">";
  } else {
    if (tag != nullptr) text += std::string("</") + tag + ">";
    if (current_.underline == 1) text += "</u>";
    if (current_.italic == 1) text += "</i>";
    if (current_.bold == 1) text += "</b>";
    if (!font.empty()) text += "</font>";
  }
  return text;
}

void HTMLWriter::write_document_attributes(docDocument*) {}

void HTMLWriter::write_region_attributes(docRegion* region) {
  if (region != nullptr && region->region_type() == 0) write_direct("class=\"equation\"\n");
}

void HTMLWriter::write_style_rule(const std::string& class_name, const std::string& color, const std::string& face,
                                  int size, int bold, int italic, int underline, int, int script, int left, int first,
                                  int right, int alignment) {
  std::string rule = "." + html_escape_attribute(class_name) + " { font-family:" + html_escape_attribute(face);
  if (!color.empty()) rule += "; color:" + color;
  rule += "; font-size:" + std::to_string(size) + "pt";
  if (bold == 1) rule += "; font-weight:bold";
  if (italic == 1) rule += "; font-style:italic";
  if (underline == 1) rule += "; text-decoration:underline";
  if (script == 1) rule += "; vertical-align:sub";
  if (script == 2) rule += "; vertical-align:super";
  if (left != 0) rule += "; margin-left:" + std::to_string(left) + "px";
  if (first != 0) rule += "; text-indent:" + std::to_string(first) + "px";
  if (right != 0) rule += "; margin-right:" + std::to_string(right) + "px";
  if (alignment == 1) rule += "; text-align:right";
  if (alignment == 2) rule += "; text-align:center";
  write_direct(rule + " }\n");
}

void HTMLWriter::begin_paragraph(const std::string& style_name, int, int, int, int, int, int, TextStyle* style) {
  span_class_.clear();
  TextStyle* found = nullptr;
  if (!style_name.empty() && gui_ != nullptr && gui_->get_doc() != nullptr) {
    int index = -1;
    found = gui_->get_doc()->text_state().GetStyle(style_name, &index);
  }
  TextStyle* from = found != nullptr ? found : style;
  if (from != nullptr) {
    reset_format_state();
    HtmlTextFormat f;
    int uprt = 0;
    from->get_chrprops(&f.face, &f.size, &f.color, &f.bold, &f.italic, &f.underline, &f.strike, &f.script, &uprt);
    current_ = f;
  } else if (!style_name.empty()) {
    reset_format_state();
  }
  if (found != nullptr) {
    std::string name = style_name;
    for (char& c : name) {
      if (c == ' ') c = '_';
    }
    span_class_ = name;
    write_direct("<span class=\"" + html_escape_attribute(name) + "\">\n");
    return;
  }
  write_direct(paragraph_markup(false) + "\n");
}

int HTMLWriter::format_differs(const HtmlTextFormat& f) const {
  const bool d = differs(f.color, current_.color, 0) || differs(f.face, current_.face, 0) ||
                 differs(f.size, current_.size, 0) || differs(f.bold, current_.bold, -1) ||
                 differs(f.italic, current_.italic, -1) || differs(f.script, current_.script, -1) ||
                 (f.underline != -1 && (f.underline != current_.underline || f.strike != current_.strike));
  return d ? 1 : 0;
}

void HTMLWriter::begin_format(const HtmlTextFormat& f) {
  std::string font;
  if (differs(f.face, current_.face, 0)) font += "face=\"" + html_escape_attribute(face_text(f.face)) + "\" ";
  if (differs(f.size, current_.size, 0)) font += "size=\"" + std::to_string(html_font_size(f.size)) + "\" ";
  if (differs(f.color, current_.color, 0)) font += "color=\"" + color_text(f.color) + "\" ";
  std::string text;
  if (!font.empty()) text += "<font " + font + ">";
  if (f.bold == 1 && current_.bold != 1) text += "<b>";
  if (f.italic == 1 && current_.italic != 1) text += "<i>";
  if (f.underline == 1 && current_.underline != 1) text += "<u>";
  if (differs(f.script, current_.script, -1)) {
    if (const char* tag = script_tag(f.script)) text += std::string("<") + tag + ">";
  }
  write_direct(text);
}

void HTMLWriter::end_format(const HtmlTextFormat& f) {
  std::string text;
  if (differs(f.script, current_.script, -1)) {
    if (const char* tag = script_tag(f.script)) text += std::string("</") + tag + ">";
  }
  if (f.underline == 1 && current_.underline != 1) text += "</u>";
  if (f.italic == 1 && current_.italic != 1) text += "</i>";
  if (f.bold == 1 && current_.bold != 1) text += "</b>";
  if (differs(f.face, current_.face, 0) || differs(f.size, current_.size, 0) || differs(f.color, current_.color, 0))
    text += "</font>";
  write_direct(text);
}

void HTMLWriter::write_formatted_text(const char* text, size_t length, const HtmlTextFormat& format) {
  if (format_differs(format) != 0) {
    begin_format(format);
    write_escaped(text, length);
    end_format(format);
  } else {
    write_escaped(text, length);
  }
}

void HTMLWriter::close_text_format() {
  write_direct(span_class_.empty() ? paragraph_markup(true) + "\n" : std::string("</span>\n"));
}
