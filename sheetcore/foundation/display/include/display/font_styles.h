// The nineteen math font styles of a document (and of the process-wide default list), their
// defaults from the installed faces, and their configuration and HTML text forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/font_faces.h"

enum FontID : int {
  FONT_VARIABLES = 0, FONT_CONSTANTS = 1, FONT_TEXT = 2, FONT_GREEK = 3, FONT_USER7 = 10,
  FONT_SYMBOLS = 11, FONT_SELECT = 12, FONT_UNDEFINED = 13, FONT_HEADER = 14, FONT_FOOTER = 15,
  FONT_ROTATED_MATH = 16, FONT_OPERATORS = 17, FONT_OPERATORS_TEXT = 18,
};
inline constexpr int FONT_STYLE_COUNT = 19;

struct font_style {
  std::string name;
  char face[FACE_SIZE] = "no_change";
  int height = 0, level1_height = 0, level2_height = 0;
  int points = 0;
  int width = 0, level1_width = 0, level2_width = 0;
  int bold = 0, italic = 0, underline = 0;
  int charset = 0;
  int color_id = -1;
  int rotated = 0;
  // The style's fonts are released whenever it changes (counted until fonts are made here).
  int font_releases = 0;

  void release_fonts() { ++font_releases; }
  // Heights from the point size; reduced sizes from the loaded size list when in use.
  void compute_level_sizes();
};

// A font description record.
struct font_info_struct {
  char face[FACE_SIZE];
  int reserved1;
  int points, bold, italic, underline;
  int reserved2;
  int color;
};

class font_style_list {
 public:
  font_style_list() = default;

  font_style& operator[](int id) { return m_styles[id]; }
  const font_style& operator[](int id) const { return m_styles[id]; }

  static bool IsUserStyle(int id) { return id == 0 || id == 1 || (id >= 4 && id <= 10); }
  void init_ts_fonts();
  void delete_ts_fonts();
  // Null pointers are skipped.
  void get_font_info(int id, char* face, int* points, int* bold, int* italic, int* underline,
                     int* color) const;
  // A face that is null, begins with '0' or is "no_change", points <= 0, the value 2 for bold,
  // italic or underline and colour 0 leave that setting.
  void set_font_info(int id, const char* face, int points, int bold, int italic, int underline,
                     int color);
  const char* get_style_name(int id) const;
  void set_style_name(int id, const char* text);
  void obtain_font_info(int id, font_info_struct* info) const;
  void install_font_info(int id, const font_info_struct* info);
  // Greek of old documents: style 10 takes it unless it matches style 0; answers 10 or 0.
  int convert_30_greek_font();
  // Style 11 made ready to draw symbols in style `id`: the Greek replacement face for the
  // device (else the default symbol face) at style id's size, with its attributes or plain.
  // The drawing context calls it.
  void prepare_symbol_font(int id, bool with_attributes, bool to_printer);
  // Warns when the point size of the variables, constants or text style is missing on the
  // printer (device flags exactly FONT_ON_PRINTER); 1 when the user declines to go on.
  int check_font_types(int32_t device_flags) const;
  // The configuration lines, each beginning with the prefix.
  std::vector<std::string> write_font_info(const char* prefix) const;
  // The HTML attribute: tsd:mathfonts="..." and a line break.
  std::string write_font_html() const;
  // Reads the HTML form (with or without the attribute name); answers the lines applied.
  int read_font_html(const char* text);

 private:
  font_style m_styles[FONT_STYLE_COUNT];
};

// The configuration font line "fontID=%d family=%s points=%d bold=%d italic=%d underline=%d
// colrid=%d" ('^' for blanks in the family); parsing answers the fields read (6 without a
// colour, which then is -1).
struct font_line {
  int id = -1;
  char family[FACE_SIZE] = {};
  int points = 0, bold = 0, italic = 0, underline = 0, color = -1;
};
int parse_font_info(const char* text, font_line* out);
std::string format_font_info(const font_line& line);
// "fontID=%d name=%s"; answers the fields read.
int parse_font_style_name(const char* text, int* id, char (&name)[FACE_SIZE]);

// The process-wide style list for formats without a document (made and initialised on first
// use), and its reset for tests.
font_style_list& default_font_mapper();
void reset_default_font_mapper();

// Greek letters and operators of old worksheets.
bool is_old_greek_code(int code);
int old_greek_to_symbol(int code);
bool is_old_operator_code(int code);
int normalize_old_char_code(int code);
