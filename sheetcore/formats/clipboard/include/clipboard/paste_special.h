// Paste Special: the forms the clipboard's data can be pasted in at the place of the paste, and
// the paste of the one chosen, as one undo step.
#pragma once

#include <string>
#include <vector>

#include "clipboard/paste_actions.h"

struct PasteSpecialEntry {
  std::string name;    // "Text", "Rtf", "Number", "StringVar", "Bitmap Region", "Picture Region", "Bitmap"
  std::string result;  // what the paste makes, as the dialog explains it
};

// The entries for the data at the place: an equation takes a number or a string, a text region
// plain or rich text, free space regions, text and pictures; any other region none.
std::vector<PasteSpecialEntry> paste_special_entries(const PastePlace& place, const PasteFormats& formats);

// Pastes the data as the named entry inside one "paste" undo step (committed even when nothing
// was pasted, as the dialog's choice was carried out); answers 1 when something was pasted.
int paste_special(docDocument& doc, const ClipDataObject& data, const std::string& name);
