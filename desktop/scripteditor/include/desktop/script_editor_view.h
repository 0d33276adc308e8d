// The script editor's text view: plain fixed-pitch text coloured by the language's tokens; words
// typed in another case are rewritten into their listed form on the lines each edit touched.
#pragma once

#include "desktop/rich_edit3_view.h"
#include "desktop/script_edit_tracking.h"
#include "desktop/script_syntax.h"

namespace desk {

class ScriptEditorView : public CRichEdit3View {
  Q_OBJECT

 public:
  explicit ScriptEditorView(QWidget* parent = nullptr);

  ScriptSyntax& syntax() { return syntax_; }
  // Takes the language's key characters and scans the whole text again.
  void set_key_chars(const ScriptKeyChars& keys);
  void set_script_text(const QString& text);
  QString script_text() const;
  // Scans the lines of [from, to) again: colours and case fixes.
  void scan_lines(int from, int to);
  void scan_all();
  // Moves the caret to the start of a line (from 1; beyond the end: the last line).
  void go_to_line(long line);
  long caret_line() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void on_contents_change(int position, int removed, int added);
  void scan_range(int from, int to);

  ScriptSyntax syntax_;
  ScriptEditTracker tracker_;
  bool scanning_ = false;
};

}  // namespace desk
