#include "sheetdialogs/find_replace.h"

#include <memory>

#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/document_host.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/search_client.h"
#include "sheetmath/eq_region.h"

namespace findrep {

namespace find_replace_run {

bool is_null_point(shpPoint p) { return p.x == 0 && p.y == 0; }

shpPoint position_of(const Selection* s) {
  const docSelection* d = s != nullptr ? s->as_doc_selection() : nullptr;
  return d != nullptr ? d->position() : shpPoint{};
}

// A match below (searching down) or above the run's first match: the search has come round.
bool full_circle(const Selection& match, bool down, shpPoint start) {
  const docSelection* d = match.as_doc_selection();
  if (d == nullptr || d->region() == nullptr) return false;
  const shpBox box = d->region()->getBox();
  return down ? box.top() > start.y : box.bottom() < start.y;
}

UndoUnits* undo_of(docDocument& doc) {
  return doc.framework() != nullptr ? &doc.framework()->undo_manager() : nullptr;
}

// Keeps a replace request's texts and options for the dialog's next opening.
EditState& remember_replace(const std::string& text, const std::string& with, bool match_case, bool whole_word) {
  EditState& s = edit_state();
  s.find_text = text;
  s.replace_text = with;
  s.match_case = match_case;
  s.whole_word = whole_word;
  return s;
}

}  // namespace find_replace_run

using namespace find_replace_run;

EditState& edit_state() {
  static EditState state;
  return state;
}

void reset_edit_state() { edit_state() = EditState{}; }

void restart_run() {
  edit_state().wrap_state = kFresh;
  edit_state().start_known = false;
  edit_state().start_position = {};
}

void SetEditState(bool search_text, bool search_math, bool replacing_all) {
  EditState& s = edit_state();
  s.search_text = search_text;
  s.search_math = search_math;
  s.replacing_all = replacing_all;
  restart_run();
}

bool FindReplace::FindTextA(const std::string& text, bool down, bool match_case, bool whole_word, bool in_text,
                            bool in_math, bool from_cursor) {
  EditState& s = edit_state();
  DocumentSearch client(doc_);
  std::unique_ptr<Selection> start = client.start_search(from_cursor ? docSelection::AT : docSelection::START);
  if (start == nullptr) return true;
  bool asked = false;
  for (;;) {
    std::unique_ptr<Selection> match =
        client.search(*start, text.c_str(), down ? 1 : 0, match_case ? 1 : 0, whole_word ? 1 : 0, in_text ? 1 : 0,
                      in_math ? 1 : 0);
    client.end_search();
    if (match != nullptr) {
      if (s.wrap_state == kFresh) {
        s.wrap_state = kNoted;
        shpPoint at = position_of(match.get());
        if (is_null_point(at)) at = position_of(start.get());
        s.start_position = at;
        s.start_known = true;
      } else if (s.wrap_state == kWrapped && full_circle(*match, down, s.start_position)) {
        return false;
      }
      doc_.invalidate_cursor();
      client.SetCurrentSelection(*match);
      return true;
    }
    if (s.wrap_state == kWrapped || s.replacing_all || asked) return false;
    asked = true;
    if (ask_yes_no(Msg(down ? "FindContinueFromStart" : "FindContinueFromEnd")) != 1) return false;
    if (s.wrap_state == kNoted) s.wrap_state = kWrapped;
    start = client.start_search(down ? docSelection::START : docSelection::END);
    if (start == nullptr) return true;
  }
}

bool FindReplace::OnFindNext(const std::string& text, bool down, bool match_case, bool whole_word) {
  EditState& s = edit_state();
  s.find_text = text;
  s.match_case = match_case;
  // A change of direction after the wrap starts the full-circle test again.
  if (s.wrap_state == kWrapped && down != s.search_down) s.wrap_state = kNoted;
  s.whole_word = whole_word;
  s.search_down = down;
  const bool found = FindTextA(text, down, match_case, whole_word, s.search_text, s.search_math, true);
  if (!found) OnTextNotFound(text);
  return found;
}

void FindReplace::OnReplaceSel(const std::string& text, bool down, bool match_case, bool whole_word,
                               const std::string& with) {
  EditState& s = remember_replace(text, with, match_case, whole_word);
  s.search_down = down;
  if (!InitializeReplace(true)) return;
  ReplaceTextA(with);
  if (!FindTextA(text, down, match_case, whole_word, s.search_text, s.search_math, true)) OnTextNotFound(text);
}

int FindReplace::OnReplaceAll(const std::string& text, const std::string& with, bool match_case, bool whole_word,
                              bool in_text, bool in_math) {
  EditState& s = remember_replace(text, with, match_case, whole_word);
  s.search_text = in_text;
  s.search_math = in_math;
  s.search_down = true;
  const bool was_replacing = s.replacing_all;
  s.replacing_all = true;
  if (!InitializeReplace(false) && !SameAsSelected(text, match_case, whole_word)) {
    s.replacing_all = was_replacing;
    return 0;
  }
  // The regions record their own edits; grouped, they are one undo step that gives back exactly
  // what each region held.
  UndoUnits* undo = undo_of(doc_);
  const bool grouped = undo != nullptr && !undo->blocked();
  if (grouped) undo->Open(kReplaceAllUnit);
  int replaced = 0;
  do {
    if (ReplaceTextA(with)) ++replaced;
  } while (FindTextA(text, true, match_case, whole_word, in_text, in_math, true));
  if (grouped) undo->Close(replaced > 0);
  s.replacing_all = was_replacing;
  // The regions replaced in were left for the next match, and so calculated; the one holding
  // the last match is still being edited and is calculated now.
  docRegion* current = doc_.current_region();
  eqRegion* last = replaced > 0 && current != nullptr ? current->castToEq() : nullptr;
  if (last != nullptr && last->send_changes()) {
    last->pack_and_invalidate(0);
    doc_.UpdateAllViews(HINT_RESULTS);
  }
  return replaced;
}

bool FindReplace::OnEditRepeat() {
  const EditState& s = edit_state();
  const bool found = FindTextA(s.find_text, s.search_down, s.match_case, s.whole_word, true, true, true);
  if (!found) OnTextNotFound(s.find_text);
  return found;
}

bool FindReplace::InitializeReplace(bool from_cursor) {
  const EditState& s = edit_state();
  if (SameAsSelected(s.find_text, s.match_case, s.whole_word)) return true;
  if (!FindTextA(s.find_text, s.search_down, s.match_case, s.whole_word, s.search_text, s.search_math, from_cursor) &&
      !s.replacing_all)
    OnTextNotFound(s.find_text);
  return false;
}

bool FindReplace::SameAsSelected(const std::string& text, bool match_case, bool whole_word) {
  DocumentSearch client(doc_);
  std::unique_ptr<Selection> current = client.GetCurrentSelection();
  return current != nullptr &&
         client.can_replace(*current, text.c_str(), match_case ? 1 : 0, whole_word ? 1 : 0) != 0;
}

bool FindReplace::ReplaceTextA(const std::string& with) {
  DocumentSearch client(doc_);
  std::unique_ptr<Selection> current = client.GetCurrentSelection();
  if (current == nullptr) return false;
  std::unique_ptr<Selection> done = client.replace(*current, with.c_str(), 1);
  // A region that refused the replacement answers no selection of its own.
  const docSelection* d = done != nullptr ? done->as_doc_selection() : nullptr;
  if (d == nullptr || d->inner() == nullptr) return false;
  client.SetCurrentSelection(*done);
  return true;
}

void FindReplace::OnTextNotFound(const std::string&) { show_warning(Msg("NotFound")); }

// ---- the dialogs' model

FindReplaceDialogModel::FindReplaceDialogModel(bool find_only) : find_only_(find_only) {
  EditState& s = edit_state();
  s.find_only = find_only;
  find_ = s.find_text;
  replace_ = s.replace_text;
  match_case = s.match_case;
  whole_word = s.whole_word;
  search_down = s.search_down;
  search_text = s.search_text;
  search_math = s.search_math;
  restart_run();
}

void FindReplaceDialogModel::set_find_text(const std::string& text) {
  if (text == find_) return;
  find_ = text;
  restart_run();
}

void FindReplaceDialogModel::set_replace_text(const std::string& text) {
  if (text == replace_) return;
  replace_ = text;
  restart_run();
}

void FindReplaceDialogModel::take_checks() {
  edit_state().search_text = search_text;
  edit_state().search_math = search_math;
}

bool FindReplaceDialogModel::find_next(docDocument& doc) {
  if (!buttons_enabled()) return false;
  take_checks();
  return FindReplace(doc).OnFindNext(find_, search_down, match_case, whole_word);
}

void FindReplaceDialogModel::replace(docDocument& doc) {
  if (!buttons_enabled()) return;
  take_checks();
  FindReplace(doc).OnReplaceSel(find_, search_down, match_case, whole_word, replace_);
}

int FindReplaceDialogModel::replace_all(docDocument& doc) {
  if (!buttons_enabled()) return 0;
  take_checks();
  return FindReplace(doc).OnReplaceAll(find_, replace_, match_case, whole_word, search_text, search_math);
}

}  // namespace findrep
