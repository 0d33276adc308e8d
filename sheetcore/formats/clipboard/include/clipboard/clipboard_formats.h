// The process-wide table of registered clipboard format names (numbers from 0xC000, one per
// name, case-insensitive as the system's) and the worksheet's own formats registered in it.
#pragma once

#include <string>

#include "sheetcore/clip_data.h"

// The number of a format name: the same number for the same name, a new one from 0xC000 for a
// new name; 0 for an empty name or when the range is used up.
ClipFormat RegisterClipboardFormat(const std::string& name);
// The name registered for a number; empty for none.
std::string GetClipboardFormatName(ClipFormat format);

struct ClipboardFormats {
  ClipFormat equation_region = 0;
  ClipFormat lock_region = 0;
  ClipFormat docitem_region = 0;
  ClipFormat collapsed_area = 0;
  ClipFormat reference_region = 0;
  ClipFormat bitmap_region = 0;
  ClipFormat metafile_region = 0;
  ClipFormat rich_text = 0;
  ClipFormat own_rtf = 0;
  ClipFormat text_region = 0;
  ClipFormat tree_node = 0;
  ClipFormat matrix = 0;
  ClipFormat table_component = 0;
  ClipFormat regions = 0;
  ClipFormat embed_source = 0;
  ClipFormat object_descriptor = 0;
};

// The worksheet's formats, registered in their order on first use.
const ClipboardFormats& clipboard_formats();
// Forgets every registered name and the worksheet's formats (tests).
void reset_clipboard_formats();
