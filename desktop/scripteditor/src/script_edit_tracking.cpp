#include "desktop/script_edit_tracking.h"

namespace desk {

void ScriptEditTracker::before_edit(ScriptEditCause cause, size_t start, size_t end) {
  switch (cause) {
    case ScriptEditCause::ReplaceSelection:
    case ScriptEditCause::Character: kind_ = ScriptEdit::Typed; break;
    case ScriptEditCause::KeyBackspace: kind_ = ScriptEdit::Backspace; break;
    case ScriptEditCause::KeyDelete: kind_ = ScriptEdit::Delete; break;
    case ScriptEditCause::Cut: kind_ = ScriptEdit::Cut; break;
    case ScriptEditCause::Paste: kind_ = kind_ == ScriptEdit::Cut ? ScriptEdit::PasteAfterCut : ScriptEdit::Paste; break;
    case ScriptEditCause::CharFormat: break;
    case ScriptEditCause::OtherKey:
    case ScriptEditCause::Other: kind_ = ScriptEdit::OtherKey; break;
  }
  if (cause != ScriptEditCause::CharFormat && kind_ != ScriptEdit::PasteAfterCut) {
    edit_start_ = start;
    edit_end_ = end;
  }
}

ScriptEditTracker::Rescan ScriptEditTracker::after_edit(size_t start, size_t end) {
  Rescan out;
  if (kind_ == ScriptEdit::PasteAfterCut && start == end) kind_ = ScriptEdit::Paste;
  switch (kind_) {
    case ScriptEdit::None:
    case ScriptEdit::Delete:
    case ScriptEdit::Backspace:
    case ScriptEdit::Cut: out.ranges.push_back({start, end}); break;
    case ScriptEdit::Typed:
    case ScriptEdit::Paste: out.ranges.push_back({edit_start_, end}); break;
    case ScriptEdit::PasteAfterCut: {
      out.ranges.push_back({start, end});
      const size_t at = edit_start_ < start ? edit_start_ : edit_end_;
      out.ranges.push_back({at, at});
      break;
    }
    default: out.all = true;
  }
  kind_ = ScriptEdit::None;
  return out;
}

}  // namespace desk
