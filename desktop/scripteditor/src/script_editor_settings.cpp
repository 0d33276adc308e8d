#include "desktop/script_editor_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/registry.h"

namespace desk {

namespace {

std::string script_settings_key(const char* section) { return std::string(kScriptEditorSettingsKey) + "\\" + section; }

int read_script_int(const char* section, const char* name, int fallback) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, script_settings_key(section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return fallback;
  DWORD value = 0, type = 0, size = sizeof value;
  const LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value ? static_cast<int>(value) : fallback;
}

void write_script_int(const char* section, const char* name, int v) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, script_settings_key(section).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  const DWORD value = static_cast<DWORD>(v);
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

ScriptEditorFont read_script_font(const char* section) {
  ScriptEditorFont f;
  f.height = read_script_int(section, "Height", 0);
  if (f.height == 0) return f;
  f.weight = read_script_int(section, "Weight", 0);
  f.italic = read_script_int(section, "Italic", 0);
  f.underline = read_script_int(section, "Underline", 0);
  f.char_set = read_script_int(section, "CharSet", 0);
  f.pitch_and_family = read_script_int(section, "PitchAndFamily", 0);
  f.face_name = ts::reg_get_string(HKEY_CURRENT_USER, script_settings_key(section), "FaceName", "System").substr(0, 31);
  return f;
}

void write_script_font(const char* section, const ScriptEditorFont& f, const ScriptEditorFont& saved) {
  if (f.height != saved.height) write_script_int(section, "Height", f.height);
  if (f.height == 0) return;
  const std::pair<const char*, int ScriptEditorFont::*> fields[] = {
      {"Weight", &ScriptEditorFont::weight},
      {"Italic", &ScriptEditorFont::italic},
      {"Underline", &ScriptEditorFont::underline},
      {"CharSet", &ScriptEditorFont::char_set},
      {"PitchAndFamily", &ScriptEditorFont::pitch_and_family}};
  for (const auto& [name, member] : fields)
    if (f.*member != saved.*member) write_script_int(section, name, f.*member);
  if (f.face_name != saved.face_name)
    ts::reg_set_string(HKEY_CURRENT_USER, script_settings_key(section), "FaceName", f.face_name.substr(0, 31));
}

}  // namespace

void ScriptEditorSettings::load() {
  tab_stops = saved_tab_stops_ = read_script_int("General", "TabStops", 32);
  screen = saved_screen_ = read_script_font("ScreenFont");
  print = saved_print_ = read_script_font("PrintFont");
}

void ScriptEditorSettings::save() {
  if (tab_stops != saved_tab_stops_) write_script_int("General", "TabStops", tab_stops);
  write_script_font("ScreenFont", screen, saved_screen_);
  write_script_font("PrintFont", print, saved_print_);
  saved_tab_stops_ = tab_stops;
  saved_screen_ = screen;
  saved_print_ = print;
}

void ScriptEditorSettings::use_default_screen_font(int dpi) {
  if (screen.height != 0) return;
  screen = ScriptEditorFont{};
  screen.height = -static_cast<int>(std::lround(9.0 * dpi / 72.0));
  screen.weight = 400;
  screen.face_name = "Courier New";
}

int script_lines_per_page(int paper_height_twips, int font_height) {
  const int pitch = 20 * std::max(1, std::abs(font_height));
  return std::max(1, (paper_height_twips - 1440) / pitch);
}

int script_page_count(int lines, int lines_per_page) {
  if (lines_per_page < 1) lines_per_page = 1;
  return std::max(1, (lines + lines_per_page - 1) / lines_per_page);
}

std::pair<int, int> script_editor_size(const std::string& text) {
  int w = 0, h = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%d,%d%c", &w, &h, &rest) == 2 && w > 0 && h > 0) return {w, h};
  return {600, 400};
}

std::string script_import_line_ends(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n' && i > 0 && bytes[i - 1] != '\r') {
      out += "\r\n";
    } else if (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

size_t script_line_start(const std::string& text, long line) {
  size_t at = 0;
  for (long n = 1; n < line; ++n) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return at;
}

long script_line_of(const std::string& text, size_t position) {
  long line = 1;
  for (size_t i = 0; i < position && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

}  // namespace desk
