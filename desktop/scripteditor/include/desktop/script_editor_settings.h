// The script editor's per-user settings under
// HKEY_CURRENT_USER\Software\Orvantis\Linkweaver\Component_Text_Editor: the tab stops and the
// screen and printer fonts. Saving writes only the values that changed since they were read.
#pragma once

#include <string>

namespace desk {

struct ScriptEditorFont {
  int height = 0;  // 0: none stored
  int weight = 0, italic = 0, underline = 0, char_set = 0, pitch_and_family = 0;
  std::string face_name;  // at most 31 characters
  bool operator==(const ScriptEditorFont&) const = default;
};

inline constexpr const char* kScriptEditorSettingsKey = "Software\\Orvantis\\Linkweaver\\Component_Text_Editor";

class ScriptEditorSettings {
 public:
  void load();
  void save();

  // No stored screen font: Courier New at 9 points on a screen of `dpi` dots per inch.
  void use_default_screen_font(int dpi);
  // The printer font follows the screen font while none of its own is chosen (its height 0);
  // following is itself kept, so it holds the next time the editor opens.
  bool print_follows_screen() const { return print.height == 0; }
  void follow_screen_for_print() { print.height = 0; }
  const ScriptEditorFont& printer_font() const { return print_follows_screen() ? screen : print; }

  int tab_stops = 32;
  ScriptEditorFont screen, print;

 private:
  int saved_tab_stops_ = 32;
  ScriptEditorFont saved_screen_, saved_print_;
};

// The editor's window size from the profile text "width,height"; 600 × 400 unless it holds two
// positive numbers.
std::pair<int, int> script_editor_size(const std::string& profile_text);

// Imported text: a line feed not preceded by a carriage return (except as the very first
// character) and a carriage return not followed by a line feed become the pair.
std::string script_import_line_ends(const std::string& bytes);

// Printing: text lines on a page of `paper_height_twips` with half-inch margins, each line
// 20 twips per unit of the font's height (at least one line), and the pages that many lines take
// (at least one).
int script_lines_per_page(int paper_height_twips, int font_height);
int script_page_count(int lines, int lines_per_page);

// The caret position of the start of `line` (counted from 1) in the text; a line beyond the end
// gives the start of the last line.
size_t script_line_start(const std::string& text, long line);
// The line (from 1) holding a position.
long script_line_of(const std::string& text, size_t position);

}  // namespace desk
