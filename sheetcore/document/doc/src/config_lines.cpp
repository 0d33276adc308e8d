// The configuration lines of a worksheet: written as ".CMD " lines of a legacy body, read
// from "tsry.tsc" and from legacy bodies one command a line.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/tsry_app.h"
#include "display/font_styles.h"
#include "display/message_layout.h"
#include "locators/locator_files.h"
#include "platform/message_texts.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/config_graph_formats.h"
#include "sheetcore/config_text.h"
#include "sheetcore/document.h"
#include "sheetcore/engine_builtins.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/printer_settings.h"
#include "values/engine_server.h"

namespace {

constexpr unsigned kConfigFileVersion = 30402;
// Versions above this one read as it (the body version is the file's times 10000).
constexpr unsigned kLargestConfigVersion = 429496;
constexpr size_t kLineLimit = 3132;

// Writes records in order and stops at the first one that fails.
class ConfigWriter {
 public:
  ConfigWriter(TSRY_FILE* file, const char* prefix) : file_(file), prefix_(prefix != nullptr ? prefix : "") {}
  void line(const std::string& text) {
    if (ok_ && wrtrec_cstring(file_, prefix_ + text) != 0) ok_ = false;
  }
  void fail() { ok_ = false; }
  bool ok() const { return ok_; }

 private:
  TSRY_FILE* file_;
  std::string prefix_;
  bool ok_ = true;
};

std::string header_footer_part(const HeaderFooterPart& part) {
  const auto text = [&](const std::string& t, uint32_t enable) {
    return (t.empty() || (part.flags & enable) == 0) ? std::string("*empty*") : encode_blanks(t);
  };
  return std::to_string((part.flags >> 1) & 1) + " " + std::to_string(part.flags & 1) + " " +
         text(part.left, HeaderFooterPart::kLeftEnabled) + " " +
         text(part.centre, HeaderFooterPart::kCentreEnabled) + " " +
         text(part.right, HeaderFooterPart::kRightEnabled);
}

std::string font_line_of(const font_style_list& styles, int id) {
  font_line line;
  line.id = id;
  char face[FACE_SIZE] = {};
  styles.get_font_info(id, face, &line.points, &line.bold, &line.italic, &line.underline,
                       &line.color);
  std::memcpy(line.family, face, sizeof line.family);
  line.family[FACE_SIZE - 1] = '\0';
  return format_font_info(line);
}

std::string format_line(const NumericalFormat& f, const dim_format& dims) {
  char radix = f.GetRadix(), dim_char = f.GetDimChar();
  int ctol = static_cast<int>(f.GetComplexTol()), thr = static_cast<int>(f.GetThreshold());
  int zt = static_cast<int>(f.GetZeroTol()), prec = static_cast<int>(f.GetDisplayPrecision());
  int tz = static_cast<int>(f.GetTrailingZeros()), vam = f.GetViewAsMatrix() == 1 ? 1 : 0;
  char names[5][DIM_NAME_SIZE] = {};
  for (int i = 0; i < 5; ++i)
    copy_bounded(names[i], sizeof names[i], dims.get_dimension_name_for_tsc(i));
  const LayoutField fields[] = {
      LayoutField::letter(&radix), LayoutField::of(&ctol),     LayoutField::letter(&dim_char),
      LayoutField::of(&thr),       LayoutField::of(&zt),       LayoutField::of(&prec),
      LayoutField::of(names[0]),   LayoutField::of(names[1]),  LayoutField::of(names[2]),
      LayoutField::of(names[3]),   LayoutField::of(names[4]),  LayoutField::of(&tz),
      LayoutField::of(&vam)};
  return format_message_layout("globalFormDimStr", fields);
}

}  // namespace

int docDocument::writeConfig(TSRY_FILE* file, int mode, const char* prefix) {
  ConfigWriter out(file, prefix);
  if (const auto write = config_graph_formats().write; write != nullptr && !write(*this, file, prefix)) out.fail();
  DocumentSettings& s = settings_;
  out.line("FORMAT " + format_line(s.format, s.dims));
  const ts::ComPtr<IBuiltIn> b = engine_builtins(engine_);
  if (b) {
    int32_t v = 0;
    double tol = 0;
    if (SUCCEEDED(b->get_ORIGIN(&v))) out.line("SET ORIGIN " + std::to_string(v));
    if (SUCCEEDED(b->get_TOL(&tol))) out.line("SET TOL " + shortest_double(tol));
    // Readers that know no CTOL pass over the pair.
    if (SUCCEEDED(b->get_CTOL(&tol))) out.line("SET CTOL " + shortest_double(tol));
    if (SUCCEEDED(b->get_PRNCOLWIDTH(&v))) out.line("SET PRNCOLWIDTH " + std::to_string(v));
    if (SUCCEEDED(b->get_PRNPRECISION(&v))) out.line("SET PRNPRECISION " + std::to_string(v));
  }
  out.line("PRINT_SETUP " + shortest_double(s.left_margin) + " " + shortest_double(s.right_margin) +
           " " + shortest_double(s.top_margin) + " " + shortest_double(s.bottom_margin) + " " +
           std::to_string(s.page_option1));
  if (mode == 1) {
    out.line("HEADER_FOOTER " + header_footer_part(s.header) + " " + header_footer_part(s.footer));
    out.line("HEADER_FOOTER_FONT " + font_line_of(font_styles_, FONT_HEADER));
    out.line("HEADER_FOOTER_FONT " + font_line_of(font_styles_, FONT_FOOTER));
    out.line("DEFAULT_TEXT_PARPROPS " + std::to_string(s.parprops.left_indent) + " " +
             std::to_string(s.parprops.right_indent) + " " +
             std::to_string(s.parprops.justification));
  }
  for (const std::string& l : font_styles_.write_font_info("")) out.line(l);
  {
    int units = 1;
    int32_t system = 0;
    if (b && SUCCEEDED(b->get_UnitSystem(&system))) units = system;
    const LayoutField field[] = {LayoutField::of(&units)};
    out.line("UNITS " + format_message_layout("unitSystemFmt", field));
  }
  out.line("DIMENSIONS_ANALYSIS " + std::to_string(s.dims.get_display_dim()) + " 0");
  for (const TabStop& t : tab_stops_)
    out.line("TABSTOP " + shortest_double(t.position / double{SCREEN_PIXELS_PER_INCH}));
  for (const tsryRGBcolor& c : s.colours)
    out.line("COLORTAB_ENTRY " + std::to_string(c.red()) + " " + std::to_string(c.green()) + " " +
             std::to_string(c.blue()));
  return out.ok() ? 1 : 0;
}

void docDocument::ConfigureFile(TSRY_FILE* file, int is_default) {
  std::vector<char> buffer(kLineLimit + 2);
  unsigned version = 0;
  char tail = 0;
  const char* first = file->gets(buffer.data(), static_cast<int>(buffer.size()));
  const char* digits = first != nullptr && std::strncmp(first, ".TSC", 4) == 0 ? first + 4 : nullptr;
  while (digits != nullptr && (*digits == ' ' || *digits == '\t')) ++digits;
  if (digits == nullptr || *digits < '0' || *digits > '9' ||
      std::sscanf(digits, "%u%c", &version, &tail) < 1 || version < 30000) {
    show_warning(Msg(is_default ? "ObsoleteTscDefault" : "ObsoleteTscFile"));
    return;
  }
  const bool was_user = config_from_user_;
  config_from_user_ = true;
  // Multi-line blocks are read in the generation of the file's version.
  // The body version picks the generation of the lines being read.
  LegacyBodyVersionScope body_version(std::min(version, kLargestConfigVersion) * 10000u);
  while (file->gets(buffer.data(), static_cast<int>(buffer.size())) != nullptr) {
    cut_config_line(buffer.data());
    process_command_from_file(buffer.data(), file);
  }
  config_from_user_ = was_user;
}

int docDocument::WriteConfigFile(TSRY_FILE* file) {
  const std::string first = ".TSC " + std::to_string(kConfigFileVersion);
  if (wrtrec_cstring(file, first) != 0) return 0;
  return writeConfig(file, 1, "");
}

void docDocument::document_init(int) {
  if (TsryApp::exists()) {
    TsryApp& app = TsryApp::Instance();
    Locator place;
    const auto found = [&](Locator& at) {
      Locator file;
      if (!at.LResolve(file, "tsry.tsc") || locator_file_kind(file) != 1) return false;
      place = file;
      return true;
    };
    Locator folder, program;
    if ((app.GetWindowsWorkingDirectory(folder) != 0 && found(folder)) ||
        (app.GetExeLocator(program) != 0 && found(program))) {
      std::string text;
      TSRY_FILE* file = place.Write(text) != 0 ? open_record_file_for_read(text.c_str()) : nullptr;
      if (file != nullptr) {
        ConfigureFile(file, 1);
        close_and_free_record_file(file);
      }
    }
  }
  text_state_ = TextState();
  document_changed(0);
}
