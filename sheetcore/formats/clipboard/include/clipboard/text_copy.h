// The clipboard's contents and a text region's range copied onto it.
#pragma once

#include <cstdint>
#include <memory>

#include "sheetcore/clip_data.h"

class TextRegion;

// The data source last put on the clipboard; null when it is empty.
std::shared_ptr<const ClipDataSource> clipboard_contents();
void set_clipboard_contents(std::shared_ptr<const ClipDataSource> source);
// Empties the clipboard (tests).
void reset_clipboard_contents();

// [start, end) of the text on the clipboard as plain text, the worksheet's own RTF and RTF for
// other programs; false for an empty or bad range (the clipboard then keeps what it held).
bool copy_text_range(TextRegion& region, int32_t start, int32_t end);
