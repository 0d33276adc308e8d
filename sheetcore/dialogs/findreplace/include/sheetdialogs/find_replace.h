// Find and Replace over a worksheet: the search state every view shares, the search run that
// drives the worksheet's search client (wrapping once to the other end, full-circle test,
// Replace and Replace All), and the Find and Replace dialogs' model. Questions and the
// "not found" note go through the library's message boxes.
#pragma once

#include <string>

#include "sheetcore/geometry.h"

class docDocument;

namespace findrep {

// Nothing found yet in this run; the first match noted; continued from the other end.
enum WrapState : int { kFresh = 0, kNoted = 1, kWrapped = 2 };

// The name of the undo step a Replace All records (its regions' own edits grouped under it).
inline constexpr const char* kReplaceAllUnit = "CReplaceAllUndoUnit";

// The process-wide search state: the last search and its options, and where the current run is.
struct EditState {
  bool find_only = false;  // the open dialog is Find (true) or Replace
  std::string find_text;
  std::string replace_text;
  bool match_case = false;
  bool search_down = true;
  bool whole_word = false;
  bool search_text = true;
  bool search_math = false;
  bool replacing_all = false;  // no questions, no "not found" note
  int wrap_state = kFresh;
  bool start_known = false;  // start_position holds the run's first match
  shpPoint start_position;
};

EditState& edit_state();
// Back to the start values (tests).
void reset_edit_state();
// A fresh run: nothing found yet.
void restart_run();
// Sets the kinds searched and the Replace All flag, and starts a fresh run.
void SetEditState(bool search_text, bool search_math, bool replacing_all);

// One search run over a worksheet, on the state above.
class FindReplace {
 public:
  explicit FindReplace(docDocument& doc) : doc_(doc) {}

  // Selects the next match; true when one was selected. Asks once whether to continue from the
  // other end (not during Replace All).
  bool FindTextA(const std::string& text, bool down, bool match_case, bool whole_word, bool in_text, bool in_math,
                 bool from_cursor);
  bool OnFindNext(const std::string& text, bool down, bool match_case, bool whole_word);
  // Replaces the selection when it is the find text and selects the next match; otherwise only
  // selects the next match.
  void OnReplaceSel(const std::string& text, bool down, bool match_case, bool whole_word, const std::string& with);
  // Replaces every match from the selection, when it is the find text, or from the top, to the
  // bottom of the worksheet, as one undo step; the number of replacements.
  int OnReplaceAll(const std::string& text, const std::string& with, bool match_case, bool whole_word, bool in_text,
                   bool in_math);
  // The last search again over text and math.
  bool OnEditRepeat();

  bool InitializeReplace(bool from_cursor);
  bool SameAsSelected(const std::string& text, bool match_case, bool whole_word);
  bool ReplaceTextA(const std::string& with);
  static void OnTextNotFound(const std::string& text);

 private:
  docDocument& doc_;
};

// The Find (find_only) or Replace dialog's fields and buttons. It opens with the last search's
// texts and options and starts a fresh run.
class FindReplaceDialogModel {
 public:
  enum Button { kFindNext = 1, kCancel = 2 };
  explicit FindReplaceDialogModel(bool find_only);

  bool find_only() const { return find_only_; }
  // Typing in either text starts a fresh run.
  void set_find_text(const std::string& text);
  void set_replace_text(const std::string& text);
  const std::string& find_text() const { return find_; }
  const std::string& replace_text() const { return replace_; }

  // Find Next, Replace and Replace All need a find text; the default button follows.
  bool buttons_enabled() const { return !find_.empty(); }
  Button default_button() const { return buttons_enabled() ? kFindNext : kCancel; }

  // The buttons, on the worksheet shown. Replace All answers the number of replacements.
  bool find_next(docDocument& doc);
  void replace(docDocument& doc);
  int replace_all(docDocument& doc);

  bool match_case = false;
  bool whole_word = false;
  bool search_down = true;
  bool search_text = true;
  bool search_math = false;

 private:
  void take_checks();

  bool find_only_;
  std::string find_;
  std::string replace_;
};

}  // namespace findrep
