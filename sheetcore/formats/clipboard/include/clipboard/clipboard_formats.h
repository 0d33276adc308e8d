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

// The worksheet's own formats in the order they are registered (a receiver sees the numbers in
// it): the member, and the name registered, given as it is or as the key of its message text.
#define TS_WORKSHEET_CLIPBOARD_FORMATS(X)                                \
  X(equation_region, name_as_is, "Equation Region")                      \
  X(lock_region, name_as_is, "Lock Region")                              \
  X(docitem_region, name_as_is, "DocItem Region")                        \
  X(collapsed_area, name_as_is, "Collapsed Area")                        \
  X(reference_region, name_as_is, "Reference Region")                    \
  X(bitmap_region, name_as_is, "Bitmap Region")                          \
  X(metafile_region, name_as_is, "Metafile Region")                      \
  X(rich_text, name_of_message, "ClbFormatRichText")                     \
  X(own_rtf, name_of_message, "ClbFormatTessaryRTF")                     \
  X(text_region, name_as_is, "Text Region")                              \
  X(tree_node, name_as_is, "Tree Node")                                  \
  X(matrix, name_as_is, "Tessary Matrix Format")                         \
  X(table_component, name_as_is, "Tessary Table Component Format")       \
  X(regions, name_as_is, "Regions")                                      \
  X(embed_source, name_as_is, "Embed Source")                            \
  X(object_descriptor, name_as_is, "Object Descriptor")

struct ClipboardFormats {
#define TS_CLIPBOARD_FORMAT_MEMBER(member, how, name) ClipFormat member = 0;
  TS_WORKSHEET_CLIPBOARD_FORMATS(TS_CLIPBOARD_FORMAT_MEMBER)
#undef TS_CLIPBOARD_FORMAT_MEMBER
};

// The worksheet's formats, registered in their order on first use.
const ClipboardFormats& clipboard_formats();
// Forgets every registered name and the worksheet's formats (tests).
void reset_clipboard_formats();
