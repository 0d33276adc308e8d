#include "desktop/rich_edit3_view.h"

#include <QApplication>

#include "desktop/find_replace_dialog.h"

namespace desk {

RichEdit3State& AfxGetRichEdit3State() {
  static RichEdit3State state;
  return state;
}

void reset_rich_edit3_state() { AfxGetRichEdit3State() = RichEdit3State{}; }

CRichEdit3View::CRichEdit3View(QWidget* parent) : CRichEdit3Ctrl(parent) {}

bool CRichEdit3View::find_and_select(unsigned flags, int from, int to, const QString& find) {
  int end = 0;
  const int start = FindTextW(flags, from, to, find, &end);
  if (start < 0) return false;
  QTextCursor cursor = textCursor();
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  ensureCursorVisible();
  return true;
}

bool CRichEdit3View::FindText(const QString& find, bool match_case, bool whole_word, bool next) {
  if (find.isEmpty()) return false;
  const QTextCursor selection = textCursor();
  const int sel_start = selection.selectionStart();
  const int sel_end = selection.selectionEnd();
  if (first_search_) {
    initial_search_pos_ = next ? sel_start : sel_end;
    first_search_ = false;
  }
  const unsigned flags = (match_case ? FR_MATCHCASE : 0u) | (whole_word ? FR_WHOLEWORD : 0u);
  const int reach = static_cast<int>(find.size()) - 1;
  if (next) {
    // Forward from just past the start of a selection (the match shown now is not found again).
    if (find_and_select(flags | FR_DOWN, sel_start != sel_end ? sel_start + 1 : sel_start, -1, find))
      return true;
  } else if (find_and_select(flags, sel_start, 0, find)) {
    return true;
  }
  // Round once to where this search began: matches that start before it.
  if (initial_search_pos_ <= 0) return false;
  const int began = initial_search_pos_;
  initial_search_pos_ = 0;
  if (next) return find_and_select(flags | FR_DOWN, 0, began + reach, find);
  return find_and_select(flags, -1, began, find);
}

bool CRichEdit3View::same_as_selected(const QString& find, bool match_case) const {
  const QString selected = GetTextEx(GT_SELECTION);
  return selected.compare(find, match_case ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

void CRichEdit3View::OnFindNext(const QString& find, bool next, bool match_case, bool whole_word) {
  RichEdit3State& state = AfxGetRichEdit3State();
  state.find = find;
  state.next = next;
  state.match_case = match_case;
  state.whole_word = whole_word;
  if (!FindText(find, match_case, whole_word, next)) OnTextNotFound(find);
}

void CRichEdit3View::OnReplaceSel(const QString& find, bool next, bool match_case, bool whole_word,
                                  const QString& replace) {
  RichEdit3State& state = AfxGetRichEdit3State();
  state.find = find;
  state.replace = replace;
  state.next = next;
  state.match_case = match_case;
  state.whole_word = whole_word;
  if (!same_as_selected(find, match_case)) {
    if (!FindText(find, match_case, whole_word, next)) OnTextNotFound(find);
    return;
  }
  textCursor().insertText(replace);
  if (!FindText(find, match_case, whole_word, next)) OnTextNotFound(find);
}

void CRichEdit3View::OnReplaceAll(const QString& find, const QString& replace, bool match_case,
                                  bool whole_word) {
  RichEdit3State& state = AfxGetRichEdit3State();
  state.find = find;
  state.replace = replace;
  state.match_case = match_case;
  state.whole_word = whole_word;
  // Every match of the whole text, each search going on after the text put in (a replacement
  // that holds the searched text is not replaced again), as one undo step.
  const unsigned flags = FR_DOWN | (match_case ? FR_MATCHCASE : 0u) | (whole_word ? FR_WHOLEWORD : 0u);
  int end = 0;
  int at = FindTextW(flags, 0, -1, find, &end);
  if (at < 0) {
    OnTextNotFound(find);
    return;
  }
  QTextCursor edit(document());
  edit.beginEditBlock();
  while (at >= 0) {
    edit.setPosition(at);
    edit.setPosition(end, QTextCursor::KeepAnchor);
    edit.insertText(replace);
    at = FindTextW(flags, edit.position(), -1, find, &end);
  }
  edit.endEditBlock();
  setTextCursor(edit);
  first_search_ = true;
}

FindReplaceDialog* CRichEdit3View::open_box(bool replace) {
  if (box_ != nullptr && box_->is_replace() != replace) delete box_;
  if (box_ == nullptr) box_ = new FindReplaceDialog(*this, replace);
  const QString selected = GetTextEx(GT_SELECTION);
  const bool one_line = !selected.isEmpty() && !selected.contains(QLatin1Char('\n'));
  box_->set_find_text(one_line ? selected : AfxGetRichEdit3State().find);
  StartSearch();
  box_->show();
  box_->raise();
  box_->activateWindow();
  return box_;
}

FindReplaceDialog* CRichEdit3View::OnEditFind() { return open_box(false); }

FindReplaceDialog* CRichEdit3View::OnEditReplace() { return open_box(true); }

void CRichEdit3View::OnEditRepeat() {
  const RichEdit3State& state = AfxGetRichEdit3State();
  if (state.find.isEmpty()) {
    OnEditFind();
    return;
  }
  if (!FindText(state.find, state.match_case, state.whole_word, state.next)) OnTextNotFound(state.find);
}

void CRichEdit3View::OnTextNotFound(const QString& find) {
  first_search_ = true;
  Q_EMIT textNotFound(find);
}

}  // namespace desk
