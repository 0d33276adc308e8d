// The preferences sheet without widgets: four pages over the application profile. A page reads
// its values the first time it is opened; OK writes only the pages that were opened, settings
// first, and applies the keyboard scheme and smart equal signs through the program's hooks.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/profile_store.h"

namespace desk {

// What the program applies at once when the sheet is closed with OK (either may be empty).
struct PreferencesHooks {
  std::function<void(bool)> set_win_keys;
  std::function<void(bool)> set_smart_equal_signs;
};

// The length of the recent-file list ("Preferences"/"MRU File Count", default 4) and its writer.
int mru_file_count(const ProfileStore& store);
bool set_mru_file_count(ProfileStore& store, int count);

// The framework's range message: "Please enter an integer between low and high."
std::string range_message(int low, int high);

struct SettingsPage {
  static constexpr int kMaxRecentFiles = 9;
  static constexpr int kMinUndo = 20, kMaxUndo = 200;

  bool tip_at_start = true;
  // Always starts cleared: the page does not read the stored value.
  bool resources_at_start = false;
  bool win_keys = true;
  bool smart_equal_signs = true;
  int recent_files = 4;
  int undo_limit = 100;
  std::string worksheet_folder;

  // `documents_folder` stands in for a missing "Default Worksheet Folder".
  void load(const ProfileStore& store, const std::string& documents_folder);
  // Empty when the values can be written, else the message that refuses them.
  std::string validate() const;
  // Writes the values in the sheet's order; false when a write failed.
  bool write(ProfileStore& store) const;
  // The spin buttons: one step up or down; false (and no change) at the limit, where the page
  // beeps.
  bool step_recent_files(bool up);
  bool step_undo_limit(bool up);
};

struct WebOptionsPage {
  static constexpr unsigned kMinQuality = 10, kMaxQuality = 100;

  int mathml = 0;     // 0 pictures, 1 MathML
  int renderer = 1;   // index of the MathML renderer
  int images = 0;     // radio index: 0 the first image kind (stored 1), 1 the second (stored 0)
  int layout = 0;     // 0 the plain page, 1 a template
  std::string template_path;
  unsigned quality = 75;

  void load(const ProfileStore& store);
  std::string validate() const;
  bool write(ProfileStore& store) const;

  bool renderer_enabled() const { return mathml != 0; }
  bool template_enabled() const { return layout != 0; }
  bool quality_enabled() const { return images == 1; }
};

struct SecurityPage {
  int level = -1;  // 0 scripts off, 1 ask once per worksheet, 2 run; else no button

  void load(const ProfileStore& store);
  bool write(ProfileStore& store) const;
  // The description shown under the buttons for the level.
  std::string description() const;
};

struct LanguagePage {
  static constexpr int kLanguageCount = 3;
  static constexpr std::array<const char*, kLanguageCount> kCodes = {"EN", "DE", "FR"};
  static constexpr std::array<const char*, 3> kDialects = {"American", "British_ise", "British_ize"};
  // The display name of language `index` (0 English, 1 German, 2 French).
  static std::string display_name(int index);

  // What was read at initialisation.
  std::string installed, resource_read, math_read, spell_read, dialect_read;
  // The languages the three boxes offer (indexes into kCodes), in the boxes' order.
  std::vector<int> offered;
  bool boxes_enabled = true;
  // Selections: a position in `offered`, or -1 for none.
  int resource = -1, math = -1, spell = -1;
  // Dialect: 0 to 2, or -1 for none; the box is enabled only for an English spell language.
  int dialect = -1;
  bool dialect_enabled = true;

  void load(const ProfileStore& store);
  // After the spell-language selection changed.
  void spell_changed();
  // Writes the selections; answers whether the restart message is due.
  bool write(ProfileStore& store) const;
  // The language code of a selection ("" for none).
  std::string code_of(int selection) const;
};

class PreferencesSheet {
 public:
  enum Page : int { kSettings = 0, kWebOptions, kSecurity, kLanguages, kPageCount };
  struct Refusal {
    int page;
    std::string message;
  };

  PreferencesSheet(ProfileStore& store, PreferencesHooks hooks, std::string documents_folder);

  // The first visit reads the page's values; later visits keep what the user changed.
  void open_page(int page);
  bool opened(int page) const { return page >= 0 && page < kPageCount && opened_[page]; }

  SettingsPage& settings() { return settings_; }
  WebOptionsPage& web_options() { return web_; }
  SecurityPage& security() { return security_; }
  LanguagePage& languages() { return languages_; }

  // The first opened page whose values are refused, with the message; none when all fit.
  std::optional<Refusal> validate() const;
  // OK: after a successful validate, writes the opened pages in page order and applies the
  // keyboard scheme and smart equal signs. Answers whether the restart message is due; nothing
  // is written when a page is refused.
  bool apply();

 private:
  ProfileStore& store_;
  PreferencesHooks hooks_;
  std::string documents_folder_;
  std::array<bool, kPageCount> opened_{};
  SettingsPage settings_;
  WebOptionsPage web_;
  SecurityPage security_;
  LanguagePage languages_;
};

}  // namespace desk
