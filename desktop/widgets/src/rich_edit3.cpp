#include "desktop/rich_edit3.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>
#include <vector>

#include "url_marker.h"

namespace desk {

namespace {

// Font sizes in points that SetFontSize steps through: 1 to 12 by one, 14 to 28 by two, 36,
// 48, 72, then every ten up to 1630.
const std::vector<int>& font_size_steps() {
  static const std::vector<int> sizes = [] {
    std::vector<int> out;
    for (int s = 1; s <= 12; ++s) out.push_back(s);
    for (int s = 14; s <= 28; s += 2) out.push_back(s);
    out.insert(out.end(), {36, 48, 72});
    for (int s = 80; s <= 1630; s += 10) out.push_back(s);
    return out;
  }();
  return sizes;
}

int stepped_size(qreal points, int step) {
  const auto& sizes = font_size_steps();
  // The standard size at or below the current one, then `step` sizes on.
  auto at = std::upper_bound(sizes.begin(), sizes.end(), static_cast<int>(std::floor(points)));
  long index = std::distance(sizes.begin(), at) - 1;
  if (index < 0) index = 0;
  // Stepping down from a size between two standard ones lands on the lower one first.
  if (step < 0 && points > sizes[static_cast<size_t>(index)]) ++step;
  index = std::clamp<long>(index + step, 0, static_cast<long>(sizes.size()) - 1);
  return sizes[static_cast<size_t>(index)];
}

QTextDocument::FindFlags find_flags(unsigned flags) {
  QTextDocument::FindFlags out;
  if ((flags & FR_MATCHCASE) != 0) out |= QTextDocument::FindCaseSensitively;
  if ((flags & FR_WHOLEWORD) != 0) out |= QTextDocument::FindWholeWords;
  if ((flags & FR_DOWN) == 0) out |= QTextDocument::FindBackward;
  return out;
}

}  // namespace

bool AfxInitRichEdit3() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

CRichEdit3Ctrl::CRichEdit3Ctrl(QWidget* parent) : QTextEdit(parent) {
  // Each new undo step takes the kind of the edit that made it (typing merged into a step keeps
  // the step's kind). A step added after undos replaces the steps that could have been redone:
  // their ends lie past the history's length before the step (a change's signal comes after
  // its undo step's).
  connect(document(), &QTextDocument::contentsChanged, this,
          [this] { seen_undo_state_ = document()->availableUndoSteps(); });
  connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
    undo_names_.erase(undo_names_.upper_bound(seen_undo_state_), undo_names_.end());
    undo_names_[document()->availableUndoSteps()] = pending_name_;
  });
}

template <typename Edit>
void CRichEdit3Ctrl::named_edit(int name, Edit&& edit) {
  const int outer = pending_name_;
  pending_name_ = name;
  edit();
  pending_name_ = outer;
}

void CRichEdit3Ctrl::keyPressEvent(QKeyEvent* event) {
  int name = UID_UNKNOWN;
  if (event == QKeySequence::Cut) {
    name = UID_CUT;
  } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
             event == QKeySequence::DeleteEndOfWord || event == QKeySequence::DeleteStartOfWord ||
             event == QKeySequence::DeleteEndOfLine) {
    name = UID_DELETE;
  } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
    name = UID_TYPING;
  }
  named_edit(name, [&] { QTextEdit::keyPressEvent(event); });
}

void CRichEdit3Ctrl::dropEvent(QDropEvent* event) {
  named_edit(UID_DRAGDROP, [&] { QTextEdit::dropEvent(event); });
}

void CRichEdit3Ctrl::insertFromMimeData(const QMimeData* source) {
  // A drop inserts through here too: it keeps its own kind.
  named_edit(pending_name_ == UID_DRAGDROP ? UID_DRAGDROP : UID_PASTE,
             [&] { QTextEdit::insertFromMimeData(source); });
}

int CRichEdit3Ctrl::GetUndoName() const {
  if (!document()->isUndoAvailable()) return UID_UNKNOWN;
  const auto step = undo_names_.find(document()->availableUndoSteps());
  return step == undo_names_.end() ? UID_UNKNOWN : step->second;
}

int CRichEdit3Ctrl::GetRedoName() const {
  if (!document()->isRedoAvailable()) return UID_UNKNOWN;
  const auto step = undo_names_.upper_bound(document()->availableUndoSteps());
  return step == undo_names_.end() ? UID_UNKNOWN : step->second;
}

CRichEdit3Ctrl::~CRichEdit3Ctrl() = default;

bool CRichEdit3Ctrl::Create(const QRect& rect, QWidget* parent, int id) {
  if (!AfxInitRichEdit3()) return false;
  setParent(parent);
  setGeometry(rect);
  id_ = id;
  return true;
}

int CRichEdit3Ctrl::SetUndoLimit(int limit) {
  undo_limit_ = std::max(limit, 0);
  setUndoRedoEnabled(undo_limit_ > 0);
  return undo_limit_;
}

bool CRichEdit3Ctrl::Redo() {
  if (!CanRedo()) return false;
  redo();
  return true;
}

bool CRichEdit3Ctrl::CanRedo() const { return document()->isRedoAvailable(); }

bool CRichEdit3Ctrl::SetTextMode(int mode) {
  const bool plain = (mode & TM_PLAINTEXT) != 0;
  const bool rich = (mode & TM_RICHTEXT) != 0;
  if (plain == rich || !document()->isEmpty()) return false;
  setAcceptRichText(rich);
  return true;
}

int CRichEdit3Ctrl::GetTextMode() const { return acceptRichText() ? TM_RICHTEXT : TM_PLAINTEXT; }

bool CRichEdit3Ctrl::SetAutoURLDetect(bool on) {
  if (on && url_marker_ == nullptr) {
    url_marker_ = new UrlMarker(document());
    url_marker_->rehighlight();
  }
  if (!on && url_marker_ != nullptr) {
    delete url_marker_;
    url_marker_ = nullptr;
  }
  return true;
}

QString CRichEdit3Ctrl::url_at(const QPoint& viewport_point) const {
  if (url_marker_ == nullptr) return {};
  const QTextCursor at = cursorForPosition(viewport_point);
  return UrlMarker::url_in(at.block().text(), at.positionInBlock());
}

QString CRichEdit3Ctrl::GetTextEx(unsigned flags) const {
  QString text = (flags & GT_SELECTION) != 0 ? textCursor().selection().toPlainText() : toPlainText();
  if ((flags & GT_USECRLF) != 0) text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

int CRichEdit3Ctrl::GetTextLengthEx(unsigned flags) const {
  return static_cast<int>(GetTextEx(flags).size());
}

bool CRichEdit3Ctrl::SetTextEx(unsigned flags, const QString& text) {
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const bool html = acceptRichText() && Qt::mightBeRichText(text);
  if ((flags & ST_SELECTION) == 0 && (flags & ST_KEEPUNDO) == 0) {
    if (html) setHtml(text); else setPlainText(plain);
    return true;
  }
  QTextCursor cursor = textCursor();
  if ((flags & ST_SELECTION) == 0) cursor.select(QTextCursor::Document);
  if (html) cursor.insertHtml(text); else cursor.insertText(plain);
  setTextCursor(cursor);
  return true;
}

void CRichEdit3Ctrl::ShowScrollBar(int bar, bool show) {
  const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  if (bar == SB_HORZ || bar == SB_BOTH) setHorizontalScrollBarPolicy(policy);
  if (bar == SB_VERT || bar == SB_BOTH) setVerticalScrollBarPolicy(policy);
}

int CRichEdit3Ctrl::FindTextW(unsigned flags, int from, int to, const QString& text, int* end) const {
  if (text.isEmpty()) return -1;
  const int length = document()->characterCount() - 1;
  QTextCursor found;
  if ((flags & FR_DOWN) != 0) {
    const int lo = std::clamp(from, 0, length);
    const int hi = to < 0 || to > length ? length : to;
    found = document()->find(text, lo, find_flags(flags));
    if (found.isNull() || found.selectionEnd() > hi) return -1;
  } else {
    const int hi = from < 0 || from > length ? length : from;
    const int lo = std::clamp(to, 0, length);
    // The last match that ends by `hi`: a match found across `hi` sends the search further back.
    int start = hi;
    do {
      found = document()->find(text, start, find_flags(flags));
      if (found.isNull() || found.selectionStart() < lo) return -1;
      start = found.selectionStart() - 1;
    } while (found.selectionEnd() > hi && start >= lo);
    if (found.selectionEnd() > hi) return -1;
  }
  if (end != nullptr) *end = found.selectionEnd();
  return found.selectionStart();
}

QPoint CRichEdit3Ctrl::GetScrollPos() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CRichEdit3Ctrl::SetScrollPos(const QPoint& pos) {
  horizontalScrollBar()->setValue(pos.x());
  verticalScrollBar()->setValue(pos.y());
}

bool CRichEdit3Ctrl::SetFontSize(int step) {
  if (step == 0 || step < -1637 || step > 1638) return false;
  QTextCursor cursor = textCursor();
  const qreal fallback = document()->defaultFont().pointSizeF();
  auto size_of = [fallback](const QTextCharFormat& format) {
    const qreal size = format.fontPointSize();
    return size > 0 ? size : fallback;
  };
  if (!cursor.hasSelection()) {
    QTextCharFormat format;
    format.setFontPointSize(stepped_size(size_of(cursor.charFormat()), step));
    mergeCurrentCharFormat(format);
    return true;
  }
  // Each run of the selection steps from its own size (runs gathered first: a format change
  // splits the runs).
  struct Run {
    int lo, hi;
    int size;
  };
  std::vector<Run> runs;
  const int start = cursor.selectionStart();
  const int stop = cursor.selectionEnd();
  for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < stop;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int lo = std::max(start, fragment.position());
      const int hi = std::min(stop, fragment.position() + fragment.length());
      if (lo < hi) runs.push_back({lo, hi, stepped_size(size_of(fragment.charFormat()), step)});
    }
  }
  cursor.beginEditBlock();
  for (const Run& run : runs) {
    QTextCursor part(document());
    part.setPosition(run.lo);
    part.setPosition(run.hi, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontPointSize(run.size);
    part.mergeCharFormat(format);
  }
  cursor.endEditBlock();
  return true;
}

bool CRichEdit3Ctrl::GetZoom(int& numerator, int& denominator) const {
  numerator = zoom_num_;
  denominator = zoom_den_;
  return true;
}

bool CRichEdit3Ctrl::SetZoom(int numerator, int denominator) {
  const bool off = numerator == 0 && denominator == 0;
  if (!off) {
    if (numerator <= 0 || denominator <= 0) return false;
    const double ratio = static_cast<double>(numerator) / denominator;
    if (ratio <= 1.0 / 64 || ratio >= 64) return false;
  }
  if (zoom_den_ == 0) base_font_ = font();
  QFont shown = base_font_;
  if (!off) {
    const double ratio = static_cast<double>(numerator) / denominator;
    if (base_font_.pointSizeF() > 0) {
      shown.setPointSizeF(base_font_.pointSizeF() * ratio);
    } else {
      shown.setPixelSize(std::max(1, static_cast<int>(std::lround(base_font_.pixelSize() * ratio))));
    }
  }
  setFont(shown);
  zoom_num_ = numerator;
  zoom_den_ = denominator;
  return true;
}

}  // namespace desk
