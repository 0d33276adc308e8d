#include "htmlwriter/html_format_writer.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "htmlwriter/html_attribute_items.h"
#include "platform/symbol_font.h"
#include "rules/text_utils.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_state.h"
#include "textdata/text_style.h"

namespace {

// Bytes that would end a rule or the style element: kept out of the style element's texts.
bool unsafe_in_style(char c) {
  return c == '<' || c == '>' || c == '{' || c == '}' || c == ';' || c == '"' || c == '&' ||
         c == '\\';
}

std::string style_text(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (unsafe_in_style(c)) c = '_';
  return out;
}

std::string number(int v) { return std::to_string(v); }

// Items of one "tsd:" value, ";" between them.
class ItemList {
 public:
  void add(const std::string& item) {
    if (!text_.empty()) text_ += ';';
    text_ += item;
  }
  bool empty() const { return text_.empty(); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace

std::string html_escape_attribute(std::string_view text) { return xml_quote(std::string(text)); }

int html_font_size(int points) {
  static constexpr int kUpTo[] = {8, 10, 12, 16, 18, 24};
  for (int i = 0; i < 6; ++i)
    if (points <= kUpTo[i]) return i + 1;
  return 7;
}

HtmlFormatWriter::HtmlFormatWriter(HtmlOutput& out, docDocument* doc, bool worksheet_data)
    : out_(out), doc_(doc), worksheet_data_(worksheet_data) {}

void HtmlFormatWriter::reset_format_state() { state_ = FormatState{}; }

int HtmlFormatWriter::put(std::string_view text) {
  out_.write_direct(text);
  return static_cast<int>(text.size());
}

int HtmlFormatWriter::put_attribute(const char* name, const std::string& items) {
  return put(std::string(name) + "=\"" + html_escape_attribute(items) + "\"\n");
}

std::string HtmlFormatWriter::css_class_name(std::string_view name) const {
  if (name.size() >= 255) return {};
  std::string out(name);
  for (char& c : out)
    if (c == ' ') c = '_';
  return style_text(out);
}

std::string HtmlFormatWriter::html_colour(int colour) const {
  if (colour == 0 || doc_ == nullptr) return {};
  tsryRGBcolor rgb;
  if (doc_->guiservice()->get_curr_colr(colour, rgb) == 0) return {};
  return html_attribute_colour(rgb);
}

std::string HtmlFormatWriter::html_face(int face) {
  if (doc_ == nullptr) return face_text_;
  std::string name;
  int pitch = 0, charset = 0;
  if (doc_->guiservice()->get_curr_fmly(face, name, pitch, charset) == 0) return face_text_;
  const char* generic = "sans-serif";
  switch ((pitch & 0xF0) >> 4) {
    case 1: generic = "serif"; break;
    case 3: generic = "monospace"; break;
    case 4: generic = "cursive"; break;
    default: break;
  }
  face_text_ = name + "," + generic;
  return face_text_;
}

int HtmlFormatWriter::write_style_rule(std::string_view css_class, std::string_view colour,
                                       std::string_view face, int size, int bold, int italic,
                                       int underline, int, int script, int left, int first,
                                       int right, int alignment) {
  std::string rule = "." + style_text(css_class) + " { font-family:" + style_text(face);
  if (!colour.empty()) rule += "; color:" + style_text(colour);
  rule += "; font-size:" + number(size) + "pt";
  if (bold == 1) rule += "; font-weight:bold";
  if (italic == 1) rule += "; font-style:italic";
  if (underline == 1) rule += "; text-decoration:underline";
  if (script == 1) rule += "; vertical-align:sub";
  if (script == 2) rule += "; vertical-align:super";
  if (left != 0) rule += "; margin-left:" + number(left) + "px";
  if (first != 0) rule += "; text-indent:" + number(first) + "px";
  if (right != 0) rule += "; margin-right:" + number(right) + "px";
  if (alignment == 1) rule += "; text-align:right";
  if (alignment == 2) rule += "; text-align:center";
  rule += " }\n";
  return put(rule);
}

void HtmlFormatWriter::take_style(TextStyle& style) {
  int fmly = 0, size = 0, colr = 0, bold = -1, ital = -1, undr = -1, strk = -1, scrp = -1,
      uprt = 0;
  style.get_chrprops(&fmly, &size, &colr, &bold, &ital, &undr, &strk, &scrp, &uprt);
  state_.face = fmly, state_.size = size, state_.colour = colr;
  state_.bold = bold, state_.italic = ital, state_.underline = undr, state_.strike = strk;
  state_.script = scrp;
}

int HtmlFormatWriter::begin_paragraph(const char* style_name, int left, int right, int spec,
                                      int specby, int alignment, int bullet, TextStyle* style) {
  state_.span_class.clear();
  const bool named = style_name != nullptr && *style_name != '\0';
  TextStyle* found = nullptr;
  if (named && doc_ != nullptr) {
    int index = -1;
    found = doc_->text_state().GetStyle(style_name, &index);
  }
  TextStyle* source = found != nullptr ? found : style;
  // The paragraph defaults the items are compared with.
  int d_left = -1, d_right = -1, d_spec = -1, d_specby = -1, d_just = -1, d_bullet = -1;
  if (source != nullptr) {
    if (found == nullptr) reset_format_state();
    take_style(*source);
    source->get_parprops(&d_left, &d_right, &d_spec, &d_specby, &d_just, nullptr, &d_bullet);
    if (found != nullptr) state_.span_class = style_name;
  } else if (named) {
    reset_format_state();
  }

  int written = 0;
  if (worksheet_data_) {
    ItemList items;
    if (named) items.add("style:" + css_class_name(style_name));
    const struct {
      const char* key;
      int value, fallback;
      int* slot;
    } paragraph[] = {{"left", left, d_left, &state_.left},
                     {"right", right, d_right, &state_.right},
                     {"spec", spec, d_spec, &state_.spec},
                     {"specby", specby, d_specby, &state_.specby},
                     {"bullet", bullet, d_bullet, &state_.bullet},
                     {"just", alignment, d_just, &state_.just}};
    for (const auto& p : paragraph) {
      if (p.value == -1 || p.value == p.fallback) continue;
      items.add(std::string(p.key) + ":" + number(p.value));
      *p.slot = p.value;
    }
    written += put("<comment tsd:parprop=\"" + html_escape_attribute(items.text()) +
                   "\"></comment>\n");
  }
  std::string markup;
  if (!state_.span_class.empty()) {
    markup = "<span class=\"" + html_escape_attribute(css_class_name(state_.span_class)) + "\">";
  } else {
    std::string font;
    if (state_.face != 0) font += "face=\"" + html_escape_attribute(html_face(state_.face)) + "\" ";
    if (state_.size != 0) font += "size=\"" + number(html_font_size(state_.size)) + "\" ";
    if (state_.colour != 0)
      font += "color=\"" + html_escape_attribute(html_colour(state_.colour)) + "\" ";
    if (!font.empty()) markup += "<font " + font + ">";
    if (state_.bold == 1) markup += "<b>";
    if (state_.italic == 1) markup += "<i>";
    if (state_.underline == 1) markup += "<u>";
    if (state_.script == 1) markup += "<sub>";
    if (state_.script == 2) markup += "<sup>";
  }
  return written + put(markup + "\n");
}

namespace {

// Which of a run's given values differ from the state.
struct RunDifferences {
  bool colour, face, size, bold, italic, underline, strike, script;
  bool font() const { return colour || face || size; }
};

RunDifferences run_differences(const HtmlFormatWriter::FormatState& s, int colour, int face,
                               int size, int bold, int italic, int underline, int strike,
                               int script) {
  return {colour != 0 && colour != s.colour, face != 0 && face != s.face,
          size != 0 && size != s.size,       bold != -1 && bold != s.bold,
          italic != -1 && italic != s.italic, underline != -1 && underline != s.underline,
          strike != -1 && strike != s.strike, script != -1 && script != s.script};
}

// The worksheet's own record of the values that differ, read back on import.
std::string chrprop_comment(HtmlFormatWriter& w, const RunDifferences& d, int colour, int face, int size, int bold,
                            int italic, int underline, int strike, int script) {
  ItemList items;
  if (d.face) items.add("face:" + w.html_face(face));
  if (d.size) items.add("size:" + number(size));
  if (d.colour) items.add("color:" + w.html_colour(colour));
  if (d.bold) items.add("bold:" + number(bold));
  if (d.italic) items.add("ital:" + number(italic));
  if (d.underline) items.add("undr:" + number(underline));
  if (d.strike) items.add("strk:" + number(strike));
  if (d.script) items.add("scrp:" + number(script));
  return "<comment tsd:chrprop=\"" + html_escape_attribute(items.text()) + "\"></comment>";
}

}  // namespace

int HtmlFormatWriter::format_differs(int colour, int face, int size, int bold, int italic,
                                     int underline, int strike, int script) const {
  const RunDifferences d =
      run_differences(state_, colour, face, size, bold, italic, underline, strike, script);
  const bool underline_or_strike = underline != -1 && (d.underline || strike != state_.strike);
  return d.font() || d.bold || d.italic || d.script || underline_or_strike ? 1 : 0;
}

int HtmlFormatWriter::begin_format(int colour, int face, int size, int bold, int italic,
                                   int underline, int strike, int script) {
  const RunDifferences d =
      run_differences(state_, colour, face, size, bold, italic, underline, strike, script);
  int written = 0;
  if (worksheet_data_)
    written += put(chrprop_comment(*this, d, colour, face, size, bold, italic, underline, strike, script));
  std::string markup;
  std::string font;
  if (d.face) font += "face=\"" + html_escape_attribute(html_face(face)) + "\" ";
  if (d.size) font += "size=\"" + number(html_font_size(size)) + "\" ";
  if (d.colour) font += "color=\"" + html_escape_attribute(html_colour(colour)) + "\" ";
  if (!font.empty()) markup += "<font " + font + ">";
  if (bold == 1 && state_.bold != 1) markup += "<b>";
  if (italic == 1 && state_.italic != 1) markup += "<i>";
  if (underline == 1 && state_.underline != 1) markup += "<u>";
  if (d.script && script == 1) markup += "<sub>";
  if (d.script && script == 2) markup += "<sup>";
  return written + (markup.empty() ? 0 : put(markup));
}

int HtmlFormatWriter::end_format(int colour, int face, int size, int bold, int italic,
                                 int underline, int strike, int script) {
  const RunDifferences d =
      run_differences(state_, colour, face, size, bold, italic, underline, strike, script);
  int written = 0;
  if (worksheet_data_) {
    const FormatState& s = state_;
    written += put(chrprop_comment(*this, d, s.colour, s.face, s.size, s.bold, s.italic,
                                   s.underline, s.strike, s.script));
  }
  std::string markup;
  if (d.script && script == 1) markup += "</sub>";
  if (d.script && script == 2) markup += "</sup>";
  if (underline == 1 && state_.underline != 1) markup += "</u>";
  if (italic == 1 && state_.italic != 1) markup += "</i>";
  if (bold == 1 && state_.bold != 1) markup += "</b>";
  if (d.font()) markup += "</font>";
  return written + (markup.empty() ? 0 : put(markup));
}

bool HtmlFormatWriter::is_symbol_face(int face) const {
  if (doc_ == nullptr || face == 0) return false;
  std::string name;
  int pitch = 0, charset = 0;
  if (doc_->guiservice()->get_curr_fmly(face, name, pitch, charset) == 0) return false;
  return strcasecmp(name.c_str(), "Symbol") == 0;
}

int HtmlFormatWriter::write_escaped(const char* text, size_t length, bool symbol_font) {
  if (text == nullptr) return 0;
  out_.make_room(length);
  std::string out;
  out.reserve(length);
  bool after_break = false;
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    switch (c) {
      case '\t': out += "&#09;"; after_break = false; break;
      case '\n':
      case '\r': out += "<br>"; after_break = true; break;
      case ' ': out += after_break ? "&nbsp;" : " "; break;
      case '"': out += "&quot;"; after_break = false; break;
      case '&': out += "&amp;"; after_break = false; break;
      case '<': out += "&lt;"; after_break = false; break;
      case '>': out += "&gt;"; after_break = false; break;
      default:
        after_break = false;
        if (const char32_t drawn = symbol_font ? ts::symbol_to_unicode(static_cast<unsigned char>(c)) : 0;
            drawn != 0 && drawn != static_cast<unsigned char>(c))
          out += "&#" + std::to_string(static_cast<uint32_t>(drawn)) + ";";
        else
          out += c;
    }
  }
  out_.write_direct(out);
  return 0;
}
