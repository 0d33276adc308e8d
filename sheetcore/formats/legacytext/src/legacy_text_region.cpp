#include "legacytext/legacy_text_region.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/message_texts.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "rtf/character_stream.h"
#include "rtf/text_region_rtf.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_layout.h"

namespace {

constexpr size_t kOldLineBuffer = 512;

// Old codes 221..252 drawn with the Symbol font; 0 where a code stays.
char old_symbol(unsigned char code) {
  static constexpr struct {
    unsigned char code;
    char symbol;
  } kTable[] = {{221, 'r'}, {222, 'l'}, {223, 'w'}, {224, 'a'}, {225, 'b'}, {226, 'G'},
                {227, 'p'}, {229, 's'}, {230, 'm'}, {231, 't'}, {232, 'F'}, {233, 'q'},
                {234, 'W'}, {235, 'd'}, {236, '\xa5'}, {237, 'f'}, {238, 'e'}, {252, 'h'}};
  for (const auto& e : kTable)
    if (e.code == code) return e.symbol;
  return 0;
}

// Horizontal pixels of a column unit (a twelfth of an inch).
int column_unit() {
  const int c = text_grid_units().x;
  return c > 0 ? c : 1;
}

// The next record line without its line end; false at the end of the file.
bool next_line(TSRY_FILE* file, std::string& line) { return readrec_cstring(file, line) == 0; }

// Takes what is left of the line the RTF ended on.
void finish_line(TSRY_FILE* file) {
  for (int c = file->getc(); c != EOF && c != '\n'; c = file->getc()) {
  }
}

void move_to_left_edge(docDocument& doc, TextRegion& region) {
  const int left = region.getBox().left();
  if (left != 0) doc.move_region(shpPoint(-left, 0), &region, false);
}

void insert_rtf_from_file(TextRegion& region, TSRY_FILE* file) {
  TsryFileStream in(file);
  insert_rtf(region, region.get_size(), in);
  finish_line(file);
}

int read_current_form(docDocument& doc, TextRegion& region, TSRY_FILE* file, const std::string& line) {
  char kind = 0;
  float first = 0, second = 0;
  int length = 0, w1 = 0, w2 = 0;
  int second_px = 0;
  if (std::sscanf(line.c_str(), "Cg %c%f,%f,%d", &kind, &first, &second, &length) == 4 && std::isfinite(second) &&
      std::fabs(second) < 1e6f) {
    second_px = static_cast<int>(std::floor(column_unit() * static_cast<double>(second) + 0.5));
  } else if (std::sscanf(line.c_str(), "C %c%d,%d,%d", &kind, &w1, &w2, &length) == 4) {
    second_px = w2;
  } else {
    report_internal_error("txt_parse_3_0: bad sscanf code");
    return 1;
  }
  switch (kind) {
    case 'a':
      textlayout::set_wrap_width(region, second_px);
      insert_rtf_from_file(region, file);
      return 1;
    case 'b':
      move_to_left_edge(doc, region);
      insert_rtf_from_file(region, file);
      region.SetPageMode(true, true);
      return 1;
    case 'x':
      move_to_left_edge(doc, region);
      return 1;
    default:
      return 1;
  }
}

int read_oldest_form(docDocument& doc, TextRegion& region, TSRY_FILE* file, const std::string& line) {
  char kind = 'a';
  int n = 0, unused[3] = {};
  const bool ok = std::isdigit(static_cast<unsigned char>(line[0]))
                      ? std::sscanf(line.c_str(), "%d,%d", &n, &unused[0]) == 2
                      : std::sscanf(line.c_str() + 1, "%d,%d,%d,%d", &n, &unused[0], &unused[1], &unused[2]) == 4;
  if (!ok || n < 0) {
    show_warning(Msg("TextSyntaxError"));
    return 1;
  }
  if (!std::isdigit(static_cast<unsigned char>(line[0]))) kind = line[0];
  if (kind != 'a' && kind != 'b') return 1;
  if (kind == 'b') move_to_left_edge(doc, region);
  std::string text;
  char converted[kOldLineBuffer];
  for (int k = 0; k < n && next_line(file, text); ++k) {
    convert_old_text(text.data(), text.size(), converted, sizeof converted);
    MemoryStream in(converted, -1);
    insert_rtf(region, region.get_size(), in);
  }
  if (kind == 'b') region.SetPageMode(true, true);
  return 1;
}

}  // namespace

size_t convert_old_text(const char* source, size_t length, char* out, size_t capacity) {
  size_t used = 0, at = 0;
  // Appends the text when it fits with room for the zero byte.
  auto put = [&](const char* text, size_t n) {
    if (at + n + 1 > capacity) return false;
    std::memcpy(out + at, text, n);
    at += n;
    return true;
  };
  auto finish = [&](bool overflow) {
    if (overflow) report_internal_error("convert_old_text: new_buf too small");
    if (capacity > 0) out[at < capacity ? at : capacity - 1] = 0;
    return used;
  };
  // The Symbol font is font 1 of the text's own font table.
  static constexpr char kOpen[] = "{{\\fonttbl{\\f1\\ftech\\fcharset2 Symbol;}}";
  if (!put(kOpen, sizeof kOpen - 1)) return finish(true);
  const int symbol = 1;
  while (used < length && source[used] != 0) {
    const auto c = static_cast<unsigned char>(source[used]);
    char piece[32];
    size_t n = 0;
    size_t take = 1;
    if (const char s = old_symbol(c); s != 0) {
      n = static_cast<size_t>(std::snprintf(piece, sizeof piece, "{\\f%d %c}", symbol, s));
    } else if (c == '\n') {
      piece[n++] = 17;
    } else if (c == '\r') {
      if (used + 1 >= length || source[used + 1] != '\n') piece[n++] = 17;
    } else if (c == '\\') {
      piece[n++] = '\\';
      piece[n++] = '\\';
      if (used + 1 < length && source[used + 1] == '\\') take = 2;
    } else if (c == '{' || c == '}') {
      piece[n++] = '\\';
      piece[n++] = static_cast<char>(c);
    } else {
      piece[n++] = static_cast<char>(c);
    }
    if (!put(piece, n)) return finish(true);
    used += take;
  }
  if (!put("}", 1)) return finish(true);
  return finish(false);
}

int read_text_region_body(docDocument& doc, TextRegion& region, TSRY_FILE* file) {
  std::string line;
  void* mark = file->save_position();
  if (!next_line(file, line) || line.empty() || line[0] == '.') {
    // No body lines: an empty region; the dot line stays for the next object.
    if (mark != nullptr) file->restore_position(mark);
    return 1;
  }
  const char first = line[0];
  region.edit.editing = 1;
  int read = 0;
  if (first == 'C')
    read = read_current_form(doc, region, file, line);
  else if (std::isdigit(static_cast<unsigned char>(first)) || first == 'a' || first == 'b' || first == 'x')
    read = read_oldest_form(doc, region, file, line);
  region.edit.editing = 0;
  return read;
}

int write_text_region_body(docDocument&, TextRegion& region, TSRY_FILE* file) {
  const int32_t length = region.get_size();
  const double width = static_cast<double>(region.wrap_width) / column_unit();
  char header[96];
  std::snprintf(header, sizeof header, "Cg %c%f,%f,%d", region.page_width_mode != 0 ? 'b' : 'a', width, width,
                static_cast<int>(length));
  if (wrtrec(file, header) != 0) return 0;
  TsryFileStream out(file);
  if (extract_rtf(region, 0, length, out) != 1) return 0;
  out.put('\n');
  return record_file_in_error(file) ? 0 : 1;
}
