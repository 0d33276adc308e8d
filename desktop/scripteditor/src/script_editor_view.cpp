#include "desktop/script_editor_view.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include "desktop/script_editor_settings.h"

namespace desk {

ScriptEditorView::ScriptEditorView(QWidget* parent) : CRichEdit3View(parent) {
  setAcceptRichText(false);
  setLineWrapMode(QTextEdit::NoWrap);
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::TypeWriter);
  setFont(font);
  setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 4);
  connect(document(), &QTextDocument::contentsChange, this, &ScriptEditorView::on_contents_change);
}

void ScriptEditorView::set_key_chars(const ScriptKeyChars& keys) {
  syntax_.apply(keys);
  scan_all();
}

void ScriptEditorView::set_script_text(const QString& text) {
  scanning_ = true;
  setPlainText(text);
  scanning_ = false;
  scan_all();
}

QString ScriptEditorView::script_text() const { return toPlainText(); }

void ScriptEditorView::keyPressEvent(QKeyEvent* event) {
  const QTextCursor c = textCursor();
  const size_t start = static_cast<size_t>(c.selectionStart()), end = static_cast<size_t>(c.selectionEnd());
  ScriptEditCause cause = ScriptEditCause::OtherKey;
  if (event->key() == Qt::Key_Backspace) cause = ScriptEditCause::KeyBackspace;
  else if (event->key() == Qt::Key_Delete) cause = ScriptEditCause::KeyDelete;
  else if (event->matches(QKeySequence::Cut)) cause = ScriptEditCause::Cut;
  else if (event->matches(QKeySequence::Paste)) cause = ScriptEditCause::Paste;
  else if (!event->text().isEmpty()) cause = ScriptEditCause::Character;
  tracker_.before_edit(cause, start, end);
  CRichEdit3View::keyPressEvent(event);
}

void ScriptEditorView::insertFromMimeData(const QMimeData* source) {
  // Pasting always inserts plain text.
  if (source != nullptr && source->hasText()) insertPlainText(source->text());
}

void ScriptEditorView::on_contents_change(int position, int, int added) {
  if (scanning_) return;
  if (tracker_.kind() == ScriptEdit::None) tracker_.before_edit(ScriptEditCause::ReplaceSelection, position, position);
  const ScriptEditTracker::Rescan rescan =
      tracker_.after_edit(static_cast<size_t>(position), static_cast<size_t>(position + added));
  if (rescan.all) {
    scan_all();
    return;
  }
  for (const auto& [from, to] : rescan.ranges) scan_lines(static_cast<int>(from), static_cast<int>(to));
}

void ScriptEditorView::scan_all() { scan_range(0, document()->characterCount() - 1); }

void ScriptEditorView::scan_lines(int from, int to) {
  const std::string text = toPlainText().toStdString();
  const auto [start, end] = ScriptSyntax::line_range(text, static_cast<size_t>(std::max(from, 0)),
                                                     static_cast<size_t>(std::max(to, 0)));
  scan_range(static_cast<int>(start), static_cast<int>(end));
}

void ScriptEditorView::scan_range(int from, int to) {
  if (from >= to) return;
  scanning_ = true;
  const QString all = toPlainText();
  const std::string text = all.toStdString();
  const ScriptScan scan = syntax_.scan(text, static_cast<size_t>(from), static_cast<size_t>(to));
  QTextCursor c(document());
  c.beginEditBlock();
  // Case fixes keep the length: the token positions stay valid. (Positions are those of the
  // text's UTF-8 bytes; scripts are ASCII where these apply.)
  for (const ScriptCaseFix& fix : scan.fixes) {
    c.setPosition(static_cast<int>(fix.start));
    c.setPosition(static_cast<int>(fix.start + fix.text.size()), QTextCursor::KeepAnchor);
    c.insertText(QString::fromStdString(fix.text));
  }
  QTextCharFormat plain;
  plain.setForeground(palette().text());
  plain.setFontWeight(QFont::Normal);
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  c.setCharFormat(plain);
  for (const ScriptToken& t : scan.tokens) {
    const ScriptTokenStyle style = script_token_style(t.kind);
    QTextCharFormat f;
    f.setForeground(QColor::fromRgb(style.color));
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    c.setPosition(static_cast<int>(t.start));
    c.setPosition(static_cast<int>(t.start + t.length), QTextCursor::KeepAnchor);
    c.setCharFormat(f);
  }
  c.endEditBlock();
  scanning_ = false;
}

void ScriptEditorView::go_to_line(long line) {
  const std::string text = toPlainText().toStdString();
  QTextCursor c = textCursor();
  c.setPosition(static_cast<int>(script_line_start(text, line)));
  setTextCursor(c);
}

long ScriptEditorView::caret_line() const { return textCursor().blockNumber() + 1; }

}  // namespace desk
