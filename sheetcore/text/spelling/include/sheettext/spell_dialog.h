// The spell-check dialog without widgets: the user's choice (the spelling action), the
// controls' contents and states, and the message boxes of a check. A window binds widgets to
// the model (SpellDialogWindow); the check shows a word and pumps the window's events until
// the action says what the user chose.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

struct SpellSuggestions;
class docDocument;
class docDocumentView;
class docRegion;

enum SpellAction : int {
  SPELL_IDLE = 20,
  SPELL_WAITING = 21,
  SPELL_IGNORE = 22,
  SPELL_CHANGE = 23,
  SPELL_ADD = 24,
  SPELL_MORE = 25,
  SPELL_STOP = 26,
  SPELL_SUSPENDED = 27,
  SPELL_RESUME = 28,
};

// 20, 21 and 27 are always stored, any other only while the action is 21 or 27; 1 when stored.
int set_spell_action(int value);
int get_spell_action();

// The dialog's controls.
enum SpellControl : int {
  SPELL_CANCEL_BUTTON = 2,
  SPELL_WORD_FIELD = 7500,
  SPELL_REPLACEMENT = 7510,
  SPELL_IGNORE_BUTTON = 7520,
  SPELL_CHANGE_BUTTON = 7530,
  SPELL_ADD_BUTTON = 7540,
  SPELL_MORE_BUTTON = 7550,
  SPELL_RESUME_BUTTON = 7560,
};

// Texts of the word field and the replacement box are read cut to this many characters.
inline constexpr size_t kSpellFieldChars = 127;

class SpellDialogModel {
 public:
  // ---- what the widgets show
  const std::string& word() const { return word_; }
  const std::string& replacement() const { return replacement_; }
  const std::vector<std::string>& suggestions() const { return list_; }
  int selected() const { return selected_; }
  bool enabled(int control) const;
  bool visible(int control) const;
  int focus() const { return focus_; }
  // The control the Enter key presses; 0 for none.
  int default_button() const { return default_button_; }
  bool suspended() const { return suspended_; }

  // ---- what the user does in the window
  void press(int control);
  void close_request() { set_spell_action(SPELL_STOP); }
  // The dialog lost the activation to another window of the application.
  void deactivated_to_own_window();
  // The word field takes the focus: its text becomes the replacement, the focus moves on.
  void word_field_focused();
  void select_suggestion(int index);
  void double_click_suggestion(int index);
  void edit_replacement(const std::string& text);

  // ---- what the check does with it
  int show_word(const char* word, const SpellSuggestions& suggestions);
  int show_more_suggestions(const SpellSuggestions& suggestions);
  int list_suggestions(const SpellSuggestions& suggestions, bool select_first);
  // The replacement box's text, or "".
  const std::string& replacement_text() const { return replacement_; }
  void set_replacement_text(const std::string& text);
  std::string selected_suggestion() const;
  void disable();
  void suspend();
  void resume();
  void clear_suggestion_list();

 private:
  void set_enabled(std::initializer_list<int> controls, bool on);
  void make_change_default();

  std::string word_;
  std::string replacement_;
  std::vector<std::string> list_;
  int selected_ = -1;
  int focus_ = 0;
  int default_button_ = SPELL_IGNORE_BUTTON;
  bool suspended_ = false;
  std::vector<int> disabled_;
  std::vector<int> hidden_{SPELL_RESUME_BUTTON};
};

// The window of the dialog: made by the desktop layer, none headless.
class SpellDialogWindow {
 public:
  virtual ~SpellDialogWindow() = default;
  // Makes the modeless dialog over the model, owned by the view's window; false when it
  // could not be made.
  virtual bool create(SpellDialogModel& model, docDocumentView* view) = 0;
  virtual void destroy() = 0;
  // The model changed: the widgets show it again.
  virtual void update() = 0;
  virtual void activate() {}
  // Handles every waiting window event.
  virtual void pump_messages() = 0;
  // Disables or enables the application's main window while a check runs.
  virtual void enable_main_window(bool) {}
};
// Not owned; null: no window (the dialog cannot be shown).
void set_spell_dialog_window(SpellDialogWindow* window);

// The process-wide dialog.
SpellDialogModel& spell_dialog();
bool spell_dialog_exists();
// 1 when the dialog exists afterwards.
int spell_dialog_show(docDocumentView* view);
// 1 when a dialog existed and was destroyed.
int spell_dialog_destroy();
void spell_pump_messages();
// Disables the working controls; the action goes back to waiting.
int spell_dialog_disable();
// The application's main window is disabled while a check runs.
void spell_enable_main_window(bool on);

// The boxes of a check: caption "FeatureAppName", the text of the key.
int ask_spell_continue_from_start(docDocument* doc, docRegion* start);
int show_spell_end_check(docDocument* doc);
int show_spell_cannot_add();
int show_spell_cannot_init();

// The action idle, the model empty, no window (tests).
void reset_spell_dialog();
