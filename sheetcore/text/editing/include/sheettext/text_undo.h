// Undo steps of text edits: before an edit the whole region is copied and handed, with the
// edit's kind code, to the undo sink; applying a step gives the live region the copy's state.
#pragma once

#include <functional>
#include <memory>

class TextRegion;
class docDocument;

namespace txt {

// Edit kind codes of text undo steps.
enum EditKind : unsigned {
  EK_RESIZE = 967, EK_TYPING = 968, EK_OBJECT = 969, EK_REPLACE = 970, EK_RTF = 971, EK_DELETE = 972,
  EK_CHARPROPS = 973, EK_PARPROPS = 974, EK_BULLETS = 975, EK_STYLE = 976,
};

// Takes one step: the live region, the copy of its state before the edit, the kind code.
using TextUndoSink = std::function<void(TextRegion& live, std::unique_ptr<TextRegion> saved, unsigned code)>;
// Installs the sink (null: the default, which adds an undo unit holding the copy to the
// document's undo manager).
void set_text_undo_sink(TextUndoSink sink);

// Records a step for the edit that follows (none while the region joins paragraphs).
void save_text_state(TextRegion& region, unsigned code);
// Records a step from a copy taken before an edit that has now succeeded.
void record_text_state(TextRegion& region, std::unique_ptr<TextRegion> saved, unsigned code);
// A copy of the region's text, maps, style and selection.
std::unique_ptr<TextRegion> copy_text_region(TextRegion& region);

// Applies a step: records the current state as a step of the same code (for redo), gives
// the region the saved state and lays it out again; an emptied region stays in the document.
void txt_undo(TextRegion& region, TextRegion& saved, unsigned code);

}  // namespace txt
