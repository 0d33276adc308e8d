#include "desktop/preferences_model.h"

#include <cstdlib>
#include <strings.h>

namespace desk {

namespace {

constexpr const char* kPreferences = "Preferences";
// The languages whose menu, dialog and function texts come with the program.
constexpr const char* kShippedLanguages = "EN";

bool same_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && ::strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

}  // namespace

int mru_file_count(const ProfileStore& store) { return store.read_int(kPreferences, "MRU File Count", 4); }

bool set_mru_file_count(ProfileStore& store, int count) {
  return store.write_int(kPreferences, "MRU File Count", count);
}

std::string range_message(int low, int high) {
  return "Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".";
}

// ---- settings

void SettingsPage::load(const ProfileStore& store, const std::string& documents_folder) {
  tip_at_start = store.read_int("Tip", "Startup", 1) != 0;
  win_keys = store.read_int(kPreferences, "WinKeys", 1) != 0;
  smart_equal_signs = store.read_int(kPreferences, "SmartEqualSigns", 1) != 0;
  resources_at_start = false;
  // An unsigned comparison: a negative stored count shows as the largest too.
  const int stored = mru_file_count(store);
  recent_files = static_cast<unsigned>(stored) > kMaxRecentFiles ? kMaxRecentFiles : stored;
  worksheet_folder = store.read(kPreferences, "Default Worksheet Folder", {});
  if (worksheet_folder.empty()) worksheet_folder = documents_folder;
  undo_limit = store.read_int(kPreferences, "UndoHistoryLimitCount", 100);
}

std::string SettingsPage::validate() const {
  if (recent_files < 0 || recent_files > kMaxRecentFiles) return range_message(0, kMaxRecentFiles);
  if (undo_limit < kMinUndo || undo_limit > kMaxUndo) return range_message(kMinUndo, kMaxUndo);
  return {};
}

bool SettingsPage::write(ProfileStore& store) const {
  bool ok = store.write_int("Resources", "Startup", resources_at_start ? 1 : 0);
  ok &= store.write_int("Tip", "Startup", tip_at_start ? 1 : 0);
  ok &= store.write_int(kPreferences, "WinKeys", win_keys ? 1 : 0);
  ok &= store.write_int(kPreferences, "SmartEqualSigns", smart_equal_signs ? 1 : 0);
  ok &= set_mru_file_count(store, recent_files);
  if (!worksheet_folder.empty()) ok &= store.write(kPreferences, "Default Worksheet Folder", worksheet_folder);
  ok &= store.write_int(kPreferences, "UndoHistoryLimitCount", undo_limit);
  return ok;
}

bool SettingsPage::step_recent_files(bool up) {
  if (up ? recent_files >= kMaxRecentFiles : recent_files <= 0) return false;
  recent_files += up ? 1 : -1;
  return true;
}

bool SettingsPage::step_undo_limit(bool up) {
  if (up ? undo_limit >= kMaxUndo : undo_limit <= kMinUndo) return false;
  // To the next or the previous multiple of 10.
  const int below = undo_limit - ((undo_limit % 10) + 10) % 10;
  undo_limit = up ? below + 10 : (below == undo_limit ? undo_limit - 10 : below);
  return true;
}

// ---- HTML options

void WebOptionsPage::load(const ProfileStore& store) {
  mathml = store.read_int(kPreferences, "SaveAsMathML", 0);
  renderer = store.read_int(kPreferences, "MathMLRenderer", 1);
  images = 1 - store.read_int(kPreferences, "SaveAsWebImages", 1);
  layout = store.read_int(kPreferences, "SaveAsWebLayout", 0);
  template_path = store.read(kPreferences, "SaveAsWebTemplate", {});
  const std::string text = store.read(kPreferences, "SaveAsWebImagesQuality", "75");
  quality = static_cast<unsigned>(std::atoi(text.c_str()));
}

std::string WebOptionsPage::validate() const {
  if (quality_enabled() && (quality < kMinQuality || quality > kMaxQuality))
    return range_message(kMinQuality, kMaxQuality);
  return {};
}

bool WebOptionsPage::write(ProfileStore& store) const {
  bool ok = store.write_int(kPreferences, "SaveAsMathML", mathml);
  ok &= store.write_int(kPreferences, "MathMLRenderer", renderer);
  ok &= store.write_int(kPreferences, "SaveAsWebImages", 1 - images);
  ok &= store.write_int(kPreferences, "SaveAsWebLayout", layout);
  ok &= store.write(kPreferences, "SaveAsWebTemplate", template_path);
  ok &= store.write(kPreferences, "SaveAsWebImagesQuality", std::to_string(quality));
  return ok;
}

// ---- security

void SecurityPage::load(const ProfileStore& store) { level = store.read_int(kPreferences, "ScriptSecurityLevel", 1); }

bool SecurityPage::write(ProfileStore& store) const {
  // No button chosen (a stored level outside 0 to 2): the stored value stays.
  if (level < 0 || level > 2) return true;
  return store.write_int(kPreferences, "ScriptSecurityLevel", level);
}

std::string SecurityPage::description() const {
  switch (level) {
    case 0: return "Scripted components of worksheets are turned off without asking.";
    case 1: return "You are asked once for each worksheet whether its scripted components may run.";
    case 2: return "Scripted components of every worksheet run without asking.";
    default: return "The stored level is none of these; choose one.";
  }
}

// ---- languages

std::string LanguagePage::display_name(int index) {
  static constexpr std::array<const char*, kLanguageCount> kNames = {"English", "German", "French"};
  return index >= 0 && index < kLanguageCount ? kNames[index] : "";
}

void LanguagePage::load(const ProfileStore& store) {
  // Without the setting: the languages whose texts come with the program.
  installed = store.read("AppSettings", "InstalledLanguages", kShippedLanguages);
  math_read = store.read(kPreferences, "MathLanguage", "EN");
  resource_read = store.read(kPreferences, "ResourceLanguage", "EN");
  spell_read = store.read("Spell-Check", "SpellLanguage", "EN");
  dialect_read = store.read("Spell-Check", "Spell-Dialect", "American");
  offered.clear();
  resource = math = spell = -1;
  if (installed.empty()) {
    boxes_enabled = false;
    return;
  }
  boxes_enabled = true;
  for (int i = 0; i < kLanguageCount; ++i)
    if (installed.find(kCodes[i]) != std::string::npos) offered.push_back(i);
  const auto select = [this](const std::string& code) {
    for (size_t at = 0; at < offered.size(); ++at)
      if (code == kCodes[offered[at]]) return static_cast<int>(at);
    return -1;
  };
  resource = select(resource_read);
  math = select(math_read);
  spell = select(spell_read);
  spell_changed();
}

void LanguagePage::spell_changed() {
  if (spell < 0 || spell >= static_cast<int>(offered.size())) return;
  if (offered[spell] == 0) {
    dialect = -1;
    for (int i = 0; i < 3; ++i)
      if (same_ignoring_case(dialect_read, kDialects[i])) dialect = i;
    dialect_enabled = true;
  } else {
    dialect = -1;
    dialect_enabled = false;
  }
}

std::string LanguagePage::code_of(int selection) const {
  if (selection < 0 || selection >= static_cast<int>(offered.size())) return {};
  return kCodes[offered[selection]];
}

bool LanguagePage::write(ProfileStore& store) const {
  bool restart = false;
  if (resource >= 0) {
    const std::string code = code_of(resource);
    store.write(kPreferences, "ResourceLanguage", code);
    restart |= code != resource_read;
  }
  if (math >= 0) {
    const std::string code = code_of(math);
    store.write(kPreferences, "MathLanguage", code);
    restart |= code != math_read;
  }
  if (spell >= 0) {
    const std::string code = code_of(spell);
    store.write("Spell-Check", "SpellLanguage", code);
    if (code == "EN" && dialect >= 0 && dialect < 3) store.write("Spell-Check", "Spell-Dialect", kDialects[dialect]);
  }
  return restart;
}

// ---- the sheet

PreferencesSheet::PreferencesSheet(ProfileStore& store, PreferencesHooks hooks, std::string documents_folder)
    : store_(store), hooks_(std::move(hooks)), documents_folder_(std::move(documents_folder)) {}

void PreferencesSheet::open_page(int page) {
  if (page < 0 || page >= kPageCount || opened_[page]) return;
  opened_[page] = true;
  switch (page) {
    case kSettings: settings_.load(store_, documents_folder_); break;
    case kWebOptions: web_.load(store_); break;
    case kSecurity: security_.load(store_); break;
    case kLanguages: languages_.load(store_); break;
    default: break;
  }
}

std::optional<PreferencesSheet::Refusal> PreferencesSheet::validate() const {
  if (opened_[kSettings]) {
    if (std::string message = settings_.validate(); !message.empty()) return Refusal{kSettings, message};
  }
  if (opened_[kWebOptions]) {
    if (std::string message = web_.validate(); !message.empty()) return Refusal{kWebOptions, message};
  }
  return std::nullopt;
}

bool PreferencesSheet::apply() {
  if (validate()) return false;
  bool restart = false;
  if (opened_[kSettings]) {
    settings_.write(store_);
    if (hooks_.set_win_keys) hooks_.set_win_keys(settings_.win_keys);
    if (hooks_.set_smart_equal_signs) hooks_.set_smart_equal_signs(settings_.smart_equal_signs);
  }
  if (opened_[kWebOptions]) web_.write(store_);
  if (opened_[kSecurity]) security_.write(store_);
  if (opened_[kLanguages]) restart = languages_.write(store_);
  return restart;
}

}  // namespace desk
