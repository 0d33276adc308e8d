// The spell-check dialog's model, its process-wide instance and the check's message boxes.
#include "sheettext/spell_dialog.h"

#include <algorithm>
#include <array>

#include "platform/message_texts.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheettext/spell_adapter.h"

namespace {

constexpr std::array<int, 6> kWorking = {SPELL_WORD_FIELD,  SPELL_REPLACEMENT, SPELL_IGNORE_BUTTON,
                                         SPELL_CHANGE_BUTTON, SPELL_ADD_BUTTON, SPELL_MORE_BUTTON};

struct DialogState {
  int action = SPELL_IDLE;
  SpellDialogModel model;
  SpellDialogWindow* set_window = nullptr;
  SpellDialogWindow* shown_window = nullptr;  // the window of the dialog that exists
  bool exists = false;
  // The window set, else the application host's.
  SpellDialogWindow* window() const {
    return set_window != nullptr ? set_window : application_host().spell_dialog_window();
  }
};

DialogState& dialog_state() {
  static DialogState s;
  return s;
}

std::string cut(const std::string& text) { return text.substr(0, kSpellFieldChars); }

int box(MessageBoxKind kind, const char* key) {
  const MessageAnswer answer = application_host().show_message({kind, Msg("FeatureAppName"), Msg(key), true});
  return answer == MessageAnswer::yes || answer == MessageAnswer::ok ? 1 : 0;
}

}  // namespace

int set_spell_action(int value) {
  int& action = dialog_state().action;
  const bool always = value == SPELL_IDLE || value == SPELL_WAITING || value == SPELL_SUSPENDED;
  if (!always && action != SPELL_WAITING && action != SPELL_SUSPENDED) return 0;
  action = value;
  return 1;
}

int get_spell_action() { return dialog_state().action; }

// ---- the model

bool SpellDialogModel::enabled(int control) const {
  return std::find(disabled_.begin(), disabled_.end(), control) == disabled_.end();
}

bool SpellDialogModel::visible(int control) const {
  return std::find(hidden_.begin(), hidden_.end(), control) == hidden_.end();
}

void SpellDialogModel::set_enabled(std::initializer_list<int> controls, bool on) {
  for (int c : controls) {
    std::erase(disabled_, c);
    if (!on) disabled_.push_back(c);
  }
}

void SpellDialogModel::press(int control) {
  if (!enabled(control) || !visible(control)) return;
  switch (control) {
    case SPELL_CANCEL_BUTTON: set_spell_action(SPELL_STOP); break;
    case SPELL_IGNORE_BUTTON: set_spell_action(SPELL_IGNORE); break;
    case SPELL_CHANGE_BUTTON: set_spell_action(SPELL_CHANGE); break;
    case SPELL_ADD_BUTTON: set_spell_action(SPELL_ADD); break;
    case SPELL_MORE_BUTTON: set_spell_action(SPELL_MORE); break;
    case SPELL_RESUME_BUTTON: set_spell_action(SPELL_RESUME); break;
    default: break;
  }
}

void SpellDialogModel::deactivated_to_own_window() {
  if (get_spell_action() == SPELL_SUSPENDED) return;
  suspend();
  set_spell_action(SPELL_SUSPENDED);
}

void SpellDialogModel::word_field_focused() {
  if (!word_.empty()) replacement_ = cut(word_);
  focus_ = SPELL_REPLACEMENT;
}

void SpellDialogModel::make_change_default() { default_button_ = SPELL_CHANGE_BUTTON; }

void SpellDialogModel::select_suggestion(int index) {
  if (index < 0 || index >= static_cast<int>(list_.size())) return;
  selected_ = index;
  replacement_ = cut(list_[index]);
  make_change_default();
}

void SpellDialogModel::double_click_suggestion(int index) {
  if (index < 0 || index >= static_cast<int>(list_.size())) return;
  selected_ = index;
  replacement_ = cut(list_[index]);
  set_spell_action(SPELL_CHANGE);
}

void SpellDialogModel::edit_replacement(const std::string& text) {
  replacement_ = cut(text);
  make_change_default();
}

int SpellDialogModel::show_word(const char* word, const SpellSuggestions& suggestions) {
  if (suspended_) resume();
  set_enabled({kWorking[0], kWorking[1], kWorking[2], kWorking[3], kWorking[4], kWorking[5]}, true);
  word_ = cut(word);
  clear_suggestion_list();
  replacement_.clear();
  list_suggestions(suggestions, true);
  if (suggestions.shown_end == 0) {
    replacement_ = word_;
    focus_ = SPELL_IGNORE_BUTTON;
  } else {
    focus_ = SPELL_REPLACEMENT;
  }
  set_spell_action(SPELL_WAITING);
  return 1;
}

int SpellDialogModel::list_suggestions(const SpellSuggestions& s, bool select_first) {
  const size_t before = list_.size();
  for (int i = s.first_shown; i < s.shown_end && i < s.stored_count; ++i) {
    const std::string joined = std::string(s.prefix ? s.prefix : "") + s.suggestion(i) + (s.suffix ? s.suffix : "");
    char entry[4 * kSpellMaxWord] = {};
    list_.push_back(spell_from_engine_text(joined.c_str(), entry, sizeof entry) ? entry : joined);
  }
  const bool added = list_.size() > before;
  if (added && select_first) {
    selected_ = 0;
    replacement_ = cut(list_[0]);
  }
  if (s.shown_end == s.stored_count) {
    set_enabled({SPELL_MORE_BUTTON}, false);
    focus_ = SPELL_REPLACEMENT;
    return 0;
  }
  return added ? 1 : 0;
}

int SpellDialogModel::show_more_suggestions(const SpellSuggestions& suggestions) {
  const int listed = list_suggestions(suggestions, false);
  set_spell_action(SPELL_WAITING);
  return listed;
}

void SpellDialogModel::set_replacement_text(const std::string& text) { replacement_ = cut(text); }

std::string SpellDialogModel::selected_suggestion() const {
  return selected_ >= 0 && selected_ < static_cast<int>(list_.size()) ? cut(list_[selected_]) : std::string();
}

void SpellDialogModel::disable() {
  set_enabled({kWorking[0], kWorking[1], kWorking[2], kWorking[3], kWorking[4], kWorking[5]}, false);
  set_spell_action(SPELL_WAITING);
}

void SpellDialogModel::suspend() {
  word_.clear();
  clear_suggestion_list();
  hidden_ = {SPELL_IGNORE_BUTTON};
  set_enabled({SPELL_WORD_FIELD, SPELL_REPLACEMENT, SPELL_CHANGE_BUTTON, SPELL_ADD_BUTTON, SPELL_MORE_BUTTON}, false);
  set_enabled({SPELL_RESUME_BUTTON}, true);
  suspended_ = true;
}

void SpellDialogModel::resume() {
  hidden_ = {SPELL_RESUME_BUTTON};
  set_enabled({SPELL_WORD_FIELD, SPELL_REPLACEMENT, SPELL_CHANGE_BUTTON, SPELL_ADD_BUTTON, SPELL_MORE_BUTTON}, true);
  suspended_ = false;
  if (SpellDialogWindow* w = dialog_state().shown_window; w != nullptr && dialog_state().exists) w->activate();
}

void SpellDialogModel::clear_suggestion_list() {
  list_.clear();
  selected_ = -1;
}

// ---- the process-wide dialog

void set_spell_dialog_window(SpellDialogWindow* window) { dialog_state().set_window = window; }
SpellDialogModel& spell_dialog() { return dialog_state().model; }
bool spell_dialog_exists() { return dialog_state().exists; }

int spell_dialog_show(docDocumentView* view) {
  DialogState& s = dialog_state();
  if (s.exists) return 1;
  s.shown_window = s.window();
  s.exists = s.shown_window != nullptr && s.shown_window->create(s.model, view);
  return s.exists ? 1 : 0;
}

int spell_dialog_destroy() {
  DialogState& s = dialog_state();
  if (!s.exists) return 0;
  if (s.shown_window != nullptr) s.shown_window->destroy();
  s.exists = false;
  s.shown_window = nullptr;
  return 1;
}

void spell_pump_messages() {
  DialogState& s = dialog_state();
  if (!s.exists || s.shown_window == nullptr) return;
  s.shown_window->update();
  s.shown_window->pump_messages();
}

int spell_dialog_disable() {
  spell_dialog().disable();
  if (dialog_state().exists && dialog_state().shown_window != nullptr) dialog_state().shown_window->update();
  return 1;
}

void spell_enable_main_window(bool on) {
  if (SpellDialogWindow* w = dialog_state().window()) w->enable_main_window(on);
}

int ask_spell_continue_from_start(docDocument* doc, docRegion* start) {
  if (doc == nullptr || doc->first_region() == start) return 0;
  return box(MessageBoxKind::yes_no, "SpellEndDocument");
}

int show_spell_end_check(docDocument*) { return box(MessageBoxKind::warning, "SpellEndCheck"); }
int show_spell_cannot_add() { return box(MessageBoxKind::warning, "SpellCannotAdd"); }
int show_spell_cannot_init() { return box(MessageBoxKind::warning, "SpellCannotInit"); }

void reset_spell_dialog() {
  DialogState& s = dialog_state();
  s.action = SPELL_IDLE;
  s.model = SpellDialogModel{};
  s.set_window = nullptr;
  s.shown_window = nullptr;
  s.exists = false;
}
