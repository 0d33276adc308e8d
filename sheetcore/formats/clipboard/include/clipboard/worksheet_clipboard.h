// Copy, Cut and Paste of a worksheet: the current region's data (an equation's current part,
// a text region's selection) goes on the application host's clipboard, and Paste reads it
// back into the equation or text region being edited or, in free space, as a new region at
// the cursor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sheetcore/clip_data.h"

class Clipboard;
class docDocument;

// The region being edited (else the marked regions) on the clipboard; false when nothing was
// copied (the clipboard then keeps what it held).
bool copy_to_clipboard(docDocument& doc);
// As copy, then what was copied is removed: an equation's current part leaves a placeholder;
// a whole region goes.
bool cut_to_clipboard(docDocument& doc);
// What the clipboard holds, pasted where the document's cursor is; 1 when something was pasted.
int paste_from_clipboard(docDocument& doc);

// The host clipboard's names of the standard formats other programs exchange (text is
// "text/plain"): device-independent bitmaps, metafile pictures and dropped files (a list of
// file addresses, one a line).
inline constexpr const char* kDibHostFormatName = "image/x-dib";
inline constexpr const char* kMetafileHostFormatName = "image/x-wmf";
inline constexpr const char* kFileListHostFormatName = "text/uri-list";

// The host clipboard's side of a data source: text as plain text for other programs, the
// standard formats, rich text and the data-flow tables' streams (read back as stream media)
// under their names as they are, every other format under its registered name, its medium kind
// in the first byte.
void write_to_host_clipboard(const ClipDataSource& source, Clipboard& clipboard);
// The data source the host clipboard holds; empty when it holds nothing we read.
std::shared_ptr<const ClipDataSource> read_from_host_clipboard(Clipboard& clipboard);

// A CF_HDROP block (names ended by a zero byte, the list by one more) as "file:" addresses, one
// a line, and back. Addresses of other hosts, damaged escapes and names holding a zero byte
// or longer than 1000 bytes are left out; no name left gives an empty block.
std::string uri_list_from_drop_list(const std::vector<uint8_t>& block);
std::vector<uint8_t> drop_list_from_uri_list(const std::string& list);
