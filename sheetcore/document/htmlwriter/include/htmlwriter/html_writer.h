// The writer of a worksheet's web page: the page skeleton, an optional page template, the
// elements of regions (positioned divs, layers, anchors, pictures, hyperlinks), the Base64
// attribute of a region's archive and the character formats of text runs. Every text that
// comes from the worksheet is escaped before it reaches an attribute or the page text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "htmlwriter/html_export_options.h"
#include "htmlwriter/html_file_stream.h"
#include "sheetcore/geometry.h"
#include "htmlwriter/html_format_writer.h"

class docDocument;
class docRegion;
class GUIService;
class ItsFile;
class TextState;
class TextStyle;

// The namespace of the worksheet attributes and of MathML, and the generator's name (the
// importer compares it).
inline constexpr const char* kTsdNamespaceUrn = "urn:tessary-worksheet:tsd";
inline constexpr const char* kMathMLNamespace = "http://www.w3.org/1998/Math/MathML";
inline constexpr const char* kHtmlGeneratorName = "Tessary Professional";

// The value of tsd:region by region kind code; "" for a kind without one.
const char* region_kind_name(int kind);

// A character format of a text run: colour and family are identifiers of the document's GUI
// service; colour, face and size 0 and the other values -1 are unset.
struct HtmlTextFormat {
  int color = 0;
  int face = 0;
  int size = 0;  // points
  int bold = -1, italic = -1, underline = -1, strike = -1, script = -1;
  bool operator==(const HtmlTextFormat&) const = default;
};

class HTMLWriter {
 public:
  HTMLWriter(HTMLFileStream& out, GUIService* gui, const htmlExportOptions& options, bool no_alignment,
             int page_width);
  ~HTMLWriter();
  HTMLWriter(const HTMLWriter&) = delete;
  HTMLWriter& operator=(const HTMLWriter&) = delete;

  // ---- settings
  const htmlExportOptions& options() const { return options_; }
  bool plain() const { return options_.plain; }
  bool embed_data() const { return options_.embed_data; }
  bool no_template() const { return options_.no_template; }
  bool uses_layers() const { return options_.no_template; }
  int mathml_output() const { return options_.mathml_output; }
  int mathml_renderer() const { return options_.mathml_renderer; }
  bool no_alignment() const { return no_alignment_; }
  int layout_width() const { return layout_width_; }
  // "JPG", "PNG" or "" by the image format.
  const char* image_extension() const;
  // In table layout the position style is written as tsd:style.
  void set_table_layout(bool on) { table_layout_ = on; }
  bool table_layout() const { return table_layout_; }
  GUIService* gui() const { return gui_; }
  // The folder of the page: relative picture and data names are resolved against it.
  void set_page_folder(const std::string& folder) { page_folder_ = folder; }
  const std::string& page_folder() const { return page_folder_; }
  // The file a name relative to the page stands for (an absolute name as it is).
  std::string disk_path(const std::string& name) const;
  // The first picture or data file of the page that could not be written, with the cause
  // ("PATH: CAUSE"); empty while every one was.
  void note_failed_file(const std::string& path, const std::string& cause) const {
    if (failed_file_.empty()) failed_file_ = path + ": " + cause;
  }
  const std::string& failed_file() const { return failed_file_; }

  // ---- output primitives
  void write_wrapped(std::string_view text);
  void write_direct(std::string_view text);
  HTMLFileStream& stream() { return out_; }

  // ---- page skeleton
  void begin_html();
  void write_head_start(const std::string& file_title, bool mathml);
  void write_generator_metas(bool mathml);
  void write_style_start(const std::string& background_color);
  void write_style_classes(TextState* state);
  void end_style();
  void begin_script();
  void end_script();
  void end_head();
  void begin_body();
  void write_mathml_plugin_embed();
  void end_body();
  void end_html();

  // ---- page template
  // Copies the template up to its content region; false when there is no template or it
  // could not be read (the page is then written without it).
  bool copy_template_head(bool mathml, const std::string& background_color);
  void copy_template_tail();
  bool template_open() const { return template_ != nullptr; }

  // ---- region elements
  void begin_region_div_with_alt(const shpPoint& at, docRegion* region, const char* alt_path);
  void begin_region_div_with_data(const shpPoint& at, docRegion* region, ItsFile* data);
  void begin_aligned_region_div(const shpBox& box, docRegion* region);
  void begin_layer();
  void begin_layer_with_width(const shpBox& box);
  void end_layer();
  void end_div();
  void write_anchor(const std::string& tag);
  // `target` is the link's locator text, `command` its command text; `link_command` 16 is a
  // link outside the worksheet.
  void begin_hyperlink(int link_command, const std::string& command, const std::string& status,
                       const std::string& target, bool relative, bool whole_region);
  void end_hyperlink();
  void write_region_image_with_alt(const std::string& image_name, const std::string& alt_path);
  void write_region_image_with_data(const std::string& image_name, ItsFile* data);
  void write_base64_attribute(ItsFile* data);
  std::string position_style_text(const shpPoint& at) const;
  std::string box_style_text(const shpBox& box) const;
  void write_position_style(const shpPoint& at);
  void write_box_style(const shpBox& box);

  // ---- text runs
  // Writes the text in the requested format, opening and closing the format only where it
  // differs from the paragraph's.
  void write_formatted_text(const char* text, size_t length, const HtmlTextFormat& format);
  // Closes what the paragraph's format has open.
  void close_text_format();
  void reset_format_state() { format_.reset_format_state(); }

  // ---- property and format writers (paragraph and run markup, settings and properties)
  HtmlFormatWriter& formats() { return format_; }
  int write_escaped(const char* text, size_t length) { return format_.write_escaped(text, length); }
  void write_document_attributes() { format_.write_document_attributes(); }
  void write_region_attributes(docRegion* region);
  void begin_paragraph(const std::string& style_name, int left, int right, int spec, int spec_by, int alignment,
                       int bullet, TextStyle* style) {
    format_.begin_paragraph(style_name.c_str(), left, right, spec, spec_by, alignment, bullet, style);
  }

 private:
  // The writers' output: the page's stream.
  class PageOutput final : public HtmlOutput {
   public:
    explicit PageOutput(HTMLFileStream& out) : out_(out) {}
    void write_direct(std::string_view text) override { out_.write_direct(text); }
    void make_room(size_t length) override { out_.make_room(length); }

   private:
    HTMLFileStream& out_;
  };

  void begin_region_div(docRegion* region);
  std::string next_template_line(bool& ok);
  void skip_to_end_editable();
  void write_template_title();
  void write_template_headers(bool mathml);
  void write_template_styles(const std::string& background_color);
  void write_template_line(const std::string& line);
  void close_template();

  HTMLFileStream& out_;
  GUIService* gui_;
  htmlExportOptions options_;
  bool no_alignment_;
  bool table_layout_ = false;
  int layout_width_;
  std::string page_folder_;
  mutable std::string failed_file_;
  std::unique_ptr<std::ifstream> template_;
  bool template_body_written_ = false;
  PageOutput output_;
  HtmlFormatWriter format_;
};

// A file name "<folder>/<prefix><tag in 4 digits>.<extension>" that no file has yet, trying
// tag, tag + 1, ... tag + 10000. Written into `buffer` (at most `size` bytes with the NUL);
// false when no free name was found or it does not fit (the buffer then holds "").
bool unique_image_file_name(unsigned long tag, const char* folder, const char* prefix, const char* extension,
                            char* buffer, size_t size);
