#include "display/font_styles.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "display/message_layout.h"
#include "platform/message_texts.h"
#include "sheetcore/message_boxes.h"

namespace {

bool has_reduced_sizes(int id) { return id <= 11 || id >= 16; }

// Sizes of entry g and the two below it into a style.
void take_sizes(font_style& s, const font_size_list& sizes, int g, int level1, int level2,
                bool reduced) {
  const FaceSize& e = sizes.at(g);
  s.height = e.height;
  s.width = e.width;
  if (reduced) {
    s.level1_height = sizes.at(level1).height;
    s.level1_width = sizes.at(level1).width;
    s.level2_height = sizes.at(level2).height;
    s.level2_width = sizes.at(level2).width;
  }
}

void to_blanks(char* text) {
  for (; *text; ++text)
    if (*text == '^') *text = ' ';
}

std::string with_carets(const char* text) {
  std::string s = text ? text : "";
  std::replace(s.begin(), s.end(), ' ', '^');
  return s;
}

bool valid_id(int id) { return id >= 0 && id < FONT_STYLE_COUNT; }

}  // namespace

void font_style::compute_level_sizes() {
  const bool reduced = level1_height != 0 && level1_height != height;
  height = points_to_font_height(points);
  font_size_list& sizes = font_size_list::instance();
  sizes.load(face);
  const int d = sizes.find_size_index(points);
  if (d >= 0 && sizes.at(d).points == points) width = sizes.at(d).width;
  if (reduced && d >= 0) {
    const int l1 = std::max(d - 1, 0), l2 = std::max(l1 - 1, 0);
    level1_height = sizes.at(l1).height, level1_width = sizes.at(l1).width;
    level2_height = sizes.at(l2).height, level2_width = sizes.at(l2).width;
  } else if (!reduced) {
    level1_height = level2_height = height;
  }
}

void font_style_list::init_ts_fonts() {
  if (!font_face_list::instance().built()) build_font_face_table();
  font_size_list& sizes = font_size_list::instance();
  for (int id = 0; id < FONT_STYLE_COUNT; ++id) {
    font_style& s = m_styles[id];
    copy_face(s.face, default_face(id));
    sizes.load(s.face);
    sizes.ensure_entry(10);
    const int a = sizes.find_size_index(10);
    s.points = sizes.at(a).points;
    s.height = sizes.at(a).height;
    s.width = sizes.at(a).width;
    if (has_reduced_sizes(id)) {
      const int l1 = std::max(a - 1, 0), l2 = std::max(l1 - 1, 0);
      s.level1_height = sizes.at(l1).height, s.level1_width = sizes.at(l1).width;
      s.level2_height = sizes.at(l2).height, s.level2_width = sizes.at(l2).width;
    }
    s.charset = font_face_charset(s.face);
    s.bold = s.italic = s.underline = 0;
    s.color_id = -1;
    s.name = style_name_text(id);
    s.rotated = id == FONT_ROTATED_MATH;
  }
}

void font_style_list::delete_ts_fonts() {
  for (font_style& s : m_styles) s.name.clear();
}

void font_style_list::get_font_info(int id, char* face, int* points, int* bold, int* italic,
                                    int* underline, int* color) const {
  if (!valid_id(id)) return;
  const font_style& s = m_styles[id];
  if (face) std::memcpy(face, s.face, std::strlen(s.face) + 1);
  if (points) *points = s.points;
  if (bold) *bold = s.bold;
  if (italic) *italic = s.italic;
  if (underline) *underline = s.underline;
  if (color) *color = s.color_id;
}

void font_style_list::set_font_info(int id, const char* face, int points, int bold, int italic,
                                    int underline, int color) {
  if (!valid_id(id)) return;
  font_style& s = m_styles[id];
  bool changed = false;
  auto set = [&changed](int& field, int value) {
    if (field != value) field = value, changed = true;
  };
  if (face && face[0] != '0' && std::strcmp(face, "no_change") != 0) {
    char plain[FACE_SIZE];
    copy_face(plain, face);
    to_blanks(plain);
    char chosen[FACE_SIZE];
    substitute_face_name(plain, chosen);
    if (std::strcmp(s.face, chosen) != 0) changed = true;
    copy_face(s.face, chosen);
    s.charset = font_face_charset(s.face);
  }
  if (points > 0) set(s.points, points);
  if (bold != 2) set(s.bold, bold);
  if (italic != 2) set(s.italic, italic);
  if (underline != 2) set(s.underline, underline);
  if (color != 0) set(s.color_id, color);
  if (!changed) return;
  const bool variables = id == FONT_VARIABLES;
  if (variables) {
    font_style& rot = m_styles[FONT_ROTATED_MATH];
    font_style& ops = m_styles[FONT_OPERATORS];
    font_style& ops_text = m_styles[FONT_OPERATORS_TEXT];
    const auto follow = [&](font_style& t, const char* f, int p, int b, int i, int u, int c) {
      copy_face(t.face, f);
      t.charset = font_face_charset(t.face);
      t.points = p, t.bold = b, t.italic = i, t.underline = u, t.color_id = c;
    };
    follow(rot, s.face, s.points, s.bold, s.italic, s.underline, s.color_id);
    follow(ops, "Symbol", s.points < INT_MAX ? s.points + 1 : s.points, 0, 0, 0, -1);
    follow(ops_text, s.face, s.points, s.bold, s.italic, 0, -1);
  }
  s.release_fonts();
  if (variables)
    for (const int f : {FONT_ROTATED_MATH, FONT_OPERATORS, FONT_OPERATORS_TEXT}) m_styles[f].release_fonts();
  font_size_list& sizes = font_size_list::instance();
  sizes.load(s.face);
  const int want = points > 0 ? points : s.points;
  sizes.ensure_entry(want);
  const int g = sizes.find_size_index(want);
  const int l1 = std::max(g - 1, 0), l2 = std::max(g - 2, 0);
  take_sizes(s, sizes, g, l1, l2, id <= 11);
  if (variables)
    for (const int f : {FONT_ROTATED_MATH, FONT_OPERATORS, FONT_OPERATORS_TEXT})
      take_sizes(m_styles[f], sizes, g, l1, l2, true);
}

const char* font_style_list::get_style_name(int id) const {
  return valid_id(id) ? m_styles[id].name.c_str() : "";
}

void font_style_list::set_style_name(int id, const char* text) {
  if (valid_id(id)) m_styles[id].name = text ? text : "";
}

void font_style_list::obtain_font_info(int id, font_info_struct* info) const {
  if (!info || !valid_id(id)) return;
  *info = {};
  get_font_info(id, info->face, &info->points, &info->bold, &info->italic, &info->underline,
                &info->color);
}

void font_style_list::install_font_info(int id, const font_info_struct* info) {
  if (!info) return;
  char face[FACE_SIZE];
  copy_face(face, info->face);  // the record's face may lack its zero
  set_font_info(id, face, info->points, info->bold, info->italic, info->underline, info->color);
}

int font_style_list::convert_30_greek_font() {
  const font_style& greek = m_styles[FONT_GREEK];
  const font_style& vars = m_styles[FONT_VARIABLES];
  if (greek.points == vars.points && greek.bold == vars.bold && greek.italic == vars.italic &&
      greek.underline == vars.underline)
    return 0;
  const font_style g = greek;
  const std::string face = vars.face;
  set_font_info(FONT_USER7, face.c_str(), g.points, g.bold, g.italic, g.underline, g.color_id);
  m_styles[FONT_USER7].color_id = g.color_id;
  m_styles[FONT_USER7].name = Msg("GreekCompat");
  return FONT_USER7;
}

void font_style_list::prepare_symbol_font(int id, bool with_attributes, bool to_printer) {
  if (!valid_id(id) || id == FONT_SYMBOLS) return;
  const char* face = to_printer ? greek_on_printer_face() : "";
  if (!*face) face = greek_on_screen_face();
  if (!*face) face = default_face(FONT_SYMBOLS);
  const font_style& s = m_styles[id];
  if (with_attributes)
    set_font_info(FONT_SYMBOLS, face, s.points, s.bold, s.italic, s.underline, s.color_id);
  else
    set_font_info(FONT_SYMBOLS, face, s.points, 0, 0, 0, 0);
}

namespace {

// A warning text with the face put in place of its "%s".
std::string with_face(const char* key, const char* face) {
  std::string text = Msg(key);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, face);
  return text;
}

bool size_available(const font_style& s, int32_t device_flags) {
  font_size_list& sizes = font_size_list::instance();
  sizes.load(s.face);
  for (int i = 0; i < sizes.count(); ++i)
    if (sizes.at(i).points == s.points && (sizes.at(i).flags & device_flags)) return true;
  return false;
}

}  // namespace

int font_style_list::check_font_types(int32_t device_flags) const {
  const bool text_fails = !size_available(m_styles[FONT_TEXT], device_flags);
  const bool vars_fail = !size_available(m_styles[FONT_VARIABLES], device_flags);
  const bool consts_fail = !size_available(m_styles[FONT_CONSTANTS], device_flags);
  if (device_flags != FONT_ON_PRINTER || !(text_fails || vars_fail || consts_fail)) return 0;
  std::string message;
  if (text_fails) message += with_face("FontWarnText", m_styles[FONT_TEXT].face);
  if (vars_fail) message += with_face("FontWarnVar", m_styles[FONT_VARIABLES].face);
  if (consts_fail) message += with_face("FontWarnConst", m_styles[FONT_CONSTANTS].face);
  for (const char* key : {"FontWarn1", "FontWarn2", "FontWarn3", "FontWarn4"}) message += Msg(key);
  return ask_yes_no(message.c_str()) ? 0 : 1;
}

std::vector<std::string> font_style_list::write_font_info(const char* prefix) const {
  std::vector<std::string> lines;
  const std::string p = prefix ? prefix : "";
  for (int id = 0; id <= 10; ++id) {
    if (id == FONT_GREEK) continue;
    lines.push_back(p + "DEFINE_FONTSTYLE_NAME fontID=" + std::to_string(id) +
                    " name=" + with_carets(m_styles[id].name.c_str()));
  }
  for (int id = 0; id <= 10; ++id) {
    if (id == FONT_GREEK) continue;
    const font_style& s = m_styles[id];
    font_line line;
    line.id = id;
    copy_face(line.family, s.face);
    line.points = s.points, line.bold = s.bold, line.italic = s.italic;
    line.underline = s.underline, line.color = s.color_id;
    lines.push_back(p + "DEFINE_FONTSTYLE " + format_font_info(line));
  }
  return lines;
}

std::string font_style_list::write_font_html() const {
  std::string out = "tsd:mathfonts=\"";
  bool first = true;
  for (int id = 0; id <= 10; ++id) {
    if (id == FONT_GREEK) continue;
    const font_style& s = m_styles[id];
    if (!first) out += '\n';
    first = false;
    out += "id:" + std::to_string(id) + ";name:" + s.name + ";face:" + s.face +
           ";size:" + std::to_string(s.points) + ";bold:" + std::to_string(s.bold) +
           ";ital:" + std::to_string(s.italic) + ";ul:" + std::to_string(s.underline) +
           ";cid:" + std::to_string(s.color_id);
  }
  return out + "\"\n";
}

namespace {

// One "key:value" item of an HTML font line; the value runs to the next ';' (at least one
// character, as the line's layout demands).
bool html_item(const char*& p, const char* key, std::string& value) {
  const size_t n = std::strlen(key);
  if (std::strncmp(p, key, n) != 0 || p[n] != ':') return false;
  p += n + 1;
  const char* end = std::strchr(p, ';');
  value.assign(p, end ? static_cast<size_t>(end - p) : std::strlen(p));
  p += value.size();
  if (*p == ';') ++p;
  return !value.empty();
}

bool html_int(const char*& p, const char* key, int& out) {
  std::string v;
  if (!html_item(p, key, v)) return false;
  int parsed = 0;
  const LayoutField f[] = {LayoutField::of(&parsed)};
  if (scan_layout("%d", v.c_str(), f) != 1) return false;
  out = parsed;
  return true;
}

}  // namespace

int font_style_list::read_font_html(const char* text) {
  if (!text) return 0;
  std::string all = text;
  static constexpr char ATTRIBUTE[] = "tsd:mathfonts=\"";
  if (all.rfind(ATTRIBUTE, 0) == 0) all.erase(0, sizeof ATTRIBUTE - 1);
  int applied = 0;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == '"')) line.pop_back();
    const char* p = line.c_str();
    int id = 0, size = 0, bold = 0, ital = 0, ul = 0, cid = 0;
    std::string name, face;
    if (!(html_int(p, "id", id) && html_item(p, "name", name) && html_item(p, "face", face) &&
          html_int(p, "size", size) && html_int(p, "bold", bold) && html_int(p, "ital", ital) &&
          html_int(p, "ul", ul) && html_int(p, "cid", cid)) ||
        !valid_id(id))
      continue;
    char cut_name[FACE_SIZE], cut_face[FACE_SIZE];
    copy_face(cut_name, name.c_str());
    copy_face(cut_face, face.c_str());
    set_style_name(id, cut_name);
    set_font_info(id, cut_face, size, bold, ital, ul, cid);
    ++applied;
  }
  return applied;
}

int parse_font_info(const char* text, font_line* out) {
  if (!text || !out) return 0;
  font_line l;
  const LayoutField f[] = {LayoutField::of(&l.id),     LayoutField::of(l.family),
                           LayoutField::of(&l.points), LayoutField::of(&l.bold),
                           LayoutField::of(&l.italic), LayoutField::of(&l.underline),
                           LayoutField::of(&l.color)};
  const int n = scan_layout("fontID=%d family=%63s points=%d bold=%d italic=%d underline=%d colrid=%d",
                            text, f);
  to_blanks(l.family);
  if (n == 6) l.color = -1;
  *out = l;
  return n;
}

std::string format_font_info(const font_line& line) {
  return "fontID=" + std::to_string(line.id) + " family=" + with_carets(line.family) +
         " points=" + std::to_string(line.points) + " bold=" + std::to_string(line.bold) +
         " italic=" + std::to_string(line.italic) + " underline=" + std::to_string(line.underline) +
         " colrid=" + std::to_string(line.color);
}

int parse_font_style_name(const char* text, int* id, char (&name)[FACE_SIZE]) {
  int parsed = -1;
  const LayoutField f[] = {LayoutField::of(&parsed), LayoutField::of(name)};
  const int n = scan_layout("fontID=%d name=%63s", text, f);
  if (n >= 1 && id) *id = parsed;
  if (n == 2) to_blanks(name);
  return n;
}

namespace {

std::unique_ptr<font_style_list>& mapper() {
  static std::unique_ptr<font_style_list> m;
  return m;
}

struct OldGreek {
  int old_code, symbol;
};
constexpr OldGreek OLD_GREEK[] = {
    {221, 'r'}, {222, 'l'}, {223, 'w'}, {224, 'a'}, {225, 'b'}, {226, 'G'}, {227, 'p'},
    {229, 's'}, {230, 'm'}, {231, 't'}, {232, 'F'}, {233, 'q'}, {234, 'W'}, {235, 'd'},
    {236, 165}, {237, 'f'}, {238, 'e'}, {252, 'h'},
};
constexpr int OLD_OPERATORS[] = {228, 242, 243, 246, 247, 254};

}  // namespace

font_style_list& default_font_mapper() {
  if (!mapper()) {
    mapper() = std::make_unique<font_style_list>();
    mapper()->init_ts_fonts();
  }
  return *mapper();
}

void reset_default_font_mapper() { mapper().reset(); }

bool is_old_greek_code(int code) {
  return std::any_of(std::begin(OLD_GREEK), std::end(OLD_GREEK),
                     [code](const OldGreek& g) { return g.old_code == code; });
}

int old_greek_to_symbol(int code) {
  for (const OldGreek& g : OLD_GREEK)
    if (g.old_code == code) return g.symbol;
  return code;
}

bool is_old_operator_code(int code) {
  return std::find(std::begin(OLD_OPERATORS), std::end(OLD_OPERATORS), code) != std::end(OLD_OPERATORS);
}

int normalize_old_char_code(int code) { return is_old_operator_code(code) ? code : code & 0xFF; }
