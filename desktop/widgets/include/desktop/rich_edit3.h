#pragma once
// The rich-text edit control of the program's text windows: a QTextEdit with the operations the
// callers ask of it by name (undo limit, text modes, text with line-break options, search in a
// range, scroll position, font-size steps, zoom, URL marking).
#include <QPoint>
#include <QTextEdit>

#include <map>

QT_BEGIN_NAMESPACE
class QSyntaxHighlighter;
QT_END_NAMESPACE

namespace desk {

// true once the widgets application exists: everything the control needs.
bool AfxInitRichEdit3();

// Text modes.
enum : int { TM_PLAINTEXT = 1, TM_RICHTEXT = 2 };
// Options of GetTextEx / GetTextLengthEx: paragraph breaks as "\r\n" (else "\n"); the selection only.
enum : unsigned { GT_DEFAULT = 0, GT_USECRLF = 1, GT_SELECTION = 2 };
// Options of SetTextEx: keep the undo history (else it is cleared); replace the selection only.
enum : unsigned { ST_DEFAULT = 0, ST_KEEPUNDO = 1, ST_SELECTION = 2 };
// Search options of FindTextW: forward (else backward), whole words, case.
enum : unsigned { FR_DOWN = 1, FR_WHOLEWORD = 2, FR_MATCHCASE = 4 };
// What an undo step did (GetUndoName / GetRedoName).
enum : int { UID_UNKNOWN = 0, UID_TYPING = 1, UID_DELETE = 2, UID_DRAGDROP = 3, UID_CUT = 4, UID_PASTE = 5 };
// Scroll bars of ShowScrollBar.
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_BOTH = 3 };

class CRichEdit3Ctrl : public QTextEdit {
  Q_OBJECT

 public:
  explicit CRichEdit3Ctrl(QWidget* parent = nullptr);
  ~CRichEdit3Ctrl() override;

  // Places the control in `parent` at `rect` with the control id `id`; false (nothing done)
  // when AfxInitRichEdit3 fails.
  bool Create(const QRect& rect, QWidget* parent, int id);
  int control_id() const { return id_; }

  // Undo on (a positive limit, recorded; the document keeps its whole history) or off (0);
  // answers the limit now in force.
  int SetUndoLimit(int limit);
  int undo_limit() const { return undo_limit_; }
  bool Redo();
  bool CanRedo() const;
  // What the step that Undo (Redo) would take back (do again) did; UID_UNKNOWN when none.
  int GetUndoName() const;
  int GetRedoName() const;

  // Plain or rich text; changing the mode is refused (false) while the control holds text.
  bool SetTextMode(int mode);
  int GetTextMode() const;

  // Marks web addresses in the text as links; true when the setting was taken.
  bool SetAutoURLDetect(bool on);
  bool GetAutoURLDetect() const { return url_marker_ != nullptr; }
  // The web address under a point of the viewport; empty when none (or detection is off).
  QString url_at(const QPoint& viewport_point) const;

  QString GetTextEx(unsigned flags) const;
  int GetTextLengthEx(unsigned flags) const;
  // Sets all the text, or the selection with ST_SELECTION; the new text is plain, or HTML in
  // the rich mode when it looks like HTML. Answers true.
  bool SetTextEx(unsigned flags, const QString& text);

  void ShowScrollBar(int bar, bool show);

  // Searches `text` between the positions `from` and `to` (-1: the end): forward with FR_DOWN,
  // otherwise backward from `from` down to `to`. The match's first position, or -1; `end`
  // receives the position after the match.
  int FindTextW(unsigned flags, int from, int to, const QString& text, int* end = nullptr) const;

  QPoint GetScrollPos() const;
  void SetScrollPos(const QPoint& pos);

  // Steps the font size of the selection (or of what is typed next) through the usual sizes.
  bool SetFontSize(int step);

  // Zoom as a ratio; 0/0 means none. SetZoom refuses ratios outside 1/64 to 64.
  bool GetZoom(int& numerator, int& denominator) const;
  bool SetZoom(int numerator, int denominator);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Runs `edit` with `name` as the kind of the undo steps it adds.
  template <typename Edit>
  void named_edit(int name, Edit&& edit);

  // The kind of each undo step by where it ends in the document's undo history (which counts
  // the parts of a grouped step one by one), and the history's length after the last change.
  std::map<int, int> undo_names_;
  int seen_undo_state_ = 0;
  int pending_name_ = UID_UNKNOWN;
  int id_ = 0;
  int undo_limit_ = 100;
  int zoom_num_ = 0;
  int zoom_den_ = 0;
  QFont base_font_;  // the font before zooming
  QSyntaxHighlighter* url_marker_ = nullptr;
};

}  // namespace desk
