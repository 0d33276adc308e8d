// Reading one configuration line: the command word picks its handler, the rest of the line
// is its arguments.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <sstream>
#include <string>
#include <vector>

#include "display/dim_format.h"
#include "display/font_styles.h"
#include "display/message_layout.h"
#include "platform/message_texts.h"
#include "records/record_file.h"
#include "sheetcore/config_graph_formats.h"
#include "sheetcore/config_text.h"
#include "sheetcore/coordinate_space.h"
#include "sheetcore/document.h"
#include "sheetcore/engine_builtins.h"
#include "sheetcore/message_boxes.h"
#include "values/engine_server.h"

namespace {

struct CommandContext {
  docDocument& doc;
  bool from_user;
  TSRY_FILE* file;  // the following lines of multi-line commands; may be null
};

const char* skip_blanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// "%u %u %u": each number keeps its low eight bits, a missing one is 255.
tsryRGBcolor colour_of(const char* text) {
  unsigned v[3] = {255, 255, 255};
  std::sscanf(text, "%u %u %u", &v[0], &v[1], &v[2]);
  return tsryRGBcolor(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]),
                      static_cast<uint8_t>(v[2]));
}

void units_cmd(CommandContext& c, const char* text) {
  int system = 0;
  const LayoutField field[] = {LayoutField::of(&system)};
  scan_message_layout("unitSystemFmt", text, field);
  if (const ts::ComPtr<IBuiltIn> b = engine_builtins(c.doc.engine())) b->put_UnitSystem(system);
  c.doc.document_changed(1);
}

void focus_rect_cmd(CommandContext& c, const char* text) {
  shpRect r = c.doc.focus_rect();
  r.from_string(text);
  if (in_coordinate_space(r)) c.doc.set_focus_rect(r);
}

void ignored_cmd(CommandContext&, const char*) {}

ConfigGraphFormats& config_graph_formats_slot() {
  static ConfigGraphFormats access;
  return access;
}

void plot_format_cmd(CommandContext& c, const char*) {
  if (c.file != nullptr && config_graph_formats().read != nullptr) config_graph_formats().read(c.doc, c.file);
}

void background_cmd(CommandContext& c, const char* text) {
  c.doc.set_local_background_color(colour_of(text));
}
void equation_colour_cmd(CommandContext& c, const char* text) {
  c.doc.set_equation_color(colour_of(text));
}
void highlight_cmd(CommandContext& c, const char* text) {
  c.doc.set_region_hilight_color(colour_of(text));
}
void local_palette_cmd(CommandContext& c, const char*) { c.doc.DocHasDefPalette(false); }

// "%d": the count n of colour records on the following lines (n below 65535).
void generated_palette_cmd(CommandContext& c, const char* text) {
  constexpr int kLimit = 65535;
  int n = 0;
  if (std::sscanf(text, "%d", &n) != 1 || n <= 0 || n >= kLimit || c.file == nullptr) return;
  std::vector<std::string> records;
  char line[256];
  while (static_cast<int>(records.size()) < n && c.file->gets(line, sizeof line) != nullptr) {
    cut_config_line(line);
    records.emplace_back(line);
  }
  c.doc.palettes().ReadGeneratedPalette(n, records);
}

void format_cmd(CommandContext& c, const char* text) {
  DocumentSettings& s = c.doc.settings();
  s.format.SetGlobalNumericalFormat(text, &s.dims);
  c.doc.document_changed(1);
}

// A worksheet body may bind names only to files inside its own folder; the user's own
// configuration may bind them anywhere.
void filename_cmd(CommandContext& c, const char* text) {
  const char* blank = std::strchr(text, ' ');
  if (blank == nullptr) return;
  const std::string name(text, blank);
  const std::string file(blank + 1);
  if (!c.from_user && !stays_in_folder(file)) {
    char message[600];
    std::snprintf(message, sizeof message, Msg("FilenameOutsideFolder"), name.c_str(),
                  file.substr(0, 400).c_str());
    show_warning(message);
    return;
  }
  c.doc.associate_filename(name.c_str(), file.c_str());
}

void set_cmd(CommandContext& c, const char* text) { c.doc.setCmd(text); }

double at_least_minimum(double margin) {
  return margin < DocumentSettings::kMinimumMargin ? DocumentSettings::kMinimumMargin : margin;
}

// "%lf %lf %lf %lf %d [%d]": left, right, top and bottom margins (a negative one is left as
// it is) and the page options; the older form "%lf %d" is one margin, the left, and the option.
void print_setup_cmd(CommandContext& c, const char* text) {
  DocumentSettings& s = c.doc.settings();
  double m[4] = {-1, -1, -1, -1};
  int option1 = 0, option2 = 0;
  const int n = std::sscanf(text, "%lf %lf %lf %lf %d %d", &m[0], &m[1], &m[2], &m[3], &option1,
                            &option2);
  if (n <= 4) {
    m[0] = -1;
    option1 = option2 = 0;
    std::sscanf(text, "%lf %d", &m[0], &option1);
    m[1] = -1;
    m[2] = 0;
    m[3] = 0;
  }
  double* fields[4] = {&s.left_margin, &s.right_margin, &s.top_margin, &s.bottom_margin};
  for (int i = 0; i < 4; ++i)
    if (m[i] >= 0) *fields[i] = at_least_minimum(m[i]);
  s.page_option1 = option1;
  s.page_option2 = option2;
  if (tsPageModel* model = c.doc.page_model()) {
    // The page model takes the margins through its setters (each raised to its minimum), the
    // first-column-only flag and, with a sixth number, the orientation.
    if (m[0] >= 0) model->set_left_margin(static_cast<float>(m[0]));
    if (m[1] >= 0) model->set_right_margin(static_cast<float>(m[1]));
    if (m[2] >= 0) model->set_top_margin(static_cast<float>(m[2]));
    if (m[3] >= 0) model->set_bottom_margin(static_cast<float>(m[3]));
    model->set_first_column_only(option1);
    if (n == 6) model->set_landscape(option2);
  }
  c.doc.document_changed(1);
}

void header_footer_font_cmd(CommandContext& c, const char* text) {
  font_line line;
  if (parse_font_info(text, &line) < 6) return;
  c.doc.font_styles().set_font_info(line.id, line.family, line.points, line.bold, line.italic,
                                    line.underline, line.color);
  c.doc.document_changed(1);
}

void header_footer_cmd(CommandContext& c, const char* text) {
  std::istringstream in(text);
  DocumentSettings& s = c.doc.settings();
  HeaderFooterPart* parts[2] = {&s.header, &s.footer};
  for (HeaderFooterPart* part : parts) {
    int keep = 0, first = 0;
    std::string t[3];
    if (!(in >> keep >> first)) break;
    for (std::string& w : t) in >> w;
    const uint32_t enable[3] = {HeaderFooterPart::kLeftEnabled, HeaderFooterPart::kCentreEnabled,
                                HeaderFooterPart::kRightEnabled};
    std::string* fields[3] = {&part->left, &part->centre, &part->right};
    part->flags = (part->flags & ~3u) | (first != 0 ? 1u : 0u) | (keep != 0 ? 2u : 0u);
    for (int i = 0; i < 3; ++i) {
      if (t[i].empty() || t[i] == "*empty*") {
        fields[i]->clear();
        part->flags &= ~enable[i];
      } else {
        *fields[i] = decode_blanks(t[i].substr(0, HeaderFooterPart::kTextSize - 1));
        part->flags |= enable[i];
      }
    }
    part->in_use = true;
  }
  if (tsPageModel* model = c.doc.page_model()) {
    if (parse_header_footer_config(text, model->header(), model->footer())) model->convert_legacy_codes();
  }
  c.doc.document_changed(1);
}

// Three numbers (left and right indent, justification) as written, or all six.
void parprops_cmd(CommandContext& c, const char* text) {
  int v[6] = {0, 0, 0, 0, 0, 0};
  const int n = std::sscanf(text, "%d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  DefaultParProps& p = c.doc.settings().parprops;
  if (n == 6) {
    p = {v[0], v[1], v[2], v[3], v[4], v[5]};
  } else if (n >= 3) {
    p.left_indent = v[0];
    p.right_indent = v[1];
    p.justification = v[2];
  } else {
    return;
  }
  c.doc.document_changed(1);
}

void style_name_cmd(CommandContext& c, const char* text) {
  int id = -1;
  char name[FACE_SIZE] = {};
  if (parse_font_style_name(text, &id, name) == 2) c.doc.font_styles().set_style_name(id, name);
  c.doc.document_changed(1);
}

void style_cmd(CommandContext& c, const char* text) {
  if (std::strncmp(skip_blanks(text), "end_define_fontstyle", 20) == 0) {
    c.doc.invalidate_all_regions();
    c.doc.UpdateAllViews(HINT_REDRAW);
    return;
  }
  font_line line;
  if (parse_font_info(text, &line) < 6) return;
  c.doc.font_styles().set_font_info(line.id, line.family, line.points, line.bold, line.italic,
                                    line.underline, line.color);
}

void dimensions_cmd(CommandContext& c, const char* text) {
  int shown = 0;
  if (std::sscanf(text, "%d", &shown) == 1) c.doc.settings().dims.set_display_dim(shown);
}

void colour_table_cmd(CommandContext& c, const char* text) {
  c.doc.settings().colour_id(colour_of(text));
}

struct Command {
  const char* word;
  void (*run)(CommandContext&, const char*);
};

// A longer word comes before its prefix.
constexpr Command kCommands[] = {
    {"UNITS", units_cmd},
    {"FOCUS_RECT", focus_rect_cmd},
    {"PLOTFORMAT", plot_format_cmd},
    {"BKCOLOR", background_cmd},
    {"EQUATIONCOLOR", equation_colour_cmd},
    {"HILIGHTCOLOR", highlight_cmd},
    {"ANNOTATIONCOLOR", ignored_cmd},
    {"USELOCALPALETTE", local_palette_cmd},
    {"GENERATED_PALETTE", generated_palette_cmd},
    {"FORMAT", format_cmd},
    {"FILENAME", filename_cmd},
    {"SET", set_cmd},
    {"PRINT_SETUP", print_setup_cmd},
    {"HEADER_FOOTER_FONT", header_footer_font_cmd},
    {"HEADER_FOOTER", header_footer_cmd},
    {"DEFAULT_TEXT_PARPROPS", parprops_cmd},
    {"DEFINE_FONTSTYLE_NAME", style_name_cmd},
    {"DEFINE_FONTSTYLE", style_cmd},
    {"DIMENSIONS_ANALYSIS", dimensions_cmd},
    {"COLORTAB_ENTRY", colour_table_cmd},
};

}  // namespace

void set_config_graph_formats(const ConfigGraphFormats& access) { config_graph_formats_slot() = access; }
const ConfigGraphFormats& config_graph_formats() { return config_graph_formats_slot(); }

int DocumentSettings::colour_id(const tsryRGBcolor& c) {
  for (size_t i = 0; i < colours.size(); ++i)
    if (colours[i] == c) return static_cast<int>(i);
  colours.push_back(c);
  return static_cast<int>(colours.size() - 1);
}

void docDocument::process_command_from_file(char* line, TSRY_FILE* file) {
  if (line == nullptr) return;
  const char* p = skip_blanks(line);
  if (*p == '\0') return;
  const bool was_reading = reading_configuration();
  set_reading_configuration(true);
  CommandContext context{*this, config_from_user_, file};
  for (const Command& command : kCommands) {
    const size_t n = std::strlen(command.word);
    if (std::strncmp(p, command.word, n) != 0) continue;
    const char* args = p + n;
    if (*args != '\0') ++args;
    command.run(context, args);
    break;
  }
  set_reading_configuration(was_reading);
}

void docDocument::setCmd(const char* text) {
  const ts::ComPtr<IBuiltIn> b = engine_builtins(engine_);
  if (!b) return;
  const char* p = skip_blanks(text);
  while (*p != '\0') {
    const char* end = p;
    while (*end != '\0' && *end != ' ' && *end != '\t') ++end;
    const std::string name(p, end);
    p = skip_blanks(end);
    double value = 0;
    int used = 0;
    if (std::sscanf(p, "%lf%n", &value, &used) < 1) {
      show_error_message_fmt(nullptr, "UnknownVariable", p);
      break;
    }
    p = skip_blanks(p + used);
    const auto is = [&](const char* word) { return strcasecmp(name.c_str(), word) == 0; };
    const double limited = value != value ? 0 : std::clamp(value, -2147483648.0, 2147483647.0);
    const auto whole = static_cast<int32_t>(limited);
    if (is("ORIGIN")) b->put_ORIGIN(whole);
    else if (is("PRNPRECISION")) b->put_PRNPRECISION(whole);
    else if (is("PRNCOLWIDTH")) b->put_PRNCOLWIDTH(whole);
    else if (is("TOL")) b->put_TOL(value);
    else if (is("CTOL")) b->put_CTOL(value);
  }
}
