#pragma once
// A rich-text document view: the control is the view. Find and replace run forward from the
// selection by default and wrap once round to where the search began.
#include <QPointer>
#include <QString>

#include "desktop/rich_edit3.h"

namespace desk {

// What the last find or replace of any rich-text view asked, for the next one (one per
// process: the find dialog starts with it).
class FindReplaceDialog;

struct RichEdit3State {
  QString find;
  QString replace;
  bool match_case = false;
  bool whole_word = false;
  bool next = true;  // search forward
};
RichEdit3State& AfxGetRichEdit3State();
void reset_rich_edit3_state();

class CRichEdit3View : public CRichEdit3Ctrl {
  Q_OBJECT

 public:
  explicit CRichEdit3View(QWidget* parent = nullptr);

  CRichEdit3Ctrl& GetRichEdit3Ctrl() { return *this; }

  // A new search begins (the find dialog opened): the next find remembers where it starts.
  void StartSearch() { first_search_ = true; }

  // Finds the next (or previous) match from the selection and selects it; false when none.
  bool FindText(const QString& find, bool match_case, bool whole_word, bool next = true);
  // The find dialog's commands; each remembers its arguments in AfxGetRichEdit3State.
  void OnFindNext(const QString& find, bool next, bool match_case, bool whole_word);
  void OnReplaceSel(const QString& find, bool next, bool match_case, bool whole_word,
                    const QString& replace);
  void OnReplaceAll(const QString& find, const QString& replace, bool match_case, bool whole_word);

  // The Find (Replace) box of this view, shown modeless, started with the selection when it is
  // part of one line, else the last search's words; one box per view (a Find box asked for as
  // Replace is replaced). Answers the box.
  FindReplaceDialog* OnEditFind();
  FindReplaceDialog* OnEditReplace();
  // Finds the last search's words again (the box when there were none).
  void OnEditRepeat();

 Q_SIGNALS:
  // A find or replace found nothing.
  void textNotFound(const QString& find);

 protected:
  virtual void OnTextNotFound(const QString& find);

 private:
  bool find_and_select(unsigned flags, int from, int to, const QString& find);
  bool same_as_selected(const QString& find, bool match_case) const;

  FindReplaceDialog* open_box(bool replace);

  bool first_search_ = true;
  int initial_search_pos_ = 0;
  QPointer<FindReplaceDialog> box_;
};

}  // namespace desk
