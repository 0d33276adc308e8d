#include "display/font_faces.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "platform/message_texts.h"

namespace {

std::unique_ptr<FontFaceSource>& source() {
  static std::unique_ptr<FontFaceSource> s;
  if (!s) s = make_fontconfig_source();
  return s;
}

struct NameTables {
  bool loaded = false;
  std::string style_names[19];
  std::string faces[19];
  std::vector<std::pair<std::string, std::string>> substitutes;
  std::vector<std::string> old_text_faces;
  std::vector<std::pair<std::string, std::string>> profile_substitutes;
  std::string greek_on_printer, greek_on_screen;
};

NameTables& names() {
  static NameTables t;
  return t;
}

constexpr const char* STYLE_KEYS[19] = {
    "Variables", "Constants", "Text",     "GreekVars", "User1",     "User2",     "User3",
    "User4",     "User5",     "User6",    "User7",     "Symbols",   "SelectFont", "UndefFont",
    "Header",    "Footer",    "RotMathFont", nullptr,  nullptr};
constexpr const char* LITERAL_STYLE_NAMES[2] = {"Operators", "OperatorsText"};

constexpr const char* FACE_KEYS[19] = {
    "TimesNewRoman", "TimesNewRoman", "Arial",  "Symbol", "Arial",         "CourierNew",
    "Arial",         "TimesNewRoman", "TimesNewRoman", "Arial", "TimesNewRoman", "Symbol",
    "Arial",         nullptr,         "Arial",  "Arial",  "TimesNewRoman", "Symbol",
    "TimesNewRoman"};

constexpr const char* SUBSTITUTE_KEYS[4][2] = {
    {"Helv", "MSSansSerif"}, {"TmsRmn", "MSSerif"}, {"Helvetica", "Arial"}, {"Times", "TimesNewRoman"}};

void load_names() {
  NameTables& t = names();
  if (t.loaded) return;
  for (int i = 0; i < 19; ++i) {
    t.style_names[i] = STYLE_KEYS[i] ? Msg(STYLE_KEYS[i]) : LITERAL_STYLE_NAMES[i - 17];
    t.faces[i] = FACE_KEYS[i] ? Msg(FACE_KEYS[i]) : "";
  }
  t.substitutes = t.profile_substitutes;
  for (const auto& pair : SUBSTITUTE_KEYS) t.substitutes.emplace_back(Msg(pair[0]), Msg(pair[1]));
  t.loaded = true;
}

}  // namespace

void copy_face(char (&field)[FACE_SIZE], const char* name) {
  const size_t n = name ? strnlen(name, FACE_SIZE - 1) : 0;
  if (n) std::memcpy(field, name, n);
  field[n] = '\0';
}

void set_font_face_source(std::unique_ptr<FontFaceSource> s) {
  source() = s ? std::move(s) : make_fontconfig_source();
  font_face_list::instance().clear();
  font_size_list::instance().clear();
}

void reset_font_tables() {
  set_font_face_source(nullptr);
  names() = NameTables{};
}

// In unsigned integers, truncated.
int points_to_font_height(int points) {
  return -static_cast<int>(static_cast<unsigned>(points) * SCREEN_DPI / 72u);
}

// Rounded up when twice the remainder exceeds the resolution.
int font_height_to_points(int height) {
  const unsigned product = static_cast<unsigned>(-height) * 72u;
  const unsigned q = product / SCREEN_DPI, r = product % SCREEN_DPI;
  return static_cast<int>(2 * r > static_cast<unsigned>(SCREEN_DPI) ? q + 1 : q);
}

font_face_list& font_face_list::instance() {
  static font_face_list list;
  return list;
}

void font_face_list::clear() { *this = font_face_list(); }

void font_face_list::fill() {
  m_faces.clear();
  m_faces.reserve(20);
  source()->list_faces([this](const char* face, int32_t charset, int32_t flags) {
    for (InstalledFace& f : m_faces)
      if (std::strncmp(f.face, face, FACE_SIZE - 1) == 0) {
        f.flags |= flags;
        return;
      }
    InstalledFace entry{};
    copy_face(entry.face, face);
    entry.charset = charset;
    entry.flags = flags;
    m_faces.push_back(entry);
  });
  std::sort(m_faces.begin(), m_faces.end(), [](const InstalledFace& a, const InstalledFace& b) {
    return std::strcmp(a.face, b.face) < 0;
  });
  m_built = true;
}

const char* font_face_list::face_at(int index) const {
  return index >= 0 && index < count() ? m_faces[static_cast<size_t>(index)].face : nullptr;
}

const char* font_face_list::first_face(int* cursor) const {
  if (cursor) *cursor = 0;
  return face_at(0);
}

const char* font_face_list::next_face(int* cursor) const {
  if (!cursor) return nullptr;
  return face_at(++*cursor);
}

int font_face_list::find_face(const char* name) const {
  if (!name) return -1;
  for (int i = 0; i < count(); ++i)
    if (strncasecmp(m_faces[static_cast<size_t>(i)].face, name, FACE_SIZE - 1) == 0) return i;
  return -1;
}

int32_t font_face_list::charset_at(int index) const {
  return index >= 0 && index < count() ? m_faces[static_cast<size_t>(index)].charset : 0;
}

int32_t font_face_list::flags_at(int index) const {
  return index >= 0 && index < count() ? m_faces[static_cast<size_t>(index)].flags : 0;
}

int32_t font_face_charset(const char* name) {
  const font_face_list& list = font_face_list::instance();
  return list.charset_at(list.find_face(name));
}

font_size_list& font_size_list::instance() {
  static font_size_list list;
  return list;
}

void font_size_list::clear() { *this = font_size_list(); }

void font_size_list::load(const char* face) {
  const std::string name = face ? face : "";
  if (m_loaded && name == m_face) return;
  m_sizes.clear();
  source()->list_sizes(name.c_str(), [this](const FaceSize& s) {
    if (s.points <= 0) return;
    for (FaceSize& have : m_sizes)
      if (have.points == s.points) {
        have.flags |= s.flags;
        return;
      }
    if (m_sizes.size() < 21) m_sizes.push_back(s);
  });
  std::sort(m_sizes.begin(), m_sizes.end(),
            [](const FaceSize& a, const FaceSize& b) { return a.points < b.points; });
  m_face = name;
  m_loaded = true;
}

int32_t font_size_list::first_size(const char* face, int* cursor) {
  load(face);
  if (cursor) *cursor = 0;
  return m_sizes.empty() ? 0 : m_sizes[0].points;
}

int32_t font_size_list::next_size(int* cursor) const {
  if (!cursor) return 0;
  const int i = ++*cursor;
  return i < count() ? m_sizes[static_cast<size_t>(i)].points : 0;
}

int font_size_list::find_size_index(int32_t points) const {
  if (m_sizes.empty()) return -1;
  int below = 0;
  for (int i = 0; i < count(); ++i) {
    if (m_sizes[static_cast<size_t>(i)].points == points) return i;
    if (m_sizes[static_cast<size_t>(i)].points < points) below = i;
  }
  return below;
}

void font_size_list::ensure_entry(int32_t points) {
  if (m_sizes.empty()) m_sizes.push_back({points_to_font_height(points), 0, points, 0});
}

void build_font_face_table() {
  load_names();
  font_face_list::instance().fill();
}

const char* default_face(int font_id) {
  load_names();
  return font_id >= 0 && font_id < 19 ? names().faces[font_id].c_str() : "";
}

const char* style_name_text(int font_id) {
  load_names();
  return font_id >= 0 && font_id < 19 ? names().style_names[font_id].c_str() : "";
}

int substitute_face_name(const char* face, char (&out)[FACE_SIZE]) {
  copy_face(out, face);
  if (!face) return 0;
  load_names();
  const font_face_list& list = font_face_list::instance();
  if (list.find_face(face) >= 0) return 0;
  for (const auto& [old_face, replacement] : names().substitutes)
    if (old_face == face && list.find_face(replacement.c_str()) >= 0) {
      copy_face(out, replacement.c_str());
      return 1;
    }
  return 0;
}

void set_profile_font_substitutes(std::vector<std::pair<std::string, std::string>> pairs) {
  names().profile_substitutes = std::move(pairs);
  names().loaded = false;
}

void free_font_substitutes() {
  names().substitutes.clear();
  names().loaded = false;
}

int old_text_font_index(const char* face) {
  char f[FACE_SIZE];
  substitute_face_name(face, f);
  std::vector<std::string>& table = names().old_text_faces;
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == f) return static_cast<int>(i);
  table.emplace_back(f);
  return static_cast<int>(table.size()) - 1;
}

namespace {

const char* installed_for(const std::string& face, int32_t device) {
  const font_face_list& list = font_face_list::instance();
  return !face.empty() && (list.flags_at(list.find_face(face.c_str())) & device) ? face.c_str() : "";
}

}  // namespace

void set_greek_replacement_faces(const char* on_printer, const char* on_screen) {
  names().greek_on_printer = on_printer ? on_printer : "";
  names().greek_on_screen = on_screen ? on_screen : "";
}

const char* greek_on_printer_face() { return installed_for(names().greek_on_printer, FONT_ON_PRINTER); }
const char* greek_on_screen_face() { return installed_for(names().greek_on_screen, FONT_ON_SCREEN); }
