#include "htmlwriter/html_writer.h"

#include <cstdio>

#include "htmlwriter/base64_codec.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region.h"
#include "sheetcore/text_state.h"
#include "textdata/text_style.h"

namespace {

// tsd:region by region kind code.
constexpr const char* kKindNames[] = {"EQN",          "TXT",       "PBRK",          "",
                                      "TXTB",         "LOCKRGN",   "INCLUDERGN",    "WINDOWPROXYRGN",
                                      "OLEREGION",    "BMPREGION", "WMFREGION",     "COLLAPSEBAR"};

}  // namespace

const char* region_kind_name(int kind) {
  if (kind < 0 || kind >= static_cast<int>(std::size(kKindNames))) return "";
  return kKindNames[kind];
}

HTMLWriter::HTMLWriter(HTMLFileStream& out, GUIService* gui, const htmlExportOptions& options, bool no_alignment,
                       int page_width)
    : out_(out),
      gui_(gui),
      options_(options),
      no_alignment_(no_alignment),
      layout_width_(options.width != 0 ? options.width : page_width),
      output_(out),
      format_(output_, gui != nullptr ? gui->get_doc() : nullptr, !options.plain) {
  if (options_.no_template) options_.template_name.clear();
}

HTMLWriter::~HTMLWriter() { close_template(); }

const char* HTMLWriter::image_extension() const {
  switch (options_.image_format) {
    case 0: return "JPG";
    case 1: return "PNG";
    default: return "";
  }
}

void HTMLWriter::write_wrapped(std::string_view text) {
  out_.make_room(text.size());
  out_.add(text);
}

void HTMLWriter::write_direct(std::string_view text) { out_.write_direct(text); }

// ---- skeleton

void HTMLWriter::begin_html() {
  write_wrapped(std::string("<html xmlns:tsd=\"") + kTsdNamespaceUrn + "\" xmlns:m=\"" + kMathMLNamespace + "\">");
  out_.flush_line();
}

void HTMLWriter::write_head_start(const std::string& file_title, bool mathml) {
  write_wrapped("<head>");
  out_.flush_line();
  write_wrapped("<meta http-equiv=\"Content-Type\" content=\"text/html\"></meta>");
  out_.flush_line();
  write_generator_metas(mathml);
  write_wrapped("<title>");
  write_direct(html_escape_attribute(options_.title.empty() ? file_title : options_.title));
  write_wrapped("</title>");
  out_.flush_line();
}

void HTMLWriter::write_generator_metas(bool mathml) {
  if (options_.plain) return;
  write_direct(std::string("<meta name=Generator content=\"") + kHtmlGeneratorName + "\"></meta>\n");
  write_direct("<meta name=ProgID content=\"Tessary\"></meta>\n");
  write_direct("<meta name=Version content=\"11.0\"></meta>\n");
  if (mathml) write_direct("<meta name=MathML content=\"true\"></meta>\n");
}

void HTMLWriter::write_style_start(const std::string& background_color) {
  write_wrapped("<style type=\"text/css\">");
  out_.flush_line();
  write_wrapped("body { background : " + background_color + " }");
  out_.flush_line();
  write_wrapped(".equation { margin-top: " + html_escape_attribute(options_.margin_top) +
                "; margin-bottom: " + html_escape_attribute(options_.margin_bottom) + " }");
}

void HTMLWriter::write_style_classes(TextState* state) {
  if (state == nullptr) return;
  for (int i = 0; i < state->StyleCount(); ++i) {
    TextStyle* style = state->GetStyle(i);
    if (style == nullptr) continue;
    int fmly = 0, size = 0, colr = 0, bold = -1, ital = -1, undr = -1, strk = -1, scrp = -1, uprt = 0;
    style->get_chrprops(&fmly, &size, &colr, &bold, &ital, &undr, &strk, &scrp, &uprt);
    int left = 0, right = 0, spec = 0, spec_by = 0, just = 0, bullet = 0;
    style->get_parprops(&left, &right, &spec, &spec_by, &just, nullptr, &bullet);
    int first = 0;
    if (spec == 1) first = spec_by;
    if (spec == 2) {
      first = -spec_by;
      left += spec_by;
    }
    format_.write_style_rule(format_.css_class_name(style->get_name()), format_.html_colour(colr),
                             format_.html_face(fmly), size, bold, ital, undr, strk, scrp, left, first, right, just);
  }
}

void HTMLWriter::end_style() {
  out_.flush_line();
  write_wrapped("</style>");
  out_.flush_line();
}

void HTMLWriter::begin_script() {
  write_wrapped("<script id=\"clientEventHandlersJS\" language=\"javascript\">");
  out_.flush_line();
  write_direct("<!--\n\n//-->\n");
  write_wrapped("</script>");
  out_.flush_line();
}

void HTMLWriter::end_script() {}

void HTMLWriter::end_head() {
  write_wrapped("</head>");
  out_.flush_line();
}

void HTMLWriter::begin_body() {
  write_direct("<body ");
  if (!options_.plain) format_.write_document_attributes();
  write_direct(">\n");
}

void HTMLWriter::write_mathml_plugin_embed() {
  if (options_.mathml_output == 0 || options_.plain || options_.mathml_renderer != 0) return;
  write_direct(
      "<EMBED TYPE=\"application/x-techexplorer\"\n       MMLDATA=\"\"\n       HEIGHT=3 WIDTH=3 "
      "NAME=\"techexplorer\">\n</EMBED>\n");
}

void HTMLWriter::end_body() {
  write_wrapped("</body>");
  out_.flush_line();
}

void HTMLWriter::end_html() {
  write_wrapped("</html>");
  out_.flush_line();
}

// ---- region elements

void HTMLWriter::begin_region_div(docRegion* region) {
  write_direct(std::string("<div tsd:region=\"") + region_kind_name(region->region_type()) + "\" ");
}

void HTMLWriter::begin_region_div_with_alt(const shpPoint& at, docRegion* region, const char* alt_path) {
  if (options_.plain) {
    write_direct("<div ");
  } else {
    begin_region_div(region);
    if (alt_path != nullptr && *alt_path != '\0')
      write_direct("tsd:alt=\"./" + html_escape_attribute(alt_path) + "\"\n");
    write_region_attributes(region);
  }
  write_position_style(at);
  write_wrapped(">");
  out_.flush_line();
}

void HTMLWriter::begin_region_div_with_data(const shpPoint& at, docRegion* region, ItsFile* data) {
  if (options_.plain) {
    write_direct("<div ");
  } else {
    begin_region_div(region);
    if (data != nullptr && options_.embed_data) write_base64_attribute(data);
    write_region_attributes(region);
  }
  write_position_style(at);
  write_wrapped(">");
  out_.flush_line();
}

void HTMLWriter::begin_aligned_region_div(const shpBox& box, docRegion* region) {
  if (options_.plain) {
    write_wrapped("<div ");
  } else {
    write_wrapped(std::string("<div tsd:region=\"") + region_kind_name(region->region_type()) + "\" ");
    write_region_attributes(region);
    write_wrapped("tsd:alignx=\"" + std::to_string(box.alignPtX()) + "\" tsd:aligny=\"" +
                  std::to_string(box.alignPtY()) + "\" ");
  }
  write_box_style(box);
  write_wrapped(">");
  out_.flush_line();
}

void HTMLWriter::begin_layer() {
  if (!uses_layers()) return;
  write_wrapped("<layer >");
  out_.flush_line();
}

void HTMLWriter::begin_layer_with_width(const shpBox& box) {
  if (!uses_layers()) return;
  write_wrapped("<layer width=" + std::to_string(box.width()) + ">");
  out_.flush_line();
}

void HTMLWriter::end_layer() {
  if (!uses_layers()) return;
  write_wrapped("</layer>");
  out_.flush_line();
}

void HTMLWriter::end_div() {
  write_wrapped("</div>");
  out_.flush_line();
}

void HTMLWriter::write_anchor(const std::string& tag) {
  if (tag.empty()) return;
  write_direct("<a name=\"" + html_escape_attribute(tag) + "\"></a>\n");
}

void HTMLWriter::begin_hyperlink(int link_command, const std::string& command, const std::string& status,
                                 const std::string& target, bool relative, bool whole_region) {
  std::string href = target + command;
  for (char& c : href) {
    if (c == '\\') c = '/';
  }
  std::string text = "<a href=\"" + html_escape_attribute(href) + "\"";
  const std::string escaped_status = html_escape_attribute(status);
  if (!status.empty()) {
    // The status text sits inside a script string too: its quote and backslash are escaped
    // for that before the markup escape.
    std::string script;
    for (char c : status) {
      if (c == '\'' || c == '\\') script += '\\';
      script += c;
    }
    text += " onmouseover=\"window.status='" + html_escape_attribute(script) +
            "';return true;\" onmouseout=\"window.status='';return true\"";
  }
  if (link_command == 16) text += " target=new";
  if (!options_.plain) {
    text += " tsd:linkcmd=\"" + std::to_string(link_command) + "\" tsd:linkstatus=\"" + escaped_status +
            "\" tsd:wholeregion=\"" + std::to_string(whole_region ? 1 : 0) + "\" tsd:linkrelative=\"" +
            std::to_string(relative ? 1 : 0) + "\"";
  }
  write_direct(text + ">\n");
}

void HTMLWriter::end_hyperlink() {
  write_direct("</a>\n");
  out_.flush_line();
}

void HTMLWriter::write_region_image_with_alt(const std::string& image_name, const std::string& alt_path) {
  write_direct("<img src=\"./" + html_escape_attribute(image_name) + "\"");
  if (!options_.plain && !alt_path.empty()) write_direct(" tsd:alt=\"" + html_escape_attribute(alt_path) + "\"");
  write_wrapped(" border=0>");
  out_.flush_line();
}

void HTMLWriter::write_region_image_with_data(const std::string& image_name, ItsFile* data) {
  write_direct("<img src=\"./" + html_escape_attribute(image_name) + "\"");
  if (!options_.plain && data != nullptr && options_.embed_data) write_base64_attribute(data);
  write_wrapped(" border=0>");
  out_.flush_line();
}

void HTMLWriter::write_base64_attribute(ItsFile* data) {
  if (data == nullptr) return;
  data->Rewind();
  std::unique_ptr<ItsFile> text(ItsFile::NewMemoryFile());
  base64_encode_file(data, text.get());
  text->Rewind();
  write_direct(" tsd:base64encoded=\n\"");
  char block[80];
  for (;;) {
    const uint32_t n = text->Read(block, sizeof block, "base64 text");
    if (n == 0) break;
    write_direct(std::string_view(block, n));
  }
  write_direct("\"\n");
}

std::string HTMLWriter::position_style_text(const shpPoint& at) const {
  return std::string(table_layout_ ? " tsd:style" : " style") + "=\"position:absolute;top:" + std::to_string(at.y) +
         ";left:" + std::to_string(at.x) + "\"";
}

std::string HTMLWriter::box_style_text(const shpBox& box) const {
  return std::string(table_layout_ ? " tsd:style" : " style") + "=\"position:absolute;top:" +
         std::to_string(box.top()) + ";left:" + std::to_string(box.left()) + ";width:" + std::to_string(box.width()) +
         "\"";
}

void HTMLWriter::write_position_style(const shpPoint& at) { write_wrapped(position_style_text(at)); }

void HTMLWriter::write_box_style(const shpBox& box) { write_wrapped(box_style_text(box)); }
