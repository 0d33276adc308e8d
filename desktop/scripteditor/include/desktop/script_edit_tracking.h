// Which lines to scan again after an edit of the script text: the kind of edit is noted before
// it happens (with the range it changes), and the lines it touched are answered after it.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace desk {

enum class ScriptEdit { None = 0, OtherKey = 1, Typed = 2, Delete = 3, Backspace = 4, Cut = 5, Paste = 6, PasteAfterCut = 7 };

// What causes an edit.
enum class ScriptEditCause { ReplaceSelection, Character, KeyBackspace, KeyDelete, OtherKey, Cut, Paste, CharFormat, Other };

class ScriptEditTracker {
 public:
  // Before the edit: the cause and the character range it is about to change.
  void before_edit(ScriptEditCause cause, size_t start, size_t end);
  // After the edit, with the selection: the character ranges whose lines are to be scanned
  // again (empty pair list with `all` set: the whole text).
  struct Rescan {
    bool all = false;
    std::vector<std::pair<size_t, size_t>> ranges;
  };
  Rescan after_edit(size_t selection_start, size_t selection_end);
  ScriptEdit kind() const { return kind_; }

 private:
  ScriptEdit kind_ = ScriptEdit::None;
  size_t edit_start_ = 0, edit_end_ = 0;
};

}  // namespace desk
