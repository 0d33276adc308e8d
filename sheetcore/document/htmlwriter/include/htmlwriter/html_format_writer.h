// The formatting and settings side of the web page writer: CSS rules of text styles, the
// markup and "tsd:" property comments of paragraphs and character runs, escaped text, and the
// "tsd:" attributes that carry the worksheet's settings, its default graph formats and each
// region's properties so that a page can be read back into a worksheet. The "tsd:" texts are
// written only in worksheet-data mode; the plain markup in both modes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class docDocument;
class docRegion;
class HtmlFormatWriter;
class TextStyle;

// Where the writers put their text (the page writer's output).
class HtmlOutput {
 public:
  virtual ~HtmlOutput() = default;
  // Ends any pending output line and writes the text.
  virtual void write_direct(std::string_view text) = 0;
  // Gives the output line room for `length` characters (a new line when they would pass the
  // line limit).
  virtual void make_room(size_t length) { (void)length; }
};

// The text with quote, ampersand, less-than and greater-than as character references: safe
// inside a double-quoted attribute value and as page text.
std::string html_escape_attribute(std::string_view text);
// An HTML font size (1 to 7) from points.
int html_font_size(int points);

class HtmlFormatWriter {
 public:
  // `doc` gives colours, faces, styles and settings (null: none of them).
  HtmlFormatWriter(HtmlOutput& out, docDocument* doc, bool worksheet_data);
  HtmlFormatWriter(const HtmlFormatWriter&) = delete;
  HtmlFormatWriter& operator=(const HtmlFormatWriter&) = delete;

  // The formatting state: colour, face and size 0 (none), every other value -1 (unset).
  struct FormatState {
    int colour = 0, face = 0, size = 0;
    int bold = -1, italic = -1, underline = -1, strike = -1, script = -1;
    int left = -1, right = -1, spec = -1, specby = -1, just = -1, bullet = -1;
    std::string span_class;  // the style whose span is open, empty for none
  };
  void reset_format_state();
  const FormatState& format_state() const { return state_; }
  FormatState& format_state() { return state_; }
  bool worksheet_data() const { return worksheet_data_; }
  void set_worksheet_data(bool on) { worksheet_data_ = on; }

  // The name with every blank as "_" (empty for names of 255 characters or more).
  std::string css_class_name(std::string_view name) const;
  // "#rrggbb" of a colour identifier of the document's GUI service; empty for 0 or unknown.
  std::string html_colour(int colour) const;
  // "face, generic family" of a font-family identifier; for an unknown identifier the last
  // face text made.
  std::string html_face(int face);
  // The font-family identifier names the Symbol font (its letters are Greek, its signs
  // mathematical).
  bool is_symbol_face(int face) const;

  // Each returns the number of characters written (write_escaped: 0).
  int write_style_rule(std::string_view css_class, std::string_view colour, std::string_view face,
                       int size, int bold, int italic, int underline, int strike, int script,
                       int left, int first, int right, int alignment);
  int begin_paragraph(const char* style_name, int left, int right, int spec, int specby,
                      int alignment, int bullet, TextStyle* style);
  int begin_format(int colour, int face, int size, int bold, int italic, int underline,
                   int strike, int script);
  int end_format(int colour, int face, int size, int bold, int italic, int underline,
                 int strike, int script);
  int format_differs(int colour, int face, int size, int bold, int italic, int underline,
                     int strike, int script) const;
  // Text in the Symbol font is written as the Unicode characters it draws.
  int write_escaped(const char* text, size_t length, bool symbol_font = false);

  // The document's setting attributes (for the body tag), through the registered writer.
  int write_document_attributes();
  // The property attributes of one region (for its div or img tag).
  int write_region_attributes(docRegion& region);

  // The text as it is; name="escaped items" on a line of its own.
  int put(std::string_view text);
  int put_attribute(const char* name, const std::string& items);

 private:
  void take_style(TextStyle& style);

  HtmlOutput& out_;
  docDocument* doc_;
  bool worksheet_data_;
  FormatState state_;
  std::string face_text_;
};

// The writer of the document's setting attributes: the worksheet formats register it when the
// library loads (none: the document writes no setting attributes). Answers the characters
// written.
using HtmlDocumentAttributes = int (*)(HtmlFormatWriter& writer, docDocument& doc);
void register_html_document_attributes(HtmlDocumentAttributes write);
